// The relocation routines of the six emitter records.

#include "core/emitter_record_layouts.h"
#include "core/node_relocation.h"

namespace lm3::res {

// The record arrives as a plain NodeHeader, so its kind comes only from the template argument, and
// the caller must pick the routine that matches the record.
std::uint32_t RelocateQuadRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<QuadKind>(record, stringBase, dataBase);
}

std::uint32_t RelocateParticleRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<ParticleKind>(record, stringBase, dataBase);
}

std::uint32_t RelocateSimpleParticleRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<SimpleParticleKind>(record, stringBase, dataBase);
}

// The mass particle layout keeps its user data at 0x50 rather than 0x54 and lists only two data
// pointers.
std::uint32_t RelocateMassParticleRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<MassParticleKind>(record, stringBase, dataBase);
}

std::uint32_t RelocateModelRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<ModelKind>(record, stringBase, dataBase);
}

// Stripe words sit lower than quad words, TimingTable at 0xa0 instead of 0xa4, so the two need
// separate layouts.
std::uint32_t RelocateStripeRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecordOfKind<StripeKind>(record, stringBase, dataBase);
}

}  // namespace lm3::res
