// The relocation routines of the seven field records.

#include "core/field_record_layouts.h"
#include "core/node_relocation.h"

namespace lm3::res {

// NodeHeader* does not say which kind the record is, so the caller must pick the routine that
// matches the node type, here 9. The tag type selects the template instance, and with it the
// layout that is relocated.
std::uint32_t RelocateFieldGravityRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<FieldGravityKind>(record, stringBase, dataBase);
}

std::uint32_t RelocateFieldWindRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<FieldWindKind>(record, stringBase, dataBase);
}

std::uint32_t RelocateFieldVortexRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<FieldVortexKind>(record, stringBase, dataBase);
}

// For node type 12; the three parameters and the u32 result pass through unchanged, as in the
// other field routines.
std::uint32_t RelocateFieldRadialpowerRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<FieldRadialpowerKind>(record, stringBase, dataBase);
}

std::uint32_t RelocateFieldDecelerationRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<FieldDecelerationKind>(record, stringBase, dataBase);
}

std::uint32_t RelocateFieldCollisionRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<FieldCollisionKind>(record, stringBase, dataBase);
}

// For node type 15, the last field kind before FieldXXX closes the family at 16.
std::uint32_t RelocateFieldGoalRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<FieldGoalKind>(record, stringBase, dataBase);
}

}  // namespace lm3::res
