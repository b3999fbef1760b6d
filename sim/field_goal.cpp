#include "sim/field_goal.h"

#include "core/curve.h"
#include "core/emitter_common_record.h"
#include "core/node_header.h"
#include "sim/emission_shapes.h"
#include "sim/field_values.h"

namespace lm3 {

namespace {

// The point of the goal shape; false when the shape leaves the offset as it
// was (an unknown shape type).
bool DrawShapeOffset(Vector3& offset, const res::FieldGoal* record, XorShiftRandom& random) {
  const float hollow = res::GetGenerateShapeHollowRatio(record);
  const Vector3& size = *res::GetGenerateShapeSize(record);
  switch (res::GetGoalShapeType(record)) {
    case FieldGoalShapeTypeConst_Point:
      offset = Vector3();
      return false;
    case FieldGoalShapeTypeConst_Cube:
      SampleCube(offset, random, hollow, size);
      return true;
    case FieldGoalShapeTypeConst_Sphere:
      SampleSphere(offset, random, hollow, size, res::GetGenerateShapeAngle0(record),
                   res::GetGenerateShapeAngle1(record), res::GetGenerateShapeAngle2(record),
                   res::GetGenerateShapeAngle3(record));
      return true;
    case FieldGoalShapeTypeConst_Cylinder:
      SampleCylinder(offset, random, hollow, size, res::GetGenerateShapeAngle0(record),
                     res::GetGenerateShapeAngle1(record));
      return true;
    case FieldGoalShapeTypeConst_Model: {
      Vector3 normal;
      SampleModelSurface(offset, normal, random, res::GetShapeModelNameField(record),
                         *res::GetGenerateShapeModelScale(record));
      return false;
    }
  }
  return false;
}

// The goal: position plus shape offset on x, y and z; w that of the
// position.
Vector3 OffsetGoal(const Vector3& position, const Vector3& offset) {
  Vector3 goal = position;
  AddVector3(goal, offset);
  return goal;
}

}  // namespace

void InitGoalFieldState(GoalFieldState& state, const res::FieldGoal* record,
                        XorShiftRandom& random) {
  if (DrawShapeOffset(state.ShapeOffset, record, random)) {
    Matrix44 rotation;
    MakeShapeRotation(rotation, *res::GetGenerateShapeRotation(record));
    TransformVector4(state.ShapeOffset, rotation);
  }
  const FieldSource source = SourceOf(res::GetPositionType(record));
  if (source != FieldSource::None) {
    Vector3 position;
    TakeFieldValue(position, source, res::GetPosition(record), res::GetPositionCurve(record),
                   0.0f);
    state.GoalPosition = OffsetGoal(position, state.ShapeOffset);
  }
}

void PrepareGoalField(const UpdateInfo& /*update*/, GoalFieldState& state, const res::FieldGoal* record,
                      float time) {
  if (SourceOf(res::GetPositionType(record)) == FieldSource::Curve) {
    state.GoalPosition =
        OffsetGoal(FieldVectorCurveAt(res::GetPositionCurve(record), time), state.ShapeOffset);
  }
}

void ApplyGoalField(Vector3& offset, GoalFieldState& state, const res::FieldGoal* record,
                    const Matrix44& pointMatrix, const UpdateInfo& /*update*/,
                    const EffectState& tree, const FieldOwner& owner) {
  const float start = res::GetStart(record);
  const float end = res::GetEnd(record);
  const float t = owner.Time;
  if (!res::IsFieldActive(AsFieldNode(record)) || t < start) {
    return;
  }
  Vector3 point = GetOwnerPoint(owner, pointMatrix);
  AddVector3(point, offset);
  const Vector3 goal = PlacePoint(state.GoalPosition, GetInstanceWorldMatrix(tree.Instance));
  Vector3 way;
  SubtractToVector3(goal, way, point);
  // Start and End at one instant: t is that instant, and the share would be
  // 0 / 0; the owner makes the whole way, as it does once past End.
  if (t <= end && end != start) {
    ScaleVector3(way, (t - start) / (end - start));
  }
  AddVector3(offset, way);
}

}  // namespace lm3
