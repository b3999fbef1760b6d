#ifndef LUMORA_CORE_TEXTURE_PATTERN_ENTRY_H
#define LUMORA_CORE_TEXTURE_PATTERN_ENTRY_H

#include <cstdint>

#include "core/record_encodings.h"

namespace lm3 {

// One frame of a texture layer's pattern table, read in place: its duration
// in frame-length units and its texture rectangle.
struct TexturePatternEntry {
  std::int32_t duration;
  float u;
  float v;
  float width;
  float height;
};

static_assert(sizeof(TexturePatternEntry) == 20, "effect-file pattern frame layout");

// Entry index of the table; an index below 0 or not below the frame count
// (any index of an empty table) gives the shared default entry
// {1, 0, 0, 1, 1}.
const TexturePatternEntry& GetTexturePatternEntry(const res::PatternTable* table,
                                                  std::int32_t index);

}  // namespace lm3

#endif  // LUMORA_CORE_TEXTURE_PATTERN_ENTRY_H
