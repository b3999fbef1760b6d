#ifndef LUMORA_SIM_TEXTURE_LAYER_ANIMATION_H
#define LUMORA_SIM_TEXTURE_LAYER_ANIMATION_H

// The per-primitive texture animation of Quad, Particle and Stripe layers
// (cells shown one after the other, scrolling, or a table of cells with
// their own durations) and the Model's fixed per-update scroll. A layer is
// started when its primitive is initialised, with the initialiser's copy of
// the emitter's generator, and stepped once per update after the transform,
// with the emitter's own generator, so random frame picks advance it in
// primitive and layer order.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/model_record.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/stripe_record.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/primitive_records.h"

namespace lm3 {

// Layers drawn (and animated) for a TextureDrawType: 1 for Basic, 2 for the
// five blended kinds. A value the runtime does not know animates one layer.
std::uint32_t GetTextureLayerCount(TextureDrawTypeConst drawType);

// The most frames one step may take. A frame length or pattern duration of
// 0 (or a negative duration) would never bring the timer above 0; the rest
// of the countdown waits for the next update.
constexpr std::int32_t kMaxTextureFramesPerStep = 64;

// timer -= dt; while the timer is not above 0 (at most
// kMaxTextureFramesPerStep times), timer += period and the frame advances
// by one. The sequential crop step; the draw side uses it too.
void AdvanceFrameCountdown(const UpdateInfo& update, std::uint32_t& frame, float& timer,
                           std::uint32_t period);

// The operations on one layer, given the layer's settings block.
void StartTextureCrop(const res::TextureLayerBlock* layer, XorShiftRandom& generator,
                      TextureLayerState& state);
void StartTextureScroll(TextureLayerState& state);
void StartTexturePattern(const res::TextureLayerBlock* layer, XorShiftRandom& generator,
                         TextureLayerState& state);
void StepTextureCrop(const UpdateInfo& update, const res::TextureLayerBlock* layer,
                     TextureLayerState& state, XorShiftRandom& generator);
void StepTextureScroll(const UpdateInfo& update, const res::TextureLayerBlock* layer,
                       TextureLayerState& state);
void StepTexturePattern(const UpdateInfo& update, const res::TextureLayerBlock* layer,
                        TextureLayerState& state, XorShiftRandom& generator);

// The Model's scroll: each offset moves by the record's step in every
// update, whatever the frame delta.
void StepModelTextureScroll(const res::Model* record, float& scrollU, float& scrollV);

// What the per-primitive steps read once per range of a Quad, Particle or
// Stripe record: how many layers animate and each layer's type.
struct TextureLayerSetup {
  std::uint32_t Count;
  TextureAnimationTypeConst Types[2];
};

template <typename Record>
TextureLayerSetup GetTextureLayerSetup(const Record* record) {
  TextureLayerSetup setup;
  setup.Count = GetTextureLayerCount(res::GetTextureDrawType(record));
  setup.Types[0] = res::GetAnimationType(record, 0);
  setup.Types[1] = res::GetAnimationType(record, 1);
  return setup;
}

// Starts each layer below the count by its type; Nothing, Transform and
// unknown types keep no state.
template <typename Record>
void StartTextureLayers(const Record* record, const TextureLayerSetup& setup,
                        XorShiftRandom& generator, TextureLayerState* states) {
  for (std::uint32_t i = 0; i < setup.Count && i < 2; ++i) {
    switch (setup.Types[i]) {
      case TextureAnimationTypeConst_Crop:
        StartTextureCrop(res::GetTextureLayerBlock(record, i), generator, states[i]);
        break;
      case TextureAnimationTypeConst_Scroll:
        StartTextureScroll(states[i]);
        break;
      case TextureAnimationTypeConst_Pattern:
        StartTexturePattern(res::GetTextureLayerBlock(record, i), generator, states[i]);
        break;
      default:
        break;
    }
  }
}

// Steps each layer below the count by its type, layer 0 first.
template <typename Record>
void StepTextureLayers(const UpdateInfo& update, const Record* record,
                       const TextureLayerSetup& setup, XorShiftRandom& generator,
                       TextureLayerState* states) {
  for (std::uint32_t i = 0; i < setup.Count && i < 2; ++i) {
    switch (setup.Types[i]) {
      case TextureAnimationTypeConst_Crop:
        StepTextureCrop(update, res::GetTextureLayerBlock(record, i), states[i], generator);
        break;
      case TextureAnimationTypeConst_Scroll:
        StepTextureScroll(update, res::GetTextureLayerBlock(record, i), states[i]);
        break;
      case TextureAnimationTypeConst_Pattern:
        StepTexturePattern(update, res::GetTextureLayerBlock(record, i), states[i], generator);
        break;
      default:
        break;
    }
  }
}

}  // namespace lm3

#endif  // LUMORA_SIM_TEXTURE_LAYER_ANIMATION_H
