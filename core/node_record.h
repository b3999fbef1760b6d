#ifndef LUMORA_CORE_NODE_RECORD_H
#define LUMORA_CORE_NODE_RECORD_H

// Every node record starts with the common header, so a record of any kind
// and its header are the same address seen through two types. The walks
// find nodes as headers and read them as the kind their NodeType names; the
// root is read as a ControlNull record whatever its NodeType holds.

#include "core/node_header.h"

namespace lm3::res {

template <typename Record>
inline const Record* AsRecord(const NodeHeader* node) {
  return reinterpret_cast<const Record*>(node);
}

template <typename Record>
inline const NodeHeader* AsNodeHeader(const Record* record) {
  return reinterpret_cast<const NodeHeader*>(record);
}

}  // namespace lm3::res

#endif  // LUMORA_CORE_NODE_RECORD_H
