/*
 * Bakes a particle's alpha and its texture cell into two small tables, choosing the writer by the
 * record's alpha or animation type. Alpha texels are independent of one another. Animated cells
 * come from a clock that moves one frame per texel, so each depends on the texels before it and
 * the loops must run upwards from 0.
 */
#include "render/mass_particle_lookups.h"

#include "core/curve.h"
#include "core/float_conversion.h"
#include "core/scalar_math.h"
#include "core/texture_pattern_entry.h"
#include "core/update_info.h"
#include "render/lookup_textures.h"
#include "render/pattern_divisions.h"
#include "sim/texture_layer_animation.h"

namespace lm3 {

namespace {

void WriteAlpha(std::uint8_t* texel, float alpha) {
  PackTexelColor(kTexelFormatA8, texel, Vector4(0.0f, 0.0f, 0.0f, ClampFloat(alpha, 0.0f, 1.0f)));
}

// Nothing is clamped here, unlike alpha: only the low 8 bits stay, so 2.0 becomes 510 and is
// stored as 254.
void WriteCell(std::uint8_t* texel, float u, float v, float width, float height) {
  PackTexelColor(kTexelFormatA8R8G8B8, texel, Vector4(u, v, width, height));
}

// A countdown period in frames: a length of 0 would never bring the timer
// above 0, so it counts as one frame.
std::uint32_t FramePeriod(std::uint32_t frameLength) { return frameLength == 0 ? 1u : frameLength; }

// Multiplies in 64 bits so that a long duration times the frame length does not overflow 32. A
// duration of 3 at frame length 2 lasts 6 frames. The result is at least 1, which lets the inner
// loop of WritePatternCells end.
float EntryFrames(const TexturePatternEntry& entry, std::uint32_t frameLength) {
  const std::int64_t frames = static_cast<std::int64_t>(entry.duration) * frameLength;
  return frames > 0 ? static_cast<float>(frames) : 1.0f;
}

void WriteCropCells(const res::MassParticle* record, std::uint8_t* texels) {
  const PatternDivision& division = LookUpPatternDivision(res::GetPatternDivision(record));
  const std::uint32_t period = FramePeriod(res::GetFrameLength(record));
  const UpdateInfo oneFrame;
  std::uint32_t frame = 0;
  float timer = static_cast<float>(period);
  for (std::int32_t k = 0; k < kMassParticleLookupTexels; ++k) {
    AdvanceFrameCountdown(oneFrame, frame, timer, period);
    // The mask wraps the frame number round the cells only when CellCount is a power of two: with
    // 4 cells, frame 5 shows cell 1.
    const std::uint32_t cell = frame & (division.CellCount - 1u);
    float u = 0.0f;
    float v = 0.0f;
    GetPatternCellOrigin(division, cell, u, v);
    WriteCell(texels + 4 * k, u, v, division.CellWidth, division.CellHeight);
  }
}

void WritePatternCells(const res::MassParticle* record, std::uint8_t* texels) {
  const res::PatternTable* table = res::GetPatternTable(record);
  const auto count = static_cast<std::int32_t>(res::GetPatternFrameCount(table));
  const bool looped = res::IsPatternLooped(table);
  const std::uint32_t frameLength = res::GetFrameLength(record);
  std::int32_t entry = 0;
  float remaining = EntryFrames(GetTexturePatternEntry(table, entry), frameLength);
  for (std::int32_t k = 0; k < kMassParticleLookupTexels; ++k) {
    // Counts the frame before the texel is written, as WriteCropCells does. Entries of 2 and 1
    // frames at frame length 1 give the texels entries 0, 1, 0, 0, 1 when looped and 0, 1, 1, 1, 1
    // when not.
    remaining -= 1.0f;
    while (remaining <= 0.0f) {
      ++entry;
      // Looped tables start again; the others hold their last entry (an
      // empty table shows the default entry throughout).
      if (entry >= count) entry = looped || count == 0 ? 0 : count - 1;
      remaining += EntryFrames(GetTexturePatternEntry(table, entry), frameLength);
    }
    const TexturePatternEntry& shown = GetTexturePatternEntry(table, entry);
    WriteCell(texels + 4 * k, shown.u, shown.v, shown.width, shown.height);
  }
}

}  // namespace

void WriteAlphaLookupTexels(const res::MassParticle* record, std::uint8_t* texels) {
  switch (res::GetAlphaType(record)) {
    case BlendAlphaTypeConst_Constant:
      for (std::int32_t i = 0; i < kMassParticleLookupTexels; ++i)
        WriteAlpha(texels + i, res::GetAlpha(record));
      break;
    case BlendAlphaTypeConst_Curve:
      for (std::int32_t i = 0; i < kMassParticleLookupTexels; ++i) {
        // Divides by 256, so the last texel samples 255 / 256, about 0.996, and the curve at
        // exactly 1 is not read.
        const float ratio = IntToFloat(i) / IntToFloat(kMassParticleLookupTexels);
        WriteAlpha(texels + i, EvaluateFloatCurveAt(res::GetAlphaCurve(record), ratio));
      }
      break;
    default:
      break;
  }
}

// The buffer must hold 1024 bytes, 4 for each of 256 texels. For the types that write nothing it
// keeps what it held.
void WritePatternLookupTexels(const res::MassParticle* record, std::uint8_t* texels) {
  switch (res::GetAnimationType(record)) {
    case TextureAnimationTypeConst_Nothing:
      for (std::int32_t k = 0; k < kMassParticleLookupTexels; ++k)
        WriteCell(texels + 4 * k, 0.0f, 0.0f, 1.0f, 1.0f);
      break;
    case TextureAnimationTypeConst_Crop:
      WriteCropCells(record, texels);
      break;
    case TextureAnimationTypeConst_Pattern:
      WritePatternCells(record, texels);
      break;
    default:
      break;
  }
}

}  // namespace lm3
