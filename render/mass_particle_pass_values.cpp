/*
 * Computes shader inputs as plain values from the record, the element and the emitter's state;
 * nothing is kept between calls. The map sizes in MassParticleGpuState must be set first, by
 * InitMassParticleGpuState, since a state with zero sizes gives a draw count of 0.
 */
#include "render/mass_particle_pass_values.h"

#include "core/float_conversion.h"
#include "render/mass_particle_element.h"

namespace lm3 {

void WriteTexelCoordinates(float* coordinates, std::int32_t side) {
  // For side 4, step is 0.25 and half 0.125, so x runs 0.125, 0.375, 0.625, 0.875. A side of 0
  // writes nothing, as the loops do not run.
  const float step = 1.0f / IntToFloat(side);
  const float half = 0.5f / IntToFloat(side);
  for (std::int32_t y = 0; y < side; ++y) {
    for (std::int32_t x = 0; x < side; ++x) {
      *coordinates++ = IntToFloat(x) * step + half;
      *coordinates++ = IntToFloat(y) * step + half;
    }
  }
}

std::int32_t GetMassParticleDrawCount(const MassParticleGpuState& state, float generationRate) {
  // A BaseCount of 961 at rate 0.5 gives 480.5, cut to 480. The upper limit takes hold when the
  // rate asks for more particles than the maps have texels.
  return ClampInt(FloatToInt(IntToFloat(state.BaseCount) * generationRate), 0, state.Capacity);
}

std::uint32_t GetStepProgramIndex(const res::MassParticle* record) {
  const std::uint32_t restart = res::IsLifeRepeated(record) ? 0u : 1u;
  const std::uint32_t birthTransform =
      res::GetMatrixParentInfluenceType(record) == MatrixParentNodeInfluenceTypeConst_OnGenerateTime
          ? 2u
          : 0u;
  return restart + birthTransform;
}

StepConstants GetStepConstants(const res::MassParticle* record,
                               const prim::massparticle::Primitive& element, float frameDelta) {
  const Vector3& gravity = *res::GetGravity(record);
  const Vector3& offset = GetElementGravityOffset(element);
  StepConstants c;
  c.ElapsedTime = Vector4(frameDelta, 0.0f, 0.0f, 0.0f);
  c.Gravity = Vector4(gravity.x + offset.x, gravity.y + offset.y, gravity.z + offset.z,
                      GetElementSpeedAcceleration(element));
  c.Deceleration = Vector4(GetElementDecelerationFactor(element) * res::GetDeceleration(record),
                           0.0f, 0.0f, 0.0f);
  c.NoiseParam = Vector4(1.0f, GetElementNoiseIntervalFactor(element) * res::GetNoiseParamY(record),
                         res::GetNoiseParamZ(record),
                         GetElementNoiseStrengthFactor(element) * res::GetNoiseParamW(record));
  return c;
}

Vector4 GetLifetimePassParam(const res::MassParticle* record) {
  return Vector4(static_cast<float>(res::GetLife(record)),
                 static_cast<float>(res::GetLifeRange(record)), 0.0f, 0.0f);
}

Vector4 GetStartAgePassParam(const res::MassParticle* record, std::int32_t side) {
  // Delays become negative ages: a delay of 30 with a range of 10 gives -30 and -10.
  return Vector4(-static_cast<float>(res::GetStartDelay(record)),
                 -static_cast<float>(res::GetStartDelayRange(record)),
                 static_cast<float>(res::GetGenerationFrames(record)), IntToFloat(side));
}

Vector4 GetPointSizePassParam(const res::MassParticle* record, std::uint32_t viewportHeight,
                              float emitterScaleX) {
  // The height is converted before doubling, so the product cannot wrap as an integer. At 720
  // lines, size 0.5 and emitter scale 2 give 1440; the size range in y does not take the emitter's
  // scale.
  const float twiceHeight = 2.0f * static_cast<float>(viewportHeight);
  return Vector4(twiceHeight * res::GetColorSizeRateX(record) * emitterScaleX,
                 twiceHeight * res::GetColorSizeRateY(record), 0.0f, 0.0f);
}

Vector4 GetAngleRanges(float a0, float a1, float a2, float a3) {
  // Ends 1.5 and -0.5, in either order, give start -0.5 and width 2.
  return Vector4(MinFloat(a0, a1), AbsFloat(a0 - a1), MinFloat(a2, a3), AbsFloat(a2 - a3));
}

}  // namespace lm3
