// An ObjectReference node plays another effect file inside this one: the
// referenced root's ControlNull and emitter children run as if they were
// children of the reference. A disabled reference keeps them running, so
// that they generate, expire and finish exactly as when it is enabled, but
// hides them after each update: nothing of it is filled or drawn.

#include "core/node_header.h"
#include "sim/effect_tree.h"
#include "sim/emitter_nodes.h"
#include "sim/node_children.h"

namespace lm3 {

namespace {

const res::NodeHeader* AsNode(const res::ObjectReference* record) {
  return reinterpret_cast<const res::NodeHeader*>(record);
}

void HideChild(const NodeChild& child) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    HideNodeSubtree(*static_cast<ControlNullObject*>(child.Object));
  } else if (IsEmitterKind(child.Kind)) {
    ClearNodeLiveCounters(child.Kind, child.Object);
  } else if (child.Kind == NodeTypeConst_ObjectReference) {
    HideReferencedEmitters(*static_cast<ObjectReferenceObject*>(child.Object));
  }
}

}  // namespace

bool InitializeObjectReferenceObject(ObjectReferenceObject& reference,
                                     const NodeInitContext& context) {
  reference.State = context.State;
  bool ok = true;
  ForEachReferencedChild(reference, [&](const NodeChild& child) {
    ok = ok && InitializeChildNode(child, context);
  });
  return ok;
}

void UpdateObjectReferenceNode(ObjectReferenceObject& reference, const UpdateInfo& update) {
  ForEachReferencedChild(reference,
                         [&](const NodeChild& child) { UpdateChildNode(child, update); });
  if (!res::IsEnabled(AsNode(reference.Record))) {
    HideReferencedEmitters(reference);
  }
}

void HideReferencedEmitters(ObjectReferenceObject& reference) {
  ForEachReferencedChild(reference, HideChild);
}

void HideNodeSubtree(ControlNullObject& node) {
  ForEachControlNullChild(node, HideChild);
  node.LiveListLength = 0;
}

bool TestNodeFlags(const ObjectReferenceObject& reference) {
  bool finished = true;
  ForEachReferencedChild(reference, [&](const NodeChild& child) {
    finished = finished && IsChildNodeFinished(child);
  });
  return finished;
}

}  // namespace lm3
