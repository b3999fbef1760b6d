/*
 * Initialises and updates particles whose size is a single number instead of a vector. The size
 * has its own small channel system here: InitScalarScale writes the starting state for the
 * record's channel type, and AnimateScalarScale carries that state forward, so the two switches
 * must agree on which fields each type uses. Translation, life and colour go through helpers
 * shared with other kinds. Random draws happen at initialisation, in slot order and from one
 * generator, while updates work from the stored state, the curves and the salt.
 */
#include "sim/simple_particle_primitive.h"

#include "core/curve.h"
#include "core/scalar_math.h"
#include "sim/emission_shapes.h"
#include "sim/primitive_update.h"
#include "sim/transform_animation.h"
#include "sim/transform_channels.h"
#include "sim/transform_initialisation.h"

namespace lm3::prim::simpleparticle {

namespace {

// The record keeps its ScaleType where the other kinds keep RotateType.
ChannelType GetScaleChannel(const res::SimpleParticle* record) {
  return ToChannelType(static_cast<std::uint32_t>(res::GetScaleType(record)));
}

float RandomStartSize(const res::SimpleParticle* record, XorShiftRandom& generator) {
  // A random range wider than the base size can give a negative draw, which is cut off at zero:
  // -0.5 becomes 0.
  return MaxFloat(RandomFloatAround(generator, res::GetScale(record), res::GetScaleRange(record)),
                  0.0f);
}

// The size curve at t with the salt's key variation, never negative.
float CurveSize(const res::SimpleParticle* record, float t, std::uint32_t salt) {
  return MaxFloat(
      EvaluateFloatCurve(res::GetScaleCurve(record), t, salt, res::GetScaleRange(record)), 0.0f);
}

void InitScalarScale(Primitive& primitive, const res::SimpleParticle* record,
                     XorShiftRandom& generator, std::uint32_t salt) {
  // Each case writes just the fields its type needs. Constant and CurveValue leave ScaleSpeed and
  // ScaleAcceleration as they were in the slot, and AnimateScalarScale does not read them for
  // those types.
  switch (GetScaleChannel(record)) {
    case ChannelType::Constant:
      primitive.ScaleValue = RandomStartSize(record, generator);
      return;
    case ChannelType::NewtonDynamics:
      // Size, speed and acceleration are drawn in this order, and reordering them would change the
      // values a given seed produces. Speed and acceleration are not clamped, so a particle may
      // shrink.
      primitive.ScaleValue = RandomStartSize(record, generator);
      primitive.ScaleSpeed =
          RandomFloatAround(generator, res::GetScaleSpeed(record), res::GetScaleSpeedRange(record));
      primitive.ScaleAcceleration = RandomFloatAround(generator, res::GetScaleAcceleration(record),
                                                      res::GetScaleAccelerationRange(record));
      return;
    case ChannelType::CurveValue:
      // Takes no random draw. The variation comes from the salt, so the size continues on the same
      // varied curve in later updates as long as the salt is the same.
      primitive.ScaleValue = CurveSize(record, 0.0f, salt);
      return;
    case ChannelType::CurveSpeed:
      // The curve gives the speed, while the starting size is still a random draw around the
      // record's scale.
      primitive.ScaleSpeed = EvaluateFloatCurve(res::GetScaleSpeedCurve(record), 0.0f, salt,
                                                res::GetScaleSpeedRange(record));
      primitive.ScaleValue = RandomStartSize(record, generator);
      return;
  }
}

void AnimateScalarScale(Primitive& primitive, const res::SimpleParticle* record, float dt, float t,
                        std::uint32_t salt) {
  switch (GetScaleChannel(record)) {
    case ChannelType::Constant:
      return;
    case ChannelType::NewtonDynamics:
      // Speed advances before size, so the size moves with the new speed. With size 1, speed 2,
      // acceleration -4 and dt 0.5, the speed becomes 0 and the size stays 1; in the opposite
      // order the size would reach 2.
      primitive.ScaleSpeed += primitive.ScaleAcceleration * dt;
      // The size stops at zero but the speed is kept. A shrinking particle therefore stays at zero
      // until its acceleration has turned the speed positive, and then grows again.
      primitive.ScaleValue = MaxFloat(primitive.ScaleValue + primitive.ScaleSpeed * dt, 0.0f);
      return;
    case ChannelType::CurveValue:
      // Computed afresh from life progress, so neither the previous size nor dt matters.
      primitive.ScaleValue = CurveSize(record, t, salt);
      return;
    case ChannelType::CurveSpeed:
      // The speed is replaced by the curve's value and not accumulated; the size is what builds up
      // from frame to frame.
      primitive.ScaleSpeed = EvaluateFloatCurve(res::GetScaleSpeedCurve(record), t, salt,
                                                res::GetScaleSpeedRange(record));
      primitive.ScaleValue = MaxFloat(primitive.ScaleValue + primitive.ScaleSpeed * dt, 0.0f);
      return;
  }
}

}  // namespace

void ResetPrimitive(Primitive& primitive, const res::SimpleParticle* record,
                    XorShiftRandom& generator) {
  ResetPrimitiveLifeAndPosition(primitive, record, generator);
}

void InitializeSimpleParticlePrimitive(Primitive* first, Primitive* end,
                                       const res::SimpleParticle* record, XorShiftRandom generator,
                                       std::uint32_t /*seedWord*/) {
  const ColorChannels channels = GetColorChannels(record);
  for (Primitive* primitive = first; primitive != end; ++primitive) {
    // Taken once, before the reset writes to the slot, and used for both the size and the
    // translation.
    const std::uint32_t salt = GetPrimitiveSalt(*primitive);
    ResetPrimitive(*primitive, record, generator);
    InitScalarScale(*primitive, record, generator, salt);
    InitGenerationShape(record, generator, primitive->GeneratePosition,
                        primitive->GenerateDirection);
    InitPrimitiveTranslate(*primitive, record, generator, salt);
    // Alpha comes first because the colour initialisation below takes it as input.
    primitive->Alpha = InitPrimitiveAlpha(record, channels, generator);
    InitPrimitiveColor(primitive->Color, channels, generator, res::GetColorBlock(record),
                       primitive->Alpha);
    // Clears the offset left by the slot's previous primitive, which would otherwise displace the
    // new one.
    primitive->FieldOffset = Vector3();
  }
}

void UpdatePrimitiveTransform(Primitive& primitive, const UpdateInfo& update,
                              const res::SimpleParticle* record, std::uint32_t salt) {
  // One dt and one progress value serve both channels, so translation and size describe the same
  // moment of the life.
  const float dt = update.GetFrameDelta();
  const float t = policy::GetLifeProgress(primitive.Life);
  AnimatePrimitiveTranslate(primitive, record, dt, t, salt);
  AnimateScalarScale(primitive, record, dt, t, salt);
}

void UpdatePrimitiveColor(Primitive& primitive, const res::SimpleParticle* record,
                          const ColorChannels& channels, std::uint32_t salt) {
  UpdateSingleColorPrimitive(primitive, record, channels, policy::GetLifeProgress(primitive.Life),
                             salt);
}

std::int32_t UpdateSimpleParticlePrimitive(Primitive* first, Primitive* end,
                                           std::int32_t firstIndex, std::int32_t* liveIndices,
                                           const UpdateInfo& update,
                                           const res::SimpleParticle* record) {
  const ColorChannels channels = GetColorChannels(record);
  // No generator is passed in, so updating simple particles leaves the emitter's random sequence
  // where it was.
  return UpdateLivePrimitives(
      first, end, firstIndex, liveIndices, update,
      [&](Primitive& primitive, std::uint32_t salt) {
        UpdatePrimitiveTransform(primitive, update, record, salt);
      },
      [&](Primitive& primitive, std::uint32_t salt) {
        UpdatePrimitiveColor(primitive, record, channels, salt);
      });
}

void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                        const Vector3* scale) {
  LinkPrimitiveParentMatrices(first, end, matrix, scale);
}

void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                          const Vector3* scale) {
  LinkPrimitiveGenerateMatrices(first, end, matrix, scale);
}

}  // namespace lm3::prim::simpleparticle
