#ifndef LUMORA_CORE_NODE_RELOCATION_H
#define LUMORA_CORE_NODE_RELOCATION_H

// Relocation of the node tree: each record's stored offsets become pointers
// and every child table is filled with the addresses of its children. These
// routines write without checking anything; they run only on a file that
// `ValidateEffectBinary` accepted, which guarantees that every word they
// touch lies inside the file and that no write lands on a word read later.

#include <cstdint>

#include "core/node_header.h"
#include "core/record_field.h"
#include "core/record_kinds.h"
#include "core/relocated_pointer.h"
#include "core/user_data.h"

namespace lm3::res {

// Relocates the subtrees of the record's direct children, each by its kind,
// fills the child table and returns the summed length of those subtrees. A
// child of a kind without a layout is left untouched and counts as length 0.
std::uint32_t RelocateNode(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);

// Relocates one record of the kind and its subtree; returns the subtree's
// length in bytes (`RecordSize` plus the children's subtrees). Inlined into
// the children's walk, so that a leaf record costs no call.
template <typename Kind>
[[gnu::always_inline]] inline std::uint32_t RelocateRecordOfKind(NodeHeader* record, std::uint32_t stringBase,
                                                                 std::uint32_t dataBase) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(record);
  RelocateOffsetSlot(bytes + kNodeNameAt, stringBase);
  if constexpr (Kind::kLayout.userData != 0) {
    RelocateUserDataArray(reinterpret_cast<UserDataArray*>(bytes + Kind::kLayout.userData), dataBase, stringBase);
  }
  ForEachStringWord<Kind>([&](std::uint16_t at) { RelocateOffsetSlot(bytes + at, stringBase); });
  ForEachDataWord<Kind>([&](const DataPointerWord& pointer) { RelocateOffsetSlot(bytes + pointer.offset, dataBase); });
  RelocateOffsetSlot(bytes + kChildListTableAt, dataBase);
  const std::uint32_t length = LoadU32(bytes, kRecordSizeAt);
  // Most records are leaves, whose subtree is the record alone.
  if (LoadU32(bytes, kChildCountAt) == 0) return length;
  return length + RelocateNode(record, stringBase, dataBase);
}

// One routine per kind with a layout: the record's own pointer words, then
// its subtree; each returns the subtree's length.
std::uint32_t RelocateControlNullRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateObjectReferenceRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateQuadRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateParticleRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateSimpleParticleRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateMassParticleRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateModelRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateStripeRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateFieldGravityRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateFieldWindRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateFieldVortexRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateFieldRadialpowerRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateFieldDecelerationRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateFieldCollisionRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);
std::uint32_t RelocateFieldGoalRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);

}  // namespace lm3::res

#endif  // LUMORA_CORE_NODE_RELOCATION_H
