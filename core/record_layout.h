#ifndef LUMORA_CORE_RECORD_LAYOUT_H
#define LUMORA_CORE_RECORD_LAYOUT_H

// What the loader knows of each record kind: how many bytes the runtime reads
// of it (the least `RecordSize` a record of the kind may have) and which of
// its words hold offsets that relocation turns into pointers. The layouts
// themselves are in the per-family *_record_layouts.h headers, and the kinds
// that have one in record_kinds.h.

#include <cstdint>

namespace lm3::res {

// A data-section pointer word. The element count lies in the word just before
// it (a curve's key count, a pattern table's frame count).
struct DataPointerWord {
  std::uint16_t offset;
  std::uint16_t elementSize;
};

struct RecordLayout {
  std::uint32_t length;
  // String references besides the header's `Name`.
  const std::uint16_t* strings;
  std::uint32_t stringCount;
  // Data-section pointers besides the header's child table.
  const DataPointerWord* data;
  std::uint32_t dataCount;
  // Offset of the record's user-data array; 0 for a kind without one.
  std::uint32_t userData;
};

// The layout of a record kind; null for the kinds without one (1, 8, 16, 18
// and above), which relocation leaves untouched.
const RecordLayout* FindRecordLayout(std::uint32_t nodeType);

// Where an emitter record (kinds 2 to 7) keeps its `EmitterType`, which is
// its NodeType - 2.
constexpr std::uint32_t kEmitterTypeAt = 0x38;

}  // namespace lm3::res

#endif  // LUMORA_CORE_RECORD_LAYOUT_H
