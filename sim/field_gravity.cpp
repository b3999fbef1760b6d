#include "sim/field_gravity.h"

#include "core/curve.h"
#include "core/node_header.h"
#include "sim/field_values.h"

namespace lm3 {

namespace {

// The record's magnitude and direction types are read one by one rather
// than folded into one key (magnitude + 4 x direction): a folded key lets a
// stray value of one type pass for a valid pair, and wraps for large ones.
bool HasKnownTypes(const res::FieldGravity* record) {
  return SourceOf(res::GetMagnitudeType(record)) != FieldSource::None &&
         SourceOf(res::GetDirectionType(record)) != FieldSource::None;
}

}  // namespace

void InitGravityFieldState(GravityFieldState& state, const res::FieldGravity* record,
                           XorShiftRandom& /*random*/) {
  if (!HasKnownTypes(record)) {
    return;
  }
  state.FallDistance = 0.0f;
  state.FallSpeed = 0.0f;
  TakeFieldValue(state.Direction, SourceOf(res::GetDirectionType(record)),
                 res::GetDirection(record), res::GetDirectionCurve(record), 0.0f);
  NormalizeVector3(state.Direction);
}

void PrepareGravityField(const UpdateInfo& update, GravityFieldState& state,
                         const res::FieldGravity* record, float time) {
  if (!HasKnownTypes(record)) {
    return;
  }
  float magnitude = 0.0f;
  TakeFieldValue(magnitude, SourceOf(res::GetMagnitudeType(record)), res::GetMagnitude(record),
                 res::GetMagnitudeCurve(record), time);
  state.FallSpeed += update.GetFrameDelta() * magnitude;
  state.FallDistance += state.FallSpeed;
  if (SourceOf(res::GetDirectionType(record)) == FieldSource::Curve) {
    state.Direction = FieldVectorCurveAt(res::GetDirectionCurve(record), time);
    NormalizeVector3(state.Direction);
  }
}

void ApplyGravityField(Vector3& offset, GravityFieldState& state, const res::FieldGravity* record,
                       const Matrix44& pointMatrix, const UpdateInfo& /*update*/,
                       const EffectState& /*tree*/, const FieldOwner& /*owner*/) {
  if (!res::IsEnabled(AsFieldNode(record))) {
    return;
  }
  Vector3 fall;
  ScaleVector3To(fall, state.Direction, state.FallDistance);
  Vector3 scale;
  GetMatrixScale(pointMatrix, scale);
  MultiplyVector3(fall, scale);
  AddVector3(offset, fall);
}

}  // namespace lm3
