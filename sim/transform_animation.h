#ifndef LUMORA_SIM_TRANSFORM_ANIMATION_H
#define LUMORA_SIM_TRANSFORM_ANIMATION_H

// The per-frame step of a primitive's translate, rotate and scale channels.
// Each channel has its own type and reads and writes only its own fields, so
// the channels are stepped one after the other. Curves are read at the
// primitive's life progress with its salt; integration touches x, y and z
// and scales by the frame delta. Only the scale value is kept non-negative;
// speeds are never clamped.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/vector.h"
#include "sim/transform_channels.h"

namespace lm3 {

template <typename Primitive, typename Record>
void AnimatePrimitiveTranslate(Primitive& primitive, const Record* record, float dt, float t,
                               std::uint32_t salt) {
  switch (ToChannelType(static_cast<std::uint32_t>(res::GetTranslateType(record)))) {
    case ChannelType::Constant:
      return;
    case ChannelType::NewtonDynamics:
      AddScaledVector3(primitive.TranslateSpeed, primitive.TranslateAcceleration, dt);
      AddScaledVector3(primitive.TranslateValue, primitive.TranslateSpeed, dt);
      return;
    case ChannelType::CurveValue:
      // Offset by the primitive's own generation point, so primitives born
      // at different points follow parallel paths.
      primitive.TranslateValue = EvaluateChannelCurve(res::GetTranslateValueCurve(record),
                                                      res::GetTranslateValueRange(record), t, salt);
      AddVector3(primitive.TranslateValue, primitive.GeneratePosition);
      return;
    case ChannelType::CurveSpeed: {
      const Vector3 speed = EvaluateChannelCurve(res::GetTranslateSpeedCurve(record),
                                                 res::GetTranslateSpeedRange(record), t, salt);
      if (res::IsTranslateSpeedAlongGenerateDirection(record)) {
        MultiplyVector3To(primitive.TranslateSpeed, primitive.GenerateDirection, speed);
      } else {
        primitive.TranslateSpeed = speed;
      }
      AddScaledVector3(primitive.TranslateValue, primitive.TranslateSpeed, dt);
      return;
    }
  }
}

template <typename Primitive, typename Record>
void AnimatePrimitiveRotate(Primitive& primitive, const Record* record, float dt, float t,
                            std::uint32_t salt) {
  switch (ToChannelType(static_cast<std::uint32_t>(res::GetRotateType(record)))) {
    case ChannelType::Constant:
      return;
    case ChannelType::NewtonDynamics:
      AddScaledVector3(primitive.RotateSpeed, primitive.RotateAcceleration, dt);
      AddScaledVector3(primitive.RotateValue, primitive.RotateSpeed, dt);
      return;
    case ChannelType::CurveValue:
      primitive.RotateValue = EvaluateChannelCurve(res::GetRotateValueCurve(record),
                                                   res::GetRotateValueRange(record), t, salt);
      Vector3DegreesToRadians(primitive.RotateValue, primitive.RotateValue);
      return;
    case ChannelType::CurveSpeed:
      primitive.RotateSpeed = EvaluateChannelCurve(res::GetRotateSpeedCurve(record),
                                                   res::GetRotateSpeedRange(record), t, salt);
      Vector3DegreesToRadians(primitive.RotateSpeed, primitive.RotateSpeed);
      AddScaledVector3(primitive.RotateValue, primitive.RotateSpeed, dt);
      return;
  }
}

template <typename Primitive, typename Record>
void AnimatePrimitiveScale(Primitive& primitive, const Record* record, float dt, float t,
                           std::uint32_t salt) {
  switch (ToChannelType(static_cast<std::uint32_t>(res::GetScaleType(record)))) {
    case ChannelType::Constant:
      return;
    case ChannelType::NewtonDynamics:
      // Held at 0 while the speed is negative; grows again from 0 once the
      // speed turns.
      AddScaledVector3(primitive.ScaleSpeed, primitive.ScaleAcceleration, dt);
      AddScaledVector3(primitive.ScaleValue, primitive.ScaleSpeed, dt);
      ClampScale(primitive.ScaleValue);
      return;
    case ChannelType::CurveValue:
      primitive.ScaleValue = EvaluateChannelCurve(res::GetScaleValueCurve(record),
                                                  res::GetScaleValueRange(record), t, salt);
      SettleCurveScale(primitive.ScaleValue, IsScaleUniformHonoured(record));
      return;
    case ChannelType::CurveSpeed:
      primitive.ScaleSpeed = EvaluateChannelCurve(res::GetScaleSpeedCurve(record),
                                                  res::GetScaleSpeedRange(record), t, salt);
      if (IsScaleUniformHonoured(record)) {
        primitive.ScaleSpeed.y = primitive.ScaleSpeed.x;
        primitive.ScaleSpeed.z = primitive.ScaleSpeed.x;
      }
      AddScaledVector3(primitive.ScaleValue, primitive.ScaleSpeed, dt);
      ClampScale(primitive.ScaleValue);
      return;
  }
}

// The three channels of a Quad, Particle, Model or Stripe primitive.
template <typename Primitive, typename Record>
void AnimatePrimitiveChannels(Primitive& primitive, const Record* record, float dt, float t,
                              std::uint32_t salt) {
  AnimatePrimitiveTranslate(primitive, record, dt, t, salt);
  AnimatePrimitiveRotate(primitive, record, dt, t, salt);
  AnimatePrimitiveScale(primitive, record, dt, t, salt);
}

}  // namespace lm3

#endif  // LUMORA_SIM_TRANSFORM_ANIMATION_H
