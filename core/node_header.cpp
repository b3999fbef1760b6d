/*
 * Reads header fields by byte offset from the record's first byte. Scalars come straight from the
 * file image, but the name and the children are reached through words that hold addresses only
 * after relocation, so GetName and GetChild need a relocated record.
 */
#include "core/node_header.h"

#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/relocated_pointer.h"

namespace lm3::res {

NodeTypeConst GetNodeType(const NodeHeader* record) {
  return static_cast<NodeTypeConst>(LoadU32(record, kNodeTypeAt));
}

std::uint32_t GetRecordSize(const NodeHeader* record) { return LoadU32(record, kRecordSizeAt); }
std::uint32_t GetChildCount(const NodeHeader* record) { return LoadU32(record, kChildCountAt); }
std::uint8_t GetNodeFlags(const NodeHeader* record) { return LoadU8(record, kNodeFlagsAt); }
std::uint32_t GetChildListCount(const NodeHeader* record) { return LoadU32(record, kChildListCountAt); }

const NodeHeader* GetChild(const NodeHeader* record, std::uint32_t i) {
  const auto* table = ReadRelocatedPointer<std::uint8_t>(MemberAt<std::uint8_t>(record, kChildListTableAt));
  // Table entries are four bytes wide, so child 3 is read at table + 12; i is not checked here.
  return ReadRelocatedPointer<NodeHeader>(table + 4 * i);
}

const char16_t* GetName(const NodeHeader* record) { return ReadStringReference(record, kNodeNameAt); }
bool IsEnabled(const NodeHeader* record) { return LoadFlag(record, kEnabledAt); }
bool IsFieldActive(const NodeHeader* record) { return LoadFlag(record, kFieldActiveAt); }

}  // namespace lm3::res
