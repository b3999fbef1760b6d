/*
 * Gives the children of a node a generator for a new parent instance, choosing the routine by the
 * child's kind. A reference is replaced by the children of the effect it refers to, which pass
 * through the same choice. Kinds that are not handled get nothing.
 */
#include "sim/child_generator_ring.h"

#include "sim/emitter_nodes.h"
#include "sim/node_children.h"

namespace lm3 {

namespace {

void AddGeneratorToChild(const NodeChild& child, InstanceState* parent) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    AddControlNullGenerator(*static_cast<ControlNullObject*>(child.Object), parent);
  } else if (IsEmitterKind(child.Kind)) {
    AddEmitterNodeGenerator(child.Kind, child.Object, parent);
  } else if (child.Kind == NodeTypeConst_ObjectReference) {
    AddObjectReferenceGenerators(*static_cast<ObjectReferenceObject*>(child.Object), parent);
  }
}

}  // namespace

void AddChildGenerators(ControlNullObject& node, InstanceState* parent) {
  ForEachControlNullChild(node,
                          [parent](const NodeChild& child) { AddGeneratorToChild(child, parent); });
}

void AddControlNullGenerator(ControlNullObject& child, InstanceState* parent) {
  if (child.GeneratorRecords == nullptr || child.SlotCapacity <= 0) {
    return;
  }
  const std::int32_t slot = child.GeneratorRingPosition;
  auto& generator = static_cast<ControlNullGenerator*>(child.GeneratorRecords)[slot];
  child.Finished = 0;
  // Must be tested before TakeGeneratorSlot raises the count. With a capacity of 3, the third
  // parent sees a count of 2 and resets its record; the fourth sees 3 and reuses slot 0 as it
  // stands.
  if (child.ActiveGeneratorCount != child.SlotCapacity) {
    ConstructGeneratorRecord(generator);
  }
  InitializeChildGenerator(generator, child.Record, child.Random);
  // Kept in an array parallel to the generator records, so both must use the same slot index.
  child.ParentPointers[slot] = parent;
  TakeGeneratorSlot(child.GeneratorRingPosition, child.ActiveGeneratorCount, child.SlotCapacity);
}

void AddObjectReferenceGenerators(ObjectReferenceObject& reference, InstanceState* parent) {
  ForEachReferencedChild(reference,
                         [parent](const NodeChild& child) { AddGeneratorToChild(child, parent); });
}

}  // namespace lm3
