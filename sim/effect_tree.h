#ifndef LUMORA_SIM_EFFECT_TREE_H
#define LUMORA_SIM_EFFECT_TREE_H

// The walks over an instance's node objects that construction, the root's
// lifecycle and the per-frame entries share.

#include <cstdint>

#include "core/update_info.h"
#include "sim/effect_instance.h"

namespace lm3 {

struct NodeChild;

// The one-frame update of the root: counters cleared, the effect clock
// advanced, and while it runs the root stepped.
void UpdateEffectRoot(ControlNullObject& root, const UpdateInfo& update);
// What a pre-roll ran: the updates the header asks for (none for a count
// below 1, at most kMaxPrerollUpdates), the updates run, and whether the
// work budget stopped it before the count.
struct PrerollRun {
  std::int32_t Asked;
  std::int32_t Run;
  bool CutShort;
};
// The most Timing-table keys one update of the sized instance visits:
// every ControlNull's and emitter's generator slots times its table's keys,
// saturated.
std::int64_t CountTimingKeysPerUpdate(const ControlNullObject& root);
// Runs the header's pre-roll: updates of one frame each, none once the
// effect clock is over (an update then changes nothing), and none once the
// work of the updates run has reached workBudget. An update's work is the
// instance and primitive slots it walked, and one slot for every
// kTimingKeysPerSlotUpdate keys its Timing generators may sweep. The work
// counts what ran, not how long it took, so a pre-roll ends at the same
// update on every machine.
PrerollRun PrerollEffectRoot(ControlNullObject& root, std::uint64_t workBudget);

// Node initialisation: rings and counters to 0, the effect state set, every
// child initialised and then the node's generator seeded. False only when an
// emitter's depth list could not be allocated at the first start.
bool InitializeNodeObjects(ControlNullObject& node, const NodeInitContext& context);
bool InitializeObjectReferenceObject(ObjectReferenceObject& reference,
                                     const NodeInitContext& context);
void InitializeRootInstances(ControlNullObject& root, std::int32_t first, std::int32_t end);
void CreateRootInstances(ControlNullObject& root, std::int32_t first, std::int32_t end,
                         InstanceState* parent);

// Per frame.
void UpdateChildNodes(ControlNullObject& node, const UpdateInfo& update);
void UpdateControlNullNode(ControlNullObject& node, const UpdateInfo& update);
// The referenced children updated; a disabled reference then hides them.
void UpdateObjectReferenceNode(ObjectReferenceObject& reference, const UpdateInfo& update);
// Hiding keeps a subtree simulating but leaves it nothing to fill or draw
// this frame: every emitter's live counters become 0 and every ControlNull
// node's live list is emptied, references below included.
void HideReferencedEmitters(ObjectReferenceObject& reference);
void HideNodeSubtree(ControlNullObject& node);
bool AreAllChildrenExpired(const ControlNullObject& node);
// Whether every referenced ControlNull and emitter child has finished; true
// for a reference whose effect was not found.
bool TestNodeFlags(const ObjectReferenceObject& reference);

// What the initialisation, update and finished walks do with one child of a
// root, ControlNull or reference object, by its kind; kinds without an
// object are skipped (initialised, and finished, as far as a walk asks).
bool InitializeChildNode(const NodeChild& child, const NodeInitContext& context);
void UpdateChildNode(const NodeChild& child, const UpdateInfo& update);
bool IsChildNodeFinished(const NodeChild& child);

// The per-node counters hold each emitter's primitive and slot capacities.
void CountNodeCapacities(ControlNullObject& node);

// Destroys the children and frees the node's arrays; a second call does
// nothing.
void DestroyNodeObject(ControlNullObject& node);
void DestroyObjectReferenceObject(ObjectReferenceObject& reference);

}  // namespace lm3

#endif  // LUMORA_SIM_EFFECT_TREE_H
