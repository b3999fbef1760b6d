#include "sim/instance_initial_values.h"

#include "core/emitter_common_record.h"
#include "core/vector.h"
#include "sim/color_animation.h"
#include "sim/emission_shapes.h"
#include "sim/transform_initialisation.h"

namespace lm3 {

namespace {

const Vector3 kOrigin{0.0f, 0.0f, 0.0f, 1.0f};

// The channels start as a primitive's do: the node's ControlNull record
// carries the same scale, rotate, shape, translate, alpha and colour blocks.
void InitChannels(const res::ControlNull* record, XorShiftRandom& random, InstanceChannels& c,
                  std::uint32_t salt) {
  c.LastWorldPosition = kOrigin;
  c.FieldDisplacement = kOrigin;
  InitPrimitiveScale(c, record, random, salt);
  InitPrimitiveRotate(c, record, random, salt);
  InitGenerationShape(record, random, c.GeneratePosition, c.GenerateDirection);
  InitPrimitiveTranslate(c, record, random, salt);
  const ColorChannels channels = GetColorChannels(record);
  c.Alpha = InitPrimitiveAlpha(record, channels, random);
  Vector4& color = GetInstanceRecordColor(c);
  InitPrimitiveColor(color, channels, random, res::GetColorBlock(record), c.Alpha);
  if (channels.ColorCurve) {
    // A new instance is not animated in the frame it is made in, but its
    // node blends its colour with the parent's in that frame already: its
    // r, g and b start at the colour curve's value at time 0 (what its first
    // animation step would give), not at what the slot held.
    Vector4 start;
    EvaluateColorCurveClamped(start, res::GetColorBlock(record), 0.0f, salt, c.Alpha);
    color = Vector4(start.x, start.y, start.z, color.w);
  }
}

}  // namespace

void InitializeRootInstance(const res::ControlNull* record, XorShiftRandom& random,
                            RootInstanceRecord& instance, std::uint32_t salt) {
  InitChannels(record, random, instance.Channels, salt);
}

void InitializeControlNullInstance(const res::ControlNull* record, XorShiftRandom& random,
                                   ControlNullInstanceRecord& instance, std::uint32_t salt) {
  policy::InitControlNullLife(instance.Life, record, random);
  // The drawn start delay is dropped: the instance's life begins with its
  // first update.
  policy::ResetLifeIfIdle(instance.Life);
  InitChannels(record, random, instance.Channels, salt);
}

void UpdateInstanceWorldPosition(InstanceChannels& c, const Matrix44& m) {
  const Vector4 local(c.TranslateValue.x + c.FieldDisplacement.x,
                      c.TranslateValue.y + c.FieldDisplacement.y,
                      c.TranslateValue.z + c.FieldDisplacement.z, 1.0f);
  Vector4 world;
  MultiplyVector4Matrix44(world, local, m);
  const Vector4 stored(c.LastWorldPosition.x, c.LastWorldPosition.y, c.LastWorldPosition.z,
                       c.LastWorldPosition.w);
  if (!EqualsVector4(world, stored)) {
    c.LastWorldPosition = Vector3(world.x, world.y, world.z, world.w);
  }
}

}  // namespace lm3
