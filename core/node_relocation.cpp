#include "core/node_relocation.h"

#include <cstring>

#include "core/record_field.h"
#include "core/relocated_pointer.h"
#include "core/user_data.h"

namespace lm3::res {

std::uint32_t RelocateRecord(NodeHeader* record, const RecordLayout& layout, std::uint32_t stringBase,
                             std::uint32_t dataBase) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(record);
  RelocateOffsetSlot(bytes + kNodeNameAt, stringBase);
  if (layout.userData != 0) {
    RelocateUserDataArray(reinterpret_cast<UserDataArray*>(bytes + layout.userData), dataBase, stringBase);
  }
  for (std::uint32_t i = 0; i < layout.stringCount; ++i) {
    RelocateOffsetSlot(bytes + layout.strings[i], stringBase);
  }
  for (std::uint32_t i = 0; i < layout.dataCount; ++i) {
    RelocateOffsetSlot(bytes + layout.data[i].offset, dataBase);
  }
  RelocateOffsetSlot(bytes + kChildListTableAt, dataBase);
  return LoadU32(bytes, kRecordSizeAt) + RelocateNode(record, stringBase, dataBase);
}

std::uint32_t RelocateNode(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(record);
  const std::uint32_t childCount = LoadU32(bytes, kChildCountAt);
  if (childCount == 0) return 0;
  auto* table = ReadRelocatedPointerForUpdate<std::uint8_t>(bytes + kChildListTableAt);
  std::uint8_t* child = bytes + LoadU32(bytes, kRecordSizeAt);
  std::uint32_t total = 0;
  for (std::uint32_t i = 0; i != childCount; ++i) {
    std::uint32_t length = 0;
    if (const RecordLayout* layout = FindRecordLayout(LoadU32(child, kNodeTypeAt))) {
      length = RelocateRecord(reinterpret_cast<NodeHeader*>(child), *layout, stringBase, dataBase);
    }
    const std::uint32_t address = AddressOf(child);
    std::memcpy(table + 4 * i, &address, sizeof address);
    total += length;
    child += length;
  }
  return total;
}

}  // namespace lm3::res
