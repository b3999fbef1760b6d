/*
 * Starts and advances the texture state of a layer: cropped frames, scrolling and pattern tables.
 * Frame-based modes keep a countdown in FrameTimer; a step subtracts the frame delta and, for each
 * period that has run out, changes the frame and adds the next period. The overshoot stays in the
 * timer, so uneven frame deltas do not make the animation drift. A start function must run before
 * the matching step, which builds on the stored state.
 */
#include "sim/texture_layer_animation.h"

#include "core/record_encodings.h"
#include "core/texture_pattern_entry.h"

namespace lm3 {

namespace {

// Frame length x the entry's duration, multiplied as 32-bit integers.
float PatternFrameTime(std::uint32_t frameLength, const TexturePatternEntry& entry) {
  // The product wraps at 32 bits and is then read as signed: 2 x 3 gives 6.0, while a product of
  // 0xFFFFFFFE gives -2.0.
  return static_cast<float>(
      static_cast<std::int32_t>(frameLength * static_cast<std::uint32_t>(entry.duration)));
}

}  // namespace

std::uint32_t GetTextureLayerCount(TextureDrawTypeConst drawType) {
  static constexpr std::uint32_t kLayerCounts[6] = {1, 2, 2, 2, 2, 2};
  const std::uint32_t index = static_cast<std::uint32_t>(drawType);
  // A draw type outside the table counts as one layer, which also keeps the lookup within its six
  // entries.
  return index < 6 ? kLayerCounts[index] : 1;
}

void AdvanceFrameCountdown(const UpdateInfo& update, std::uint32_t& frame, float& timer,
                           std::uint32_t period) {
  timer -= update.GetFrameDelta();
  // A timer at exactly zero has run out. With timer 1, delta 2.5 and period 1 it goes to -1.5,
  // then -0.5, then 0.5, and the frame advances by two. The pass limit ends the loop when the
  // period is zero and the timer cannot rise; time still owed is left for the next step.
  for (std::int32_t pass = 0; timer <= 0.0f && pass < kMaxTextureFramesPerStep; ++pass) {
    timer += static_cast<float>(period);
    ++frame;
  }
}

void StartTextureCrop(const res::TextureLayerBlock* layer, XorShiftRandom& generator,
                      TextureLayerState& state) {
  // A draw is taken only for random frames; otherwise the layer starts at frame 0 and the
  // generator stays put.
  state.Frame =
      res::IsFrameRandom(layer) ? RandomIntBelow(generator, res::GetCropRandomRange(layer)) : 0u;
  state.FrameTimer = static_cast<float>(res::GetFrameLength(layer));
}

void StartTextureScroll(TextureLayerState& state) {
  state.ScrollU = 0.0f;
  state.ScrollV = 0.0f;
}

void StartTexturePattern(const res::TextureLayerBlock* layer, XorShiftRandom& generator,
                         TextureLayerState& state) {
  const res::PatternTable* table = res::GetPatternTable(layer);
  state.Frame =
      res::IsFrameRandom(layer) ? RandomIntBelow(generator, res::GetPatternFrameCount(table)) : 0u;
  // Entry 0 times the first frame even when that frame was drawn at random.
  state.FrameTimer = PatternFrameTime(res::GetFrameLength(layer), GetTexturePatternEntry(table, 0));
}

void StepTextureCrop(const UpdateInfo& update, const res::TextureLayerBlock* layer,
                     TextureLayerState& state, XorShiftRandom& generator) {
  const std::uint32_t frameLength = res::GetFrameLength(layer);
  if (!res::IsFrameRandom(layer)) {
    // The index is not wrapped here; the draw side maps it onto the cells.
    AdvanceFrameCountdown(update, state.Frame, state.FrameTimer, frameLength);
    return;
  }
  const std::uint32_t range = res::GetCropRandomRange(layer);
  state.FrameTimer -= update.GetFrameDelta();
  // Each elapsed period makes its own draw, so a long step consumes several random numbers
  // although just the last frame is kept.
  for (std::int32_t pass = 0; state.FrameTimer <= 0.0f && pass < kMaxTextureFramesPerStep; ++pass) {
    state.FrameTimer += static_cast<float>(frameLength);
    state.Frame = RandomIntBelow(generator, range);
  }
}

void StepTextureScroll(const UpdateInfo& update, const res::TextureLayerBlock* layer,
                       TextureLayerState& state) {
  // The offset builds up as speed times elapsed time and is not wrapped here.
  state.ScrollU += update.GetFrameDelta() * res::GetScrollSpeedU(layer);
  state.ScrollV += update.GetFrameDelta() * res::GetScrollSpeedV(layer);
}

void StepTexturePattern(const UpdateInfo& update, const res::TextureLayerBlock* layer,
                        TextureLayerState& state, XorShiftRandom& generator) {
  const res::PatternTable* table = res::GetPatternTable(layer);
  const std::uint32_t frameLength = res::GetFrameLength(layer);
  const std::uint32_t count = res::GetPatternFrameCount(table);
  const bool random = res::IsFrameRandom(layer);
  state.FrameTimer -= update.GetFrameDelta();
  for (std::int32_t pass = 0; state.FrameTimer <= 0.0f && pass < kMaxTextureFramesPerStep; ++pass) {
    if (random) {
      state.Frame = RandomIntBelow(generator, count);
    } else {
      ++state.Frame;
      // With three entries, leaving frame 2 gives 3, which becomes 0 in a looped table and 2 in
      // one that holds.
      if (static_cast<std::int32_t>(state.Frame) >= static_cast<std::int32_t>(count)) {
        // Looped tables start again; the others hold their last entry (an
        // empty table has none, and stays at frame 0).
        state.Frame = res::IsPatternLooped(table) || count == 0 ? 0u : count - 1u;
      }
    }
    // The new frame must be chosen first, because its own entry sets how long it lasts. With a
    // timer of -1, frame length 2 and a new entry of duration 1, the timer becomes 1.
    state.FrameTimer += PatternFrameTime(
        frameLength, GetTexturePatternEntry(table, static_cast<std::int32_t>(state.Frame)));
  }
}

void StepModelTextureScroll(const res::Model* record, float& scrollU, float& scrollV) {
  // Adds a fixed step per call without the frame delta, so the scroll rate follows the number of
  // calls.
  scrollU += res::GetTextureScrollStepU(record);
  scrollV += res::GetTextureScrollStepV(record);
}

}  // namespace lm3
