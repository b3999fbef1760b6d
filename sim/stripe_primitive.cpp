/*
 * Initialises and updates stripe primitives, which carry two colours, Color0 and Color1, besides
 * the usual transform and texture layers. Settings are read from the record once per range and
 * then applied slot by slot. One generator runs through the initialisation steps in order, except
 * that the colours may use a separate one seeded from seedWord. In updates, alpha is settled
 * before the colours and Color0 before Color1, since the later values build on the earlier ones.
 */
#include "sim/stripe_primitive.h"

#include "sim/emission_shapes.h"
#include "sim/primitive_update.h"
#include "sim/transform_animation.h"
#include "sim/transform_channels.h"
#include "sim/transform_initialisation.h"

namespace lm3::prim::stripe {

namespace {

void InitStripeColors(Primitive& primitive, const res::Stripe* record,
                      const ColorChannels& channels, XorShiftRandom& generator,
                      std::uint32_t seedWord) {
  // Alpha takes its draws from the main generator even when the colours are reseeded, so it can
  // still vary between primitives whose colours are equal.
  primitive.Alpha = InitPrimitiveAlpha(record, channels, generator);
  XorShiftRandom reseeded;
  // The seed word is the same for the whole range, so each primitive restarts the same colour
  // sequence. The main generator is not touched by these colour draws, and the texture layers go
  // on from where alpha left it.
  if (res::IsColorRandomReseeded(record)) {
    CopyRandomState(reseeded, InitRandomFromSeed(seedWord));
  }
  // This must be a reference. Color1 continues the sequence after Color0, and without reseeding
  // the texture layers and the next primitive continue after both; a copy would make them repeat
  // numbers already used for the colours.
  XorShiftRandom& colorGenerator = res::IsColorRandomReseeded(record) ? reseeded : generator;
  InitPrimitiveColor(primitive.Color0, channels, colorGenerator, res::GetColorBlock(record, 0),
                     primitive.Alpha);
  if (res::IsColorShared(record)) {
    // Copying takes no draws, so a shared colour also shifts what the main generator gives to
    // later steps whenever Color1 would have drawn from it.
    primitive.Color1 = primitive.Color0;
  } else {
    InitPrimitiveColor(primitive.Color1, channels, colorGenerator, res::GetColorBlock(record, 1),
                       primitive.Alpha);
  }
}

}  // namespace

void ResetPrimitive(Primitive& primitive, const res::Stripe* record, XorShiftRandom& generator) {
  ResetPrimitiveLifeAndPosition(primitive, record, generator);
}

void InitializeStripePrimitive(Primitive* first, Primitive* end, const res::Stripe* record,
                               XorShiftRandom generator, std::uint32_t seedWord) {
  const TextureLayerSetup layers = GetTextureLayerSetup(record);
  const ColorChannels channels = GetColorChannels(record);
  for (Primitive* primitive = first; primitive != end; ++primitive) {
    const std::uint32_t salt = GetPrimitiveSalt(*primitive);
    ResetPrimitive(*primitive, record, generator);
    InitPrimitiveScale(*primitive, record, generator, salt);
    InitPrimitiveRotate(*primitive, record, generator, salt);
    // The emission position and direction are in place before translation is initialised. The
    // shape shares the generator, so its place between rotation and translation also fixes which
    // random numbers it receives.
    InitGenerationShape(record, generator, primitive->GeneratePosition,
                        primitive->GenerateDirection);
    InitPrimitiveTranslate(*primitive, record, generator, salt);
    InitStripeColors(*primitive, record, channels, generator, seedWord);
    StartTextureLayers(record, layers, generator, primitive->TextureLayer);
    // Without this a reused slot would start with the field displacement of its previous
    // primitive.
    primitive->FieldOffset = Vector3();
  }
}

void UpdatePrimitiveTransform(Primitive& primitive, const UpdateInfo& update,
                              const res::Stripe* record, const TextureLayerSetup& layers,
                              std::uint32_t salt, XorShiftRandom& generator) {
  // Relies on the life having been aged for this frame, since the progress is read from it.
  AnimatePrimitiveChannels(primitive, record, update.GetFrameDelta(),
                           policy::GetLifeProgress(primitive.Life), salt);
  StepTextureLayers(update, record, layers, generator, primitive.TextureLayer);
}

void UpdatePrimitiveColor(Primitive& primitive, const res::Stripe* record,
                          const ColorChannels& channels, std::uint32_t salt) {
  const float t = policy::GetLifeProgress(primitive.Life);
  // Runs before both colours so that they take this frame's alpha; without a curve the initial
  // alpha is kept.
  if (channels.AlphaCurve) {
    UpdateAlphaCurve(record, primitive.Alpha, t, salt);
  }
  UpdateOneColor(primitive.Color0, channels, res::GetColorBlock(record, 0), t, salt,
                 primitive.Alpha);
  // A constant second colour takes the alpha even when the colours are
  // shared; a curve one copies the first.
  if (channels.ColorCurve && res::IsColorShared(record)) {
    // Color0 has just been updated, so both ends of the stripe show the same frame's colour.
    primitive.Color1 = primitive.Color0;
  } else {
    UpdateOneColor(primitive.Color1, channels, res::GetColorBlock(record, 1), t, salt,
                   primitive.Alpha);
  }
}

std::int32_t UpdateStripePrimitive(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                   std::int32_t* liveIndices, const UpdateInfo& update,
                                   const res::Stripe* record, XorShiftRandom& generator) {
  // Read once per call and shared by the callbacks below, so a change in the record shows from the
  // next update on.
  const TextureLayerSetup layers = GetTextureLayerSetup(record);
  const ColorChannels channels = GetColorChannels(record);
  return UpdateLivePrimitives(
      first, end, firstIndex, liveIndices, update,
      [&](Primitive& primitive, std::uint32_t salt) {
        // Texture steps may draw from the emitter's generator, so the order in which primitives
        // are visited affects their random frames.
        UpdatePrimitiveTransform(primitive, update, record, layers, salt, generator);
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

}  // namespace lm3::prim::stripe
