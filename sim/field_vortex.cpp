#include "sim/field_vortex.h"

#include <cfloat>

#include "core/curve.h"
#include "core/elementary_functions.h"
#include "core/node_header.h"
#include "core/scalar_math.h"
#include "sim/collision_geometry.h"
#include "sim/field_values.h"

namespace lm3 {

namespace {

// The speed of this frame, from the record or its curve at t, with the
// owner's offset; added to the previous speed by an accumulating vortex. A
// speed type outside Constant and Curve keeps the speed as it is.
void TakeRotationSpeed(VortexFieldState& state, const res::FieldVortex* record, float time) {
  const FieldSource source = SourceOf(res::GetRotationSpeedType(record));
  if (source == FieldSource::None) {
    return;
  }
  float base = 0.0f;
  TakeFieldValue(base, source, res::GetRotationSpeed(record), res::GetRotationSpeedCurve(record),
                 time);
  if (res::IsRotationSpeedAccumulated(record)) {
    state.RotationSpeed += base + state.RotationSpeedOffset;
  } else {
    state.RotationSpeed = base + state.RotationSpeedOffset;
  }
}

// 1 / (attenuation x distance), held to finite values; the attenuated speed
// stays in the state, so an accumulating vortex goes on from it.
void AttenuateRotationSpeed(VortexFieldState& state, float attenuation, float distanceSquared) {
  const float attenuated = state.RotationSpeed / (attenuation * Sqrt(distanceSquared));
  state.RotationSpeed = state.RotationSpeed > 0.0f ? MinFloat(attenuated, FLT_MAX)
                                                   : MaxFloat(attenuated, -FLT_MAX);
}

// The square of the distance from the axis comes out slightly negative by
// rounding when the point lies on the axis or very near it, and is NaN for
// a zero axis; either way the point stands on the axis. Its square root
// would be NaN, which would stay in the speed and the velocity for good.
bool IsOnAxis(float distanceSquared) { return !(distanceSquared > 0.0f); }

}  // namespace

void InitVortexFieldState(VortexFieldState& state, const res::FieldVortex* record,
                          XorShiftRandom& random) {
  state.Displacement = Vector3();
  state.Velocity = Vector3();
  if (SourceOf(res::GetRotationSpeedType(record)) != FieldSource::None) {
    state.RotationSpeed = 0.0f;
    state.RotationSpeedOffset = RandomFloatSymmetric(random, res::GetRotationSpeedRange(record));
  }
  TakeFieldValue(state.AreaRadius, SourceOfArea(res::GetAreaType(record)),
                 res::GetAreaRadius(record), res::GetAreaRadiusCurve(record), 0.0f);
  state.Position = Vector3();
  TakeFieldValue(state.Position, SourceOf(res::GetPositionType(record)), res::GetPosition(record),
                 res::GetPositionCurve(record), 0.0f);
  TakeFieldValue(state.Axis, SourceOf(res::GetAxisType(record)), res::GetAxis(record),
                 res::GetAxisCurve(record), 0.0f);
  NormalizeVector3(state.Axis);
}

void PrepareVortexField(const UpdateInfo& /*update*/, VortexFieldState& state,
                        const res::FieldVortex* record, float time) {
  FollowFieldCurve(state.Position, SourceOf(res::GetPositionType(record)),
                   res::GetPositionCurve(record), time);
  FollowFieldCurve(state.AreaRadius, SourceOfArea(res::GetAreaType(record)),
                   res::GetAreaRadiusCurve(record), time);
}

void ApplyVortexField(Vector3& offset, VortexFieldState& state, const res::FieldVortex* record,
                      const Matrix44& pointMatrix, const UpdateInfo& update,
                      const EffectState& tree, const FieldOwner& owner) {
  if (!res::IsFieldActive(AsFieldNode(record))) {
    return;
  }
  const Vector3 point = GetMovedOwnerPoint(owner, pointMatrix, offset, state.Displacement);
  const Vector3 centre = PlaceFieldCentre(state.Position, tree);
  const float distanceSquared = DistanceToLineSquared(point, centre, state.Axis);
  const bool outsideArea = res::GetAreaType(record) != FieldAreaTypeConst_Infinit &&
                           distanceSquared >= state.AreaRadius * state.AreaRadius;
  if (!IsOnAxis(distanceSquared) && !outsideArea) {
    TakeRotationSpeed(state, record, owner.Time);
    if (SourceOf(res::GetAxisType(record)) == FieldSource::Curve) {
      state.Axis = FieldVectorCurveAt(res::GetAxisCurve(record), owner.Time);
      NormalizeVector3(state.Axis);
    }
    // Only x, y and z decide whether there is an axis: a zero axis stored
    // with another w is no axis either.
    if (!IsZeroVector3(state.Axis)) {
      const float attenuation = res::GetAttenuation(record);
      if (attenuation != 0.0f) {
        AttenuateRotationSpeed(state, attenuation, distanceSquared);
      }
      float scale = 1.0f;
      if (res::IsMagnitudeDividedByScale(record)) {
        scale = owner.ScaleX != 0.0f ? 1.0f / owner.ScaleX : 0.0f;
      }
      const float angle = state.RotationSpeed * scale * update.GetFrameDelta();
      Matrix44 rotation;
      SetIdentityMatrix44(rotation);
      MakeAxisAngleMatrix34(rotation, state.Axis, angle);
      Vector3 turned;
      SubtractVector3To(turned, point, centre);
      TransformVector4(turned, rotation);
      AddVector3(turned, centre);
      SubtractVector3To(state.Velocity, turned, point);
      if (res::IsRotationSpeedAccumulated(record)) {
        NormalizeVector3(state.Velocity);
        ScaleVector3(state.Velocity, angle);
      }
    }
  }
  AddVector3(state.Displacement, state.Velocity);
  AddVector3(offset, state.Displacement);
}

}  // namespace lm3
