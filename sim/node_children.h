#ifndef LUMORA_SIM_NODE_CHILDREN_H
#define LUMORA_SIM_NODE_CHILDREN_H

// The children a walk over a node visits: the first 64 children of a root or
// ControlNull record, or the referenced root's children of an
// ObjectReference, each with its record, its kind and its object in the
// owner's child-object block.

#include <algorithm>
#include <cstdint>

#include "core/enumerations.h"
#include "core/node_header.h"
#include "sim/effect_instance.h"

namespace lm3 {

struct NodeChild {
  const res::NodeHeader* Record;
  NodeTypeConst Kind;
  // Null for kinds without an object.
  void* Object;
};

inline bool IsEmitterKind(NodeTypeConst kind) {
  return kind >= NodeTypeConst_EmitterQuad && kind <= NodeTypeConst_EmitterStripe;
}
inline bool IsFieldKind(NodeTypeConst kind) {
  return kind >= NodeTypeConst_FieldGravity && kind <= NodeTypeConst_FieldGoal;
}
inline bool TakesObject(NodeTypeConst kind) {
  return kind == NodeTypeConst_ControlNull || IsEmitterKind(kind) ||
         kind == NodeTypeConst_ObjectReference;
}
// The kinds a reference takes from the referenced root: references inside a
// reference are not followed at its top level.
inline bool TakesReferencedObject(NodeTypeConst kind) {
  return kind == NodeTypeConst_ControlNull || IsEmitterKind(kind);
}

inline std::uint32_t WalkedChildCount(const res::NodeHeader* record) {
  return std::min(GetChildCount(record), std::min(GetChildListCount(record), kMaxChildObjects));
}

inline const res::NodeHeader* AsNode(const res::ControlNull* record) {
  return reinterpret_cast<const res::NodeHeader*>(record);
}

// Calls visit(child) for each walked child of a root or ControlNull object,
// in child order; children of kinds without an object (fields, placeholder
// kinds) come with a null object. Without a child-object block nothing is
// visited.
template <typename Visit>
void ForEachControlNullChild(const ControlNullObject& node, Visit&& visit) {
  if (node.ChildBlock == nullptr || node.Record == nullptr) {
    return;
  }
  const res::NodeHeader* record = AsNode(node.Record);
  const std::uint32_t n = WalkedChildCount(record);
  for (std::uint32_t i = 0; i < n; ++i) {
    const res::NodeHeader* child = GetChild(record, i);
    const NodeTypeConst kind = GetNodeType(child);
    void* object = TakesObject(kind) ? node.ChildBlock + node.ChildOffsets[i] : nullptr;
    visit(NodeChild{child, kind, object});
  }
}

// The referenced root's ControlNull and emitter children of a reference;
// nothing when the referenced effect was not found.
template <typename Visit>
void ForEachReferencedChild(const ObjectReferenceObject& reference, Visit&& visit) {
  if (reference.ChildBlock == nullptr || reference.ReferencedRoot == nullptr) {
    return;
  }
  for (std::uint32_t i = 0; i < reference.ChildCount; ++i) {
    const res::NodeHeader* child = GetChild(reference.ReferencedRoot, i);
    const NodeTypeConst kind = GetNodeType(child);
    if (TakesReferencedObject(kind)) {
      visit(NodeChild{child, kind, reference.ChildBlock + reference.ChildOffsets[i]});
    }
  }
}

// Calls visit(child) for every ControlNull and emitter below the node (the
// nodes with generators), in tree order: depth-first, a ControlNull before
// its children, children in record order, referenced effects included.
template <typename Visit>
void ForEachGeneratingNode(const ControlNullObject& node, Visit&& visit);

template <typename Visit>
void ForEachGeneratingNodeOfChild(const NodeChild& child, Visit&& visit) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    visit(child);
    ForEachGeneratingNode(*static_cast<const ControlNullObject*>(child.Object), visit);
  } else if (IsEmitterKind(child.Kind)) {
    visit(child);
  } else if (child.Kind == NodeTypeConst_ObjectReference) {
    ForEachReferencedChild(
        *static_cast<const ObjectReferenceObject*>(child.Object),
        [&](const NodeChild& inner) { ForEachGeneratingNodeOfChild(inner, visit); });
  }
}

template <typename Visit>
void ForEachGeneratingNode(const ControlNullObject& node, Visit&& visit) {
  ForEachControlNullChild(
      node, [&](const NodeChild& child) { ForEachGeneratingNodeOfChild(child, visit); });
}

// Calls visit(child) for every emitter at or below the node, in tree order:
// depth-first, children in record order, referenced effects included.
template <typename Visit>
void ForEachEmitter(const ControlNullObject& node, Visit&& visit) {
  ForEachGeneratingNode(node, [&](const NodeChild& child) {
    if (IsEmitterKind(child.Kind)) {
      visit(child);
    }
  });
}

}  // namespace lm3

#endif  // LUMORA_SIM_NODE_CHILDREN_H
