/*
 * Looks up one pattern frame in place; the fallback is a static object, while a frame's reference
 * lasts only as long as the table.
 */
#include "core/texture_pattern_entry.h"

namespace lm3 {

const TexturePatternEntry& GetTexturePatternEntry(const res::PatternTable* table,
                                                  std::int32_t index) {
  static const TexturePatternEntry kDefaultEntry = {1, 0.0f, 0.0f, 1.0f, 1.0f};
  if (index < 0 || static_cast<std::uint32_t>(index) >= res::GetPatternFrameCount(table)) {
    return kDefaultEntry;
  }
  return res::GetPatternFrames<TexturePatternEntry>(table)[index];
}

}  // namespace lm3
