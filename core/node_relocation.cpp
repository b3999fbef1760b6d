/*
 * Walks children stored back to back after their parent, recursing through RelocateRecordOfKind,
 * whose returned subtree length leads to the next sibling.
 */
#include "core/node_relocation.h"

#include <cstring>

namespace lm3::res {

std::uint32_t RelocateNode(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(record);
  const std::uint32_t childCount = LoadU32(bytes, kChildCountAt);
  // The table word must already be relocated; RelocateRecordOfKind does so before calling here.
  auto* table = ReadRelocatedPointerForUpdate<std::uint8_t>(bytes + kChildListTableAt);
  std::uint8_t* child = bytes + LoadU32(bytes, kRecordSizeAt);
  std::uint32_t total = 0;
  for (std::uint32_t i = 0; i != childCount; ++i) {
    auto* childRecord = reinterpret_cast<NodeHeader*>(child);
    const std::uint32_t length = VisitRecordKind(
        LoadU32(child, kNodeTypeAt),
        [&](auto kind) { return RelocateRecordOfKind<decltype(kind)>(childRecord, stringBase, dataBase); },
        [] { return 0u; });
    const std::uint32_t address = AddressOf(child);
    std::memcpy(table + 4 * i, &address, sizeof address);
    total += length;
    // With a record size of 0x44 and a first subtree of 0x100 bytes, the second child starts at
    // 0x144.
    child += length;
  }
  return total;
}

}  // namespace lm3::res
