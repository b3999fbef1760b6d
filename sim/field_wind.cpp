/*
 * Pushes one owner with a velocity that builds up in its state from frame to frame. Initialising
 * draws the owner's random variation and reads the starting values, preparing refreshes what
 * curves drive, and applying tests the owner's moved point against the box, updates velocity and
 * then displacement, and adds the total to the offset shared with other fields.
 */
#include "sim/field_wind.h"

#include "core/curve.h"
#include "core/node_header.h"
#include "sim/field_values.h"

namespace lm3 {

void InitWindFieldState(WindFieldState& state, const res::FieldWind* record,
                        XorShiftRandom& random) {
  state.Displacement = Vector3();
  state.Velocity = Vector3();
  switch (SourceOf(res::GetMagnitudeType(record))) {
    case FieldSource::Constant:
      // The variation is folded straight into the magnitude here and MagnitudeOffset is left
      // alone; that is enough because only a curve magnitude reads it later.
      state.Magnitude =
          res::GetMagnitude(record) + RandomFloatSymmetric(random, res::GetMagnitudeRange(record));
      break;
    case FieldSource::Curve:
      // Drawn once and stored, so that each later curve reading gets the same shift: a curve value
      // of 3 with an offset of -0.5 gives 2.5.
      state.MagnitudeOffset = RandomFloatSymmetric(random, res::GetMagnitudeRange(record));
      state.Magnitude =
          EvaluateFloatCurveAt(res::GetMagnitudeCurve(record), 0.0f) + state.MagnitudeOffset;
      break;
    case FieldSource::None:
      break;
  }
  // A constant direction is normalised; a curve's is kept as the curve
  // gives it (the push normalises a copy).
  const FieldSource direction = SourceOf(res::GetDirectionType(record));
  TakeFieldValue(state.Direction, direction, res::GetDirection(record),
                 res::GetDirectionCurve(record), 0.0f);
  if (direction == FieldSource::Constant) {
    NormalizeVector3(state.Direction);
  }
  TakeFieldValue(state.AreaSize, SourceOfArea(res::GetAreaType(record)), res::GetAreaSize(record),
                 res::GetAreaSizeCurve(record), 0.0f);
  TakeFieldValue(state.Position, SourceOf(res::GetPositionType(record)), res::GetPosition(record),
                 res::GetPositionCurve(record), 0.0f);
}

void PrepareWindField(const UpdateInfo& /*update*/, WindFieldState& state,
                      const res::FieldWind* record, float time) {
  if (SourceOf(res::GetMagnitudeType(record)) == FieldSource::Curve) {
    state.Magnitude = EvaluateFloatCurveAt(res::GetMagnitudeCurve(record), time) +
                      state.MagnitudeOffset;
  }
  FollowFieldCurve(state.Direction, SourceOf(res::GetDirectionType(record)),
                   res::GetDirectionCurve(record), time);
  FollowFieldCurve(state.AreaSize, SourceOfArea(res::GetAreaType(record)),
                   res::GetAreaSizeCurve(record), time);
  FollowFieldCurve(state.Position, SourceOf(res::GetPositionType(record)),
                   res::GetPositionCurve(record), time);
}

bool IsInsideFieldArea(const res::FieldWind* record, const Vector3& point, const Vector3& centre,
                       const Vector3& size) {
  if (res::GetAreaType(record) == FieldAreaTypeConst_Infinit) {
    return true;
  }
  // The size is used as it stands, without the matrix that placed the centre, so the box stays
  // aligned to the axes of the owner's world. A centre x of 10 and a size x of 2 span 8 to 12.
  Vector3 lo;
  Vector3 hi;
  SubtractVector3To(lo, centre, size);
  AddVector3To(hi, centre, size);
  // Written as "not outside", so that a NaN on either side counts as inside.
  return !(point.x < lo.x || point.x > hi.x || point.y < lo.y || point.y > hi.y ||
           point.z < lo.z || point.z > hi.z);
}

void ApplyWindField(Vector3& offset, WindFieldState& state, const res::FieldWind* record,
                    const Matrix44& pointMatrix, const UpdateInfo& update,
                    const EffectState& tree, const FieldOwner& owner) {
  if (!res::IsFieldActive(AsFieldNode(record))) {
    return;
  }
  // The point includes the displacement of earlier frames but not this frame's step, so an owner
  // that crosses the border now is first treated as outside on the next call.
  const Vector3 point = GetMovedOwnerPoint(owner, pointMatrix, state.Displacement, offset);
  const Vector3 centre = PlaceFieldCentre(state.Position, tree);
  if (IsInsideFieldArea(record, point, centre, state.AreaSize)) {
    float push = update.GetFrameDelta() * state.Magnitude;
    if (res::IsMagnitudeDividedByScale(record)) {
      // A push of 4 on an owner of scale 2 becomes 2. A zero scale gives no push instead of an
      // infinite one, which would stay in the velocity.
      push = owner.ScaleX != 0.0f ? push / owner.ScaleX : 0.0f;
    }
    // Normalising a copy leaves the stored direction as the curve gave it.
    Vector3 velocity = state.Direction;
    NormalizeVector3(velocity);
    ScaleVector3(velocity, push);
    AddVector3(state.Velocity, velocity);
  }
  // Velocity is updated first, so a push counts in its own frame: with a push of 1 each frame, the
  // velocity runs 1, 2, 3 and the displacement 1, 3, 6. The frame delta enters only through the
  // push, not here.
  AddVector3(state.Displacement, state.Velocity);
  AddVector3(offset, state.Displacement);
}

}  // namespace lm3
