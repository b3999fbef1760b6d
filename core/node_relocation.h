#pragma once

// Relocation of the node tree: each record's stored offsets become pointers
// and every child table is filled with the addresses of its children. These
// routines write without checking anything; they run only on a file that
// `ValidateEffectBinary` accepted, which guarantees that every word they
// touch lies inside the file and that no write lands on a word read later.

#include <cstdint>

#include "core/node_header.h"
#include "core/record_layout.h"

namespace lm3::res {

// Relocates one record of the given layout and its subtree; returns the
// subtree's length in bytes (`RecordSize` plus the children's subtrees).
std::uint32_t RelocateRecord(NodeHeader* record, const RecordLayout& layout, std::uint32_t stringBase,
                             std::uint32_t dataBase);

// Relocates the subtrees of the record's direct children, each by its kind,
// fills the child table and returns the summed length of those subtrees. A
// child of a kind without a layout is left untouched and counts as length 0.
std::uint32_t RelocateNode(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase);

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
