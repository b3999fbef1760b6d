/*
 * Slows an owner by building up a displacement against its translation speed, while the speed
 * itself stays unchanged. Initialisation seeds the factor, preparation advances it by frame time,
 * and applying adds speed times factor to Braking, so preparation comes first for the factor to be
 * current.
 */
#include "sim/field_deceleration.h"

#include "core/curve.h"
#include "core/enumerations.h"
#include "core/node_header.h"
#include "core/node_matrix.h"
#include "core/scalar_math.h"
#include "sim/field_values.h"

namespace lm3 {

void InitDecelerationFieldState(DecelerationFieldState& state,
                                const res::FieldDeceleration* record, XorShiftRandom& /*random*/) {
  state.Braking = Vector3();
  TakeFieldValue(state.Factor, SourceOf(res::GetDecelerationType(record)),
                 res::GetDeceleration(record), res::GetDecelerationCurve(record), 0.0f);
}

void PrepareDecelerationField(const UpdateInfo& update, DecelerationFieldState& state,
                              const res::FieldDeceleration* record, float time) {
  const float dt = update.GetFrameDelta();
  switch (SourceOf(res::GetDecelerationType(record))) {
    case FieldSource::Constant:
      // The step shrinks with the gap left to 1: from 0, rate 2 and dt 0.1 give 0.2, then 0.36.
      state.Factor += dt * res::GetDeceleration(record) * (1.0f - state.Factor);
      break;
    case FieldSource::Curve:
      // The curve is a rate here, summed over time, though its value at 0 seeds the factor.
      state.Factor += dt * EvaluateFloatCurveAt(res::GetDecelerationCurve(record), time);
      break;
    case FieldSource::None:
      return;
  }
  // A long frame can overshoot: rate 20 and dt 0.1 take 0 to 2, which would brake more than the
  // owner moves.
  state.Factor = MinFloat(state.Factor, 1.0f);
}

void ApplyDecelerationField(Vector3& offset, DecelerationFieldState& state,
                            const res::FieldDeceleration* record, const Matrix44& pointMatrix,
                            const UpdateInfo& update, const EffectState& /*tree*/,
                            const FieldOwner& owner) {
  if (!res::IsEnabled(AsFieldNode(record))) {
    return;
  }
  // Kept across frames because ApplyFieldStates restarts the offset each time, so the whole sum is
  // subtracted below.
  AddScaledVector3(state.Braking, *owner.TranslateSpeed, update.GetFrameDelta() * state.Factor);
  // The point matrix without its scale: its rows normalised.
  Matrix44 rotation = pointMatrix;
  ComposeNodeMatrix(rotation, TranslateParentNodeInfluenceTypeConst_On,
                    RotateParentNodeInfluenceTypeConst_On, ScaleParentNodeInfluenceTypeConst_Off);
  Vector3 braking;
  TransformDirectionByMatrix(braking, state.Braking, rotation);
  SubtractVector3(offset, braking);
}

}  // namespace lm3
