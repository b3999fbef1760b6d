/*
 * Keeps a running power, displacement and velocity for one owner and turns them into an offset
 * each frame. Initialising fills the state, preparing advances the power and the curve-driven
 * members, and applying measures the owner against the centre and adds the total displacement to
 * the shared offset. Preparing must come before applying in a frame, since applying takes no time
 * step of its own.
 */
#include "sim/field_radialpower.h"

#include <cfloat>
#include <cmath>

#include "core/curve.h"
#include "core/node_header.h"
#include "core/scalar_math.h"
#include "sim/field_values.h"

namespace lm3 {

void InitializeRadialpowerField(RadialpowerFieldState& state, const res::FieldRadialpower* record,
                                XorShiftRandom& /*random*/) {
  state.Displacement = Vector3();
  state.Velocity = Vector3();
  TakeFieldValue(state.Power, SourceOf(res::GetMagnitudeType(record)), res::GetMagnitude(record),
                 res::GetMagnitudeCurve(record), 0.0f);
  TakeFieldValue(state.Position, SourceOf(res::GetPositionType(record)), res::GetPosition(record),
                 res::GetPositionCurve(record), 0.0f);
  TakeFieldValue(state.AreaRadius, SourceOfArea(res::GetAreaType(record)),
                 res::GetAreaRadius(record), res::GetAreaRadiusCurve(record), 0.0f);
}

void PrepareRadialpowerField(const UpdateInfo& update, RadialpowerFieldState& state,
                             const res::FieldRadialpower* record, float time) {
  // The record's magnitude is a rate: the power grows by it.
  const FieldSource magnitude = SourceOf(res::GetMagnitudeType(record));
  if (magnitude != FieldSource::None) {
    float rate = 0.0f;
    TakeFieldValue(rate, magnitude, res::GetMagnitude(record), res::GetMagnitudeCurve(record),
                   time);
    // The starting power is already the magnitude at 0, so with a constant 2 and a frame delta of
    // 1 it is 2 at first, 4 after one call and 6 after two.
    state.Power += update.GetFrameDelta() * rate;
  }
  FollowFieldCurve(state.Position, SourceOf(res::GetPositionType(record)),
                   res::GetPositionCurve(record), time);
  FollowFieldCurve(state.AreaRadius, SourceOfArea(res::GetAreaType(record)),
                   res::GetAreaRadiusCurve(record), time);
}

void ApplyRadialpowerField(Vector3& offset, RadialpowerFieldState& state,
                           const res::FieldRadialpower* record, const Matrix44& pointMatrix,
                           const UpdateInfo& /*update*/, const EffectState& tree,
                           const FieldOwner& owner) {
  if (!res::IsFieldActive(AsFieldNode(record))) {
    return;
  }
  // The offset already holds what earlier fields added this frame, so the order in which fields
  // are applied changes the distance measured here.
  const Vector3 point = GetMovedOwnerPoint(owner, pointMatrix, state.Displacement, offset);
  const Vector3 centre = PlaceFieldCentre(state.Position, tree);
  Vector3 away;
  SubtractToVector3(point, away, centre);
  const float distance = LengthVector3(away);
  // A NaN distance fails every comparison, so it is tested by name; otherwise it would enter the
  // stored displacement and stay there. Outside the area the displacement is held, and the
  // velocity is not added to it.
  if (res::GetAreaType(record) != FieldAreaTypeConst_Infinit &&
      (distance >= state.AreaRadius || std::isnan(distance))) {
    AddVector3(offset, state.Displacement);
    return;
  }
  float power = state.Power;
  const float attenuation = res::GetAttenuation(record);
  // Works on a local copy, so attenuation never builds up in the state. Power 6 with attenuation 2
  // at distance 3 gives 1; a tiny divisor is held to the largest finite float.
  if (distance != 0.0f && attenuation != 0.0f) {
    const float attenuated = power / (attenuation * distance);
    power = power > 0.0f ? MinFloat(attenuated, FLT_MAX) : MaxFloat(attenuated, -FLT_MAX);
  }
  // A pull stops at the centre instead of overshooting it.
  if (distance < AbsFloat(power)) {
    // At distance 2, a power of -5 becomes -2 and 5 becomes 2; at distance 0 the push becomes 0.
    power = power >= 0.0f ? distance : -distance;
  }
  NormalizeVector3(away);
  ScaleVector3(away, power);
  switch (res::GetInfluenceType(record)) {
    case FieldInfluenceTypeConst_Position:
      AddVector3(state.Displacement, away);
      break;
    case FieldInfluenceTypeConst_Speed:
      AddVector3(state.Velocity, away);
      AddVector3(state.Displacement, state.Velocity);
      break;
    default:
      return;
  }
  AddVector3(offset, state.Displacement);
}

}  // namespace lm3
