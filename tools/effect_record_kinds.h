#pragma once

// The writer's own table of the record kinds: for each kind with a layout,
// its length and the members that hold offsets, taken from the writer's field
// table (effect_record_fields.h), which is written down from the record
// layouts independently of the runtime's tables, so that tests built on the
// writer check the runtime rather than restate it.

#include <cstdint>
#include <vector>

namespace lm3::tools {

enum class DataMemberEncoding {
  FloatCurve,    // u32 count, offset of 20-byte float keys
  VectorCurve,   // u32 count, offset of 56-byte vector keys
  PatternTable,  // u32 loop flag, u32 count, offset of 20-byte frames
};

struct StringMember {
  const char* name;
  std::uint32_t at;
};

struct DataMember {
  const char* name;
  std::uint32_t at;  // first byte of the member
  DataMemberEncoding encoding;
};

struct RecordKind {
  std::uint32_t nodeType;
  const char* name;
  std::uint32_t length;
  std::vector<StringMember> strings;  // besides the header's Name
  std::vector<DataMember> data;
  std::uint32_t userDataAt;  // 0 for none
};

// The fifteen kinds with a layout (ControlNull, ObjectReference, the six
// emitters, the seven fields).
const std::vector<RecordKind>& RecordKinds();
// The kind's entry; null for the kinds without a layout.
const RecordKind* FindRecordKind(std::uint32_t nodeType);

// Offset of the member's pointer word: the word after the count.
std::uint32_t PointerWordOf(const DataMember& member);
// Byte size of one element the member points at.
std::uint32_t ElementSizeOf(DataMemberEncoding encoding);

}  // namespace lm3::tools
