#ifndef LUMORA_CORE_OBJECT_REFERENCE_RECORD_H
#define LUMORA_CORE_OBJECT_REFERENCE_RECORD_H

// The ObjectReference record (NodeType 17): stands for another effect
// solution, whose root's children become the node's children when an
// instance is built. Its header's Enabled flag decides whether the referenced
// emitters keep their live counters after each update.

#include <cstdint>

#include "core/record_encodings.h"

namespace lm3::res {

struct ObjectReference;

// Ends with ReferenceName.
constexpr std::uint32_t kObjectReferenceRecordLength = 0x44;

inline const char16_t* GetReferenceAuxName(const ObjectReference* r) {
  return ReadStringReference(r, 0x3c);
}
// Name of the referenced solution in the solution registry.
inline const char16_t* GetReferenceName(const ObjectReference* r) {
  return ReadStringReference(r, 0x40);
}

}  // namespace lm3::res

#endif  // LUMORA_CORE_OBJECT_REFERENCE_RECORD_H
