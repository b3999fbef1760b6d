/*
 * Turns a node type known only at run time into the address of its kind's static layout.
 */
#include "core/record_layout.h"

#include "core/record_kinds.h"

namespace lm3::res {

const RecordLayout* FindRecordLayout(std::uint32_t nodeType) {
  return VisitRecordKind(
      nodeType, [](auto kind) -> const RecordLayout* { return &decltype(kind)::kLayout; },
      []() -> const RecordLayout* { return nullptr; });
}

}  // namespace lm3::res
