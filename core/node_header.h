#pragma once

// The common header of every node record (`lm3::res::NodeHeader`) and the
// tree it spans. A record is addressed by its first byte; after relocation
// its children are found only through its child table.

#include <cstdint>

#include "core/enumerations.h"

namespace lm3::res {

struct NodeHeader;

// Offsets of the header's fields, shared by every record kind.
constexpr std::uint32_t kNodeTypeAt = 0x00;
constexpr std::uint32_t kRecordSizeAt = 0x04;
constexpr std::uint32_t kChildCountAt = 0x08;
constexpr std::uint32_t kNodeFlagsAt = 0x0c;
constexpr std::uint32_t kChildListCountAt = 0x10;
constexpr std::uint32_t kChildListTableAt = 0x14;
constexpr std::uint32_t kNodeNameAt = 0x18;
constexpr std::uint32_t kEnabledAt = 0x2c;
constexpr std::uint32_t kFieldActiveAt = 0x2d;

NodeTypeConst GetNodeType(const NodeHeader* record);
std::uint32_t GetRecordSize(const NodeHeader* record);
std::uint32_t GetChildCount(const NodeHeader* record);
std::uint8_t GetNodeFlags(const NodeHeader* record);
std::uint32_t GetChildListCount(const NodeHeader* record);
// Child i, in file order; the caller passes i below GetChildListCount.
const NodeHeader* GetChild(const NodeHeader* record, std::uint32_t i);
// Null when the file stored none.
const char16_t* GetName(const NodeHeader* record);
bool IsEnabled(const NodeHeader* record);
bool IsFieldActive(const NodeHeader* record);

}  // namespace lm3::res
