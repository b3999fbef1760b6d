/*
 * Initialises Model primitives and animates them from frame to frame. Initialisation fills life,
 * transform, colour and texture scroll from one running generator; the update hands two callbacks,
 * transform and colour, to UpdateLivePrimitives, which decides which primitives get them. Both
 * callbacks read the primitive's Life for their curve time, so it must be aged before they run.
 */
#include "sim/model_primitive.h"

#include "sim/emission_shapes.h"
#include "sim/primitive_update.h"
#include "sim/texture_layer_animation.h"
#include "sim/transform_animation.h"
#include "sim/transform_channels.h"
#include "sim/transform_initialisation.h"

namespace lm3::prim::model {

void ResetPrimitive(Primitive& primitive, const res::Model* record, XorShiftRandom& generator) {
  ResetPrimitiveLifeAndPosition(primitive, record, generator);
}

void InitializeModelPrimitive(Primitive* first, Primitive* end, const res::Model* record,
                              XorShiftRandom generator, std::uint32_t /*seedWord*/) {
  const ColorChannels channels = GetColorChannels(record);
  for (Primitive* primitive = first; primitive != end; ++primitive) {
    const std::uint32_t salt = GetPrimitiveSalt(*primitive);
    // The calls from here to the colour share one generator by reference, so their order fixes
    // which random number each value receives. Moving, adding or dropping a draw changes the later
    // values of this primitive and of those after it in the range.
    ResetPrimitive(*primitive, record, generator);
    InitPrimitiveScale(*primitive, record, generator, salt);
    InitPrimitiveRotate(*primitive, record, generator, salt);
    InitGenerationShape(record, generator, primitive->GeneratePosition,
                        primitive->GenerateDirection);
    InitPrimitiveTranslate(*primitive, record, generator, salt);
    // Alpha must be set before the colour, which takes it as an argument.
    primitive->Alpha = InitPrimitiveAlpha(record, channels, generator);
    InitPrimitiveColor(primitive->Color, channels, generator, res::GetColorBlock(record),
                       primitive->Alpha);
    // The scroll accumulates over updates, so a reused slot would otherwise carry on from its
    // previous occupant's offset.
    primitive->TextureScrollU = 0.0f;
    primitive->TextureScrollV = 0.0f;
    primitive->FieldOffset = Vector3();
  }
}

void UpdatePrimitiveTransform(Primitive& primitive, const UpdateInfo& update,
                              const res::Model* record, std::uint32_t salt) {
  AnimatePrimitiveChannels(primitive, record, update.GetFrameDelta(),
                           policy::GetLifeProgress(primitive.Life), salt);
  // No frame delta is passed: the scroll moves once per call, so its speed follows the number of
  // updates, not the time they span.
  StepModelTextureScroll(record, primitive.TextureScrollU, primitive.TextureScrollV);
}

void UpdatePrimitiveColor(Primitive& primitive, const res::Model* record,
                          const ColorChannels& channels, std::uint32_t salt) {
  UpdateSingleColorPrimitive(primitive, record, channels, policy::GetLifeProgress(primitive.Life),
                             salt);
}

std::int32_t UpdateModelPrimitive(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                  std::int32_t* liveIndices, const UpdateInfo& update,
                                  const res::Model* record) {
  const ColorChannels channels = GetColorChannels(record);
  // Two callbacks are needed because a primitive generated in this frame skips the transform,
  // keeping its initial channel values, but is still coloured. They capture by reference and so
  // are valid only during this call.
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

}  // namespace lm3::prim::model
