/*
 * Picks the state a new primitive starts with so that the matching AnimatePrimitive functions can
 * continue from it. Each function switches on its channel's stored type and writes only the fields
 * that type uses, leaving the others as they were. Random draws advance the shared generator,
 * value first, then speed, then acceleration, while curve reads depend on the salt alone and draw
 * nothing from it. Changing the order or number of draws would therefore change every later random
 * value taken from the same generator.
 */
#ifndef LUMORA_SIM_TRANSFORM_INITIALISATION_H
#define LUMORA_SIM_TRANSFORM_INITIALISATION_H

// The starting scale, rotation and translation of a Quad, Particle, Model or
// Stripe primitive (SimpleParticle for the translation), by each channel's
// type. Random parts come from the initialiser's generator in a fixed order;
// curves are read at time 0 with the primitive's salt. The translation
// starts from the point sampled on the emission shape, so it runs after the
// shape.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/transform_channels.h"

namespace lm3 {

// Only ScaleValue is clamped to be non-negative. ScaleSpeed and ScaleAcceleration keep their sign,
// since a negative speed is what makes a primitive shrink: value 1 with speed -0.1 and no
// acceleration is 0.9 after a step of 1.
template <typename Primitive, typename Record>
void InitPrimitiveScale(Primitive& primitive, const Record* record, XorShiftRandom& generator,
                        std::uint32_t salt) {
  // Asked through IsScaleUniformHonoured because the Stripe record has no such flag; its overload
  // gives 0 here.
  const std::uint8_t uniform = IsScaleUniformHonoured(record) ? 1 : 0;
  switch (ToChannelType(static_cast<std::uint32_t>(res::GetScaleType(record)))) {
    case ChannelType::Constant:
      RandomVector3AroundUniform(primitive.ScaleValue, uniform, generator,
                                 *res::GetScaleValue(record), *res::GetScaleValueRange(record));
      // A random value can fall below 0 even around a positive centre; a draw of -0.1 is stored as
      // 0. No later step corrects a Constant scale.
      ClampScale(primitive.ScaleValue);
      return;
    case ChannelType::NewtonDynamics:
      RandomVector3AroundUniform(primitive.ScaleValue, uniform, generator,
                                 *res::GetScaleValue(record), *res::GetScaleValueRange(record));
      RandomVector3AroundUniform(primitive.ScaleSpeed, uniform, generator,
                                 *res::GetScaleSpeed(record), *res::GetScaleSpeedRange(record));
      RandomVector3AroundUniform(primitive.ScaleAcceleration, uniform, generator,
                                 *res::GetScaleAcceleration(record),
                                 *res::GetScaleAccelerationRange(record));
      ClampScale(primitive.ScaleValue);
      return;
    case ChannelType::CurveValue:
      primitive.ScaleValue = EvaluateChannelCurve(res::GetScaleValueCurve(record),
                                                  res::GetScaleValueRange(record), 0.0f, salt);
      // With (2, -1, 5) from the curve, a uniform scale becomes (2, 2, 2) and a free one (2, 0,
      // 5).
      SettleCurveScale(primitive.ScaleValue, uniform != 0);
      return;
    case ChannelType::CurveSpeed:
      // The uniform flag is not applied to this speed, because AnimatePrimitiveScale reads the
      // curve again and applies it before adding the speed to the value.
      primitive.ScaleSpeed = EvaluateChannelCurve(res::GetScaleSpeedCurve(record),
                                                  res::GetScaleSpeedRange(record), 0.0f, salt);
      RandomVector3AroundUniform(primitive.ScaleValue, uniform, generator,
                                 *res::GetScaleValue(record), *res::GetScaleValueRange(record));
      ClampScale(primitive.ScaleValue);
      return;
  }
}

// The record holds angles in degrees and the primitive keeps radians. Negative angles and speeds
// are valid, so nothing is clamped.
template <typename Primitive, typename Record>
void InitPrimitiveRotate(Primitive& primitive, const Record* record, XorShiftRandom& generator,
                         std::uint32_t salt) {
  // Converts after the draw, so centre and range are both in degrees; a drawn 90 is stored as
  // about 1.5708.
  const auto randomRadians = [&generator](Vector3& out, const Vector3* centre,
                                          const Vector3* range) {
    RandomVector3Around(out, generator, *centre, *range);
    Vector3DegreesToRadians(out, out);
  };
  switch (ToChannelType(static_cast<std::uint32_t>(res::GetRotateType(record)))) {
    case ChannelType::Constant:
      randomRadians(primitive.RotateValue, res::GetRotateValue(record),
                    res::GetRotateValueRange(record));
      return;
    case ChannelType::NewtonDynamics:
      // All three must be in the same unit, because AnimatePrimitiveRotate adds acceleration to
      // speed and speed to value without converting.
      randomRadians(primitive.RotateValue, res::GetRotateValue(record),
                    res::GetRotateValueRange(record));
      randomRadians(primitive.RotateSpeed, res::GetRotateSpeed(record),
                    res::GetRotateSpeedRange(record));
      randomRadians(primitive.RotateAcceleration, res::GetRotateAcceleration(record),
                    res::GetRotateAccelerationRange(record));
      return;
    case ChannelType::CurveValue:
      primitive.RotateValue = EvaluateChannelCurve(res::GetRotateValueCurve(record),
                                                   res::GetRotateValueRange(record), 0.0f, salt);
      Vector3DegreesToRadians(primitive.RotateValue, primitive.RotateValue);
      return;
    case ChannelType::CurveSpeed:
      // Kept as the curve gives it: the first transform step replaces it
      // before it is used.
      primitive.RotateSpeed = EvaluateChannelCurve(res::GetRotateSpeedCurve(record),
                                                   res::GetRotateSpeedRange(record), 0.0f, salt);
      // The starting angle is the only random draw of this case; later steps add the curve's speed
      // to it.
      randomRadians(primitive.RotateValue, res::GetRotateValue(record),
                    res::GetRotateValueRange(record));
      return;
  }
}

// Needs GeneratePosition and GenerateDirection from the emission shape.
template <typename Primitive, typename Record>
void InitPrimitiveTranslate(Primitive& primitive, const Record* record, XorShiftRandom& generator,
                            std::uint32_t salt) {
  // The draw overwrites TranslateValue, so the generation point has to be added afterwards. An
  // offset of (1, 0, 0) at point (0, 5, 0) starts at (1, 5, 0).
  const auto randomFromShape = [&]() {
    RandomVector3Around(primitive.TranslateValue, generator, *res::GetTranslateValue(record),
                        *res::GetTranslateValueRange(record));
    AddVector3(primitive.TranslateValue, primitive.GeneratePosition);
  };
  switch (ToChannelType(static_cast<std::uint32_t>(res::GetTranslateType(record)))) {
    case ChannelType::Constant:
      randomFromShape();
      return;
    case ChannelType::NewtonDynamics: {
      randomFromShape();
      // Local copies serve as the centres of the draws, so the direction can be applied without
      // touching the shared record.
      Vector3 speed = *res::GetTranslateSpeed(record);
      Vector3 acceleration = *res::GetTranslateAcceleration(record);
      // Only the centres are multiplied by the direction; the ranges still spread along the plain
      // axes. Direction (0, 1, 0) with speed (2, 2, 2) gives the centre (0, 2, 0). The per-frame
      // step does not apply the direction again for this type.
      if (res::IsTranslateSpeedAlongGenerateDirection(record)) {
        MultiplyVector3To(speed, primitive.GenerateDirection, *res::GetTranslateSpeed(record));
        MultiplyVector3To(acceleration, primitive.GenerateDirection,
                          *res::GetTranslateAcceleration(record));
      }
      RandomVector3Around(primitive.TranslateSpeed, generator, speed,
                          *res::GetTranslateSpeedRange(record));
      RandomVector3Around(primitive.TranslateAcceleration, generator, acceleration,
                          *res::GetTranslateAccelerationRange(record));
      return;
    }
    case ChannelType::CurveValue:
      // The same sum as AnimatePrimitiveTranslate makes, at time 0, so the start lies on the path
      // that the later steps follow.
      primitive.TranslateValue = EvaluateChannelCurve(
          res::GetTranslateValueCurve(record), res::GetTranslateValueRange(record), 0.0f, salt);
      AddVector3(primitive.TranslateValue, primitive.GeneratePosition);
      return;
    case ChannelType::CurveSpeed:
      // No direction factor here: the first transform step replaces the
      // speed before it is used.
      primitive.TranslateSpeed = EvaluateChannelCurve(
          res::GetTranslateSpeedCurve(record), res::GetTranslateSpeedRange(record), 0.0f, salt);
      randomFromShape();
      return;
  }
}

}  // namespace lm3

#endif  // LUMORA_SIM_TRANSFORM_INITIALISATION_H
