// The relocation routines of the ControlNull and ObjectReference records.

#include "core/control_record_layouts.h"
#include "core/node_relocation.h"

namespace lm3::res {

std::uint32_t RelocateControlNullRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<ControlNullKind>(record, stringBase, dataBase);
}

std::uint32_t RelocateObjectReferenceRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<ObjectReferenceKind>(record, stringBase, dataBase);
}

}  // namespace lm3::res
