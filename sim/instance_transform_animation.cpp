/*
 * Advances one instance's translate, rotate, scale, alpha and colour by a frame, and separately
 * turns the stored channel values into a matrix. Both Animate entry points end in AnimateInstance
 * and differ in the curve time they hand it; the results are written into the instance's own
 * InstanceChannels. Both Build entry points only read those channels and differ in rotation order.
 * A matrix therefore shows this frame's values only when the animation has run before it.
 */
#include "sim/instance_transform_animation.h"

#include <cstdint>

#include "core/alpha_curve.h"
#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "sim/color_animation.h"
#include "sim/transform_animation.h"
#include "sim/transform_channels.h"

namespace lm3 {

namespace {

// The alpha and colour after the channels. A colour type outside Constant
// and Curve changes neither.
void AnimateInstanceColor(const res::ControlNull* record, InstanceChannels& instance, float t,
                          std::uint32_t salt) {
  // Alpha goes first because both colour cases below take instance.Alpha as input; in the other
  // order the colour would carry the alpha of the previous frame.
  if (res::GetAlphaType(record) == BlendAlphaTypeConst_Curve) {
    UpdateAlphaCurve(record, instance.Alpha, t, salt);
  }
  Vector4& color = GetInstanceRecordColor(instance);
  // There is no default case: for another colour type the stored colour stays as it is, even when
  // instance.Alpha has just moved.
  switch (res::GetColorType(record)) {
    case ColorTypeConst_Constant:
      SetColorAlphaClamped(color, instance.Alpha);
      return;
    case ColorTypeConst_Curve:
      EvaluateColorCurveClamped(color, res::GetColorBlock(record), t, salt, instance.Alpha);
      return;
  }
}

void AnimateInstance(const UpdateInfo& update, const res::ControlNull* record,
                     InstanceChannels& instance, float t, std::uint32_t salt) {
  AnimatePrimitiveChannels(instance, record, update.GetFrameDelta(), t, salt);
  AnimateInstanceColor(record, instance, t, salt);
}

// Whether a stored channel type is one of the four.
bool IsKnownChannelType(std::uint32_t type) { return type <= 3u; }

void ApplyInstanceScale(const res::ControlNull* record, const Vector3& scale, Matrix44& m) {
  // The unsigned cast lets one upper bound reject negative values too: a stored -1 becomes
  // 4294967295, which is above 3.
  if (IsKnownChannelType(static_cast<std::uint32_t>(res::GetScaleType(record)))) {
    ScaleMatrix44(m, scale.x, scale.y, scale.z);
  }
}

void ApplyInstanceTranslate(const res::ControlNull* record, const Vector3& translate,
                            Matrix44& m) {
  if (IsKnownChannelType(static_cast<std::uint32_t>(res::GetTranslateType(record)))) {
    TranslateMatrix44(m, translate.x, translate.y, translate.z);
  }
}

// Scale, rotation by the given order, translation.
template <typename Rotate>
void BuildInstanceMatrix(const res::ControlNull* record, const InstanceChannels& instance,
                         Matrix44& m, Rotate&& rotate) {
  // Each step multiplies onto m, so the caller must pass in a valid starting matrix, such as the
  // identity. The order matters: from the identity, with scale 2, no rotation and translation 5, x
  // = 1 goes to 1 x 2 + 5 = 7, while translating first would give 12.
  ApplyInstanceScale(record, instance.ScaleValue, m);
  if (IsKnownChannelType(static_cast<std::uint32_t>(res::GetRotateType(record)))) {
    rotate(m, instance.RotateValue);
  }
  ApplyInstanceTranslate(record, instance.TranslateValue, m);
}

}  // namespace

void AnimateRootInstanceTransform(const UpdateInfo& update, const res::ControlNull* record,
                                  RootInstanceRecord& instance) {
  AnimateInstance(update, record, instance.Channels, GetRootInstanceCurveTime(instance),
                  GetPrimitiveSalt(instance));
}

void AnimateControlNullInstanceTransform(const UpdateInfo& update, const res::ControlNull* record,
                                         ControlNullInstanceRecord& instance) {
  // Curve time is 1 - Level, so a Level of 0.75 reads the curves at 0.25. Nothing here moves the
  // life; it has to be advanced beforehand or the curves lag behind it.
  AnimateInstance(update, record, instance.Channels, policy::GetLifeProgress(instance.Life),
                  GetPrimitiveSalt(instance));
}

void BuildControlNullInstanceMatrixZXY(const res::ControlNull* record,
                                       const InstanceChannels& instance, Matrix44& m) {
  BuildInstanceMatrix(record, instance, m, [](Matrix44& matrix, const Vector3& angles) {
    RotateMatrixZXYByVector(matrix, angles);
  });
}

void BuildControlNullInstanceMatrixXYZ(const res::ControlNull* record,
                                       const InstanceChannels& instance, Matrix44& m) {
  BuildInstanceMatrix(record, instance, m, [](Matrix44& matrix, const Vector3& angles) {
    RotateMatrixXYZByVector(matrix, angles);
  });
}

}  // namespace lm3
