// The effect root's lifecycle: start and restart, the per-frame update under
// the effect clock, the initialisation walk and the per-frame dispatch to the
// child nodes, and the finished tests.

#include <algorithm>
#include <new>

#include "core/capacity_estimation.h"
#include "core/effect_factory.h"
#include "core/effect_file.h"
#include "core/node_matrix.h"
#include "core/node_random_seeding.h"
#include "core/render_services.h"
#include "core/runtime_globals.h"
#include "sim/child_generator_ring.h"
#include "sim/effect_tree.h"
#include "sim/emitter_nodes.h"
#include "sim/generation_timing.h"
#include "sim/instance_initial_values.h"
#include "sim/instance_records.h"
#include "sim/instance_ring.h"
#include "sim/instance_transform_animation.h"
#include "sim/node_children.h"
#include "sim/transform_channels.h"

namespace lm3 {

namespace {

// The cast holds only for a root object. A ControlNull object keeps InstanceState elements behind
// the same void pointer, so indexing through this on one would step by the wrong element size.
EffectState* EffectStates(ControlNullObject& root) {
  return static_cast<EffectState*>(root.InstanceStates);
}

RootInstanceRecord* RootInstanceRecords(ControlNullObject& root) {
  return static_cast<RootInstanceRecord*>(root.InstanceRecords);
}

// The root's generator policy keeps no state and never ends.
bool IsRootGeneratorFinished(const ControlNullObject& /*root*/, std::int32_t /*slot*/) {
  return false;
}

// The generator loop answers first: IsRootGeneratorFinished is false for every slot, so a root
// with one slot gets false here whatever its expiration type. The host learns of an effect's end
// from IsEffectFinished, which asks the clock and the children and does not read Finished.
bool IsRootFinished(const ControlNullObject& root) {
  const ExpirationTypeConst expiration = res::GetExpirationType(root.Record);
  if (expiration != ExpirationTypeConst_Life && expiration != ExpirationTypeConst_AllChildExpired) {
    return false;
  }
  for (std::int32_t slot = 0; slot < root.SlotCapacity; ++slot) {
    if (!IsRootGeneratorFinished(root, slot)) {
      return false;
    }
  }
  if (expiration == ExpirationTypeConst_Life) {
    return root.LiveListLength == 0;
  }
  return AreAllChildrenExpired(root);
}

// A root instance reads its curves at time 0.
InstanceSlot RootSlotAt(ControlNullObject& root, std::int32_t slot) {
  RootInstanceRecord& record = RootInstanceRecords(root)[slot];
  return InstanceSlot{record.Channels, EffectStates(root)[slot].Instance,
                      GetRootInstanceCurveTime(record)};
}

// The root's generator policy yields no instance.
std::int32_t GetRootGenerateCount(const ControlNullObject& /*root*/, std::int32_t /*slot*/) {
  return 0;
}

// The effect root has no generator of its own and its policy yields
// nothing, so its instance ring stays empty and the instance steps below
// find no instance to visit; they are the ControlNull node's steps.
void GenerateRootInstances(ControlNullObject& root, const UpdateInfo& update) {
  GenerateNodeInstances(
      root, update, [&root](std::int32_t slot) { return GetRootGenerateCount(root, slot); },
      [&root](std::int32_t first, std::int32_t end, InstanceState* parent) {
        CreateRootInstances(root, first, end, parent);
      },
      [&root](std::int32_t first, std::int32_t end) { InitializeRootInstances(root, first, end); });
}

// A root instance lives while its parent does: it never expires and is
// never fresh, so it is animated in every frame it is listed.
bool UpdateRootInstance(ControlNullObject& root, const UpdateInfo& update, std::int32_t slot) {
  InstanceState& state = EffectStates(root)[slot].Instance;
  // The parent is dereferenced without a test, so a listed root instance must have been given one,
  // as CreateRootInstances does when its own parent argument is not null. Once that parent is dead
  // the answer is false for every expiration type, but only Life also kills the instance's own
  // state.
  if (!IsInstanceAlive(*GetInstanceParent(state))) {
    if (res::GetExpirationType(root.Record) == ExpirationTypeConst_Life) {
      KillInstance(state);
    }
    return false;
  }
  AnimateRootInstanceTransform(update, root.Record, RootInstanceRecords(root)[slot]);
  return true;
}

// Works on the effect state itself, not on listed instances, so the scale follows the world matrix
// even while the instance ring is empty. The IsRoot test guards GetRootEffectState, whose cast is
// wrong for any other node.
void UpdateRootInstanceMatrices(ControlNullObject& root) {
  if (root.IsRoot == 0) {
    return;
  }
  InstanceState& effect = GetRootEffectState(root).Instance;
  GetMatrixScale(effect.WorldMatrix, effect.WorldScale);
}

// The order matters: instances are generated before the live list is built, the effect's world
// scale is refreshed between preparing and applying the fields, and the children run after the
// node's own instances.
void StepEffectRoot(ControlNullObject& root, const UpdateInfo& update) {
  if (root.Finished != 0) {
    return;
  }
  const auto slotAt = [&root](std::int32_t slot) { return RootSlotAt(root, slot); };
  GenerateRootInstances(root, update);
  ListNodeInstances(root,
                    [&](std::int32_t slot) { return UpdateRootInstance(root, update, slot); });
  PrepareNodeInstanceFields(root, update, slotAt);
  UpdateRootInstanceMatrices(root);
  ApplyNodeInstanceFields(root, update, slotAt);
  UpdateChildNodes(root, update);
  // Tested last because AreAllChildrenExpired reads the state the children were left in by the
  // update just above.
  root.Finished = IsRootFinished(root) ? 1 : 0;
}

void InitializeEffectRoot(ControlNullObject& root, void* const* deviceHolder) {
  EffectState& state = GetRootEffectState(root);
  InitLifePair(state);
  const NodeInitContext context{&state, state.CapacityScale};
  // Has to come before InitializeRootInstances: it seeds root.Random, which the root's initial
  // values are given to draw from. Seeding later would leave them on the previous run's sequence.
  InitializeNodeObjects(root, context);
  InitializeRootInstances(root, 0, 1);
  // The null parent keeps the existing EffectState in place. A non-null one would construct a new
  // state over it, losing what the host has set and what the nodes' State pointers refer to. Only
  // the children's generators are added, and the pre-roll needs them.
  CreateRootInstances(root, 0, 1, nullptr);
  ResetMassParticleStates(GetDrawTables(state), deviceHolder);
  // A restart runs with the runtime context of the instance's manager
  // current, whose factory built it.
  PrerollEffectRoot(root, GetEffectFactory().PrerollWorkBudget);
}

// Declared ahead because UpdateWork and ChildUpdateWork call each other on the way down the tree.
std::uint64_t UpdateWork(const ControlNullObject& node);

// A reference costs nothing itself, only the sum of its referenced children; a kind without an
// object costs 0.
std::uint64_t ChildUpdateWork(const NodeChild& child) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    return UpdateWork(*static_cast<const ControlNullObject*>(child.Object));
  }
  if (IsEmitterKind(child.Kind)) {
    return static_cast<std::uint64_t>(GetEmitterFilledSlots(child.Kind, child.Object));
  }
  std::uint64_t work = 0;
  if (child.Kind == NodeTypeConst_ObjectReference) {
    ForEachReferencedChild(*static_cast<const ObjectReferenceObject*>(child.Object),
                           [&work](const NodeChild& inner) { work += ChildUpdateWork(inner); });
  }
  return work;
}

// What an update of the node's subtree costs: the slots it walks, every
// instance slot its ControlNull nodes have created and every primitive slot
// its emitters' generators have written.
std::uint64_t UpdateWork(const ControlNullObject& node) {
  // A negative count is taken as 0, since the cast would turn -1 into the largest 64-bit value and
  // use up the whole pre-roll budget at once.
  std::uint64_t work = node.LiveCount > 0 ? static_cast<std::uint64_t>(node.LiveCount) : 0;
  ForEachControlNullChild(node, [&work](const NodeChild& child) { work += ChildUpdateWork(child); });
  return work;
}

}  // namespace

bool InitializeChildNode(const NodeChild& child, const NodeInitContext& context) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    return InitializeNodeObjects(*static_cast<ControlNullObject*>(child.Object), context);
  }
  if (IsEmitterKind(child.Kind)) {
    return InitializeEmitterNode(child.Kind, child.Object, context);
  }
  if (child.Kind == NodeTypeConst_ObjectReference) {
    return InitializeObjectReferenceObject(*static_cast<ObjectReferenceObject*>(child.Object),
                                           context);
  }
  return true;
}

void UpdateChildNode(const NodeChild& child, const UpdateInfo& update) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    UpdateControlNullNode(*static_cast<ControlNullObject*>(child.Object), update);
  } else if (IsEmitterKind(child.Kind)) {
    UpdateEmitterNode(child.Kind, child.Object, update);
  } else if (child.Kind == NodeTypeConst_ObjectReference) {
    UpdateObjectReferenceNode(*static_cast<ObjectReferenceObject*>(child.Object), update);
  }
}

// For a ControlNull this reads the flag its last update stored and computes nothing, so the answer
// is only as recent as that update.
bool IsChildNodeFinished(const NodeChild& child) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    return static_cast<const ControlNullObject*>(child.Object)->Finished != 0;
  }
  if (IsEmitterKind(child.Kind)) {
    return IsEmitterNodeFinished(child.Kind, child.Object);
  }
  if (child.Kind == NodeTypeConst_ObjectReference) {
    return TestNodeFlags(*static_cast<const ObjectReferenceObject*>(child.Object));
  }
  return true;
}

void UpdateEffectRoot(ControlNullObject& root, const UpdateInfo& update) {
  EffectState& state = GetRootEffectState(root);
  // Cleared even when the clock is over, so an ended effect does not keep the counts of its last
  // stepped frame.
  ClearNodeCounters(state);
  AdvanceEffectClock(state, update);
  // The clock is advanced before this test, so the update that carries it past its end no longer
  // steps the nodes.
  if (!IsEffectClockOver(state)) {
    StepEffectRoot(root, update);
  }
}

std::int64_t CountTimingKeysPerUpdate(const ControlNullObject& root) {
  std::int64_t keys = 0;
  ForEachGeneratingNode(root, [&keys](const NodeChild& child) {
    std::int64_t own = 0;
    if (child.Kind == NodeTypeConst_ControlNull) {
      const auto& node = *static_cast<const ControlNullObject*>(child.Object);
      own = GetTimingKeysPerUpdate(node.Record, node.SlotCapacity);
    } else {
      own = GetEmitterTimingKeysPerUpdate(child.Kind, child.Object);
    }
    // Saturating, so a huge total stays at the limit; a wrapped sum could turn negative and make
    // the sweep work derived from it meaningless.
    keys = internal::SaturatingAdd(keys, own);
  });
  return keys;
}

PrerollRun PrerollEffectRoot(ControlNullObject& root, std::uint64_t workBudget) {
  EffectState& state = GetRootEffectState(root);
  const std::int32_t count = res::GetPrerollFrameCount(state.EffectFile);
  // The count is clamped to 0..kMaxPrerollUpdates: -5 asks for 0 updates, 200 for 200, and 5000
  // for 3600.
  PrerollRun run{std::max(0, std::min(count, kMaxPrerollUpdates)), 0, false};
  UpdateInfo update;
  update.SetFrameDelta(1.0f);
  update.SetGenerationRate(1.0f);
  // Converts keys to slot units once, before the loop, as it rests on capacities and table sizes.
  // The integer division drops the remainder, so fewer keys than kTimingKeysPerSlotUpdate add
  // nothing.
  const std::uint64_t sweepWork =
      static_cast<std::uint64_t>(CountTimingKeysPerUpdate(root)) / kTimingKeysPerSlotUpdate;
  std::uint64_t work = 0;
  while (run.Run < run.Asked && !IsEffectClockOver(state)) {
    // Tested before each update, so the last one may overshoot. With a budget of 100 and updates
    // costing 60, two run (60, then 120) and the third is refused with CutShort set. A budget of 0
    // runs none. Ending because the clock is over leaves CutShort false.
    if (work >= workBudget) {
      run.CutShort = true;
      break;
    }
    UpdateEffectRoot(root, update);
    // Measured after the update, so the slots it has just created are counted too.
    work += UpdateWork(root) + sweepWork;
    ++run.Run;
  }
  return run;
}

bool InitializeNodeObjects(ControlNullObject& node, const NodeInitContext& context) {
  // Every node below receives this same pointer through the inner context, so the whole tree
  // shares one effect state. The rings are rewound by their counters alone; no array is freed or
  // cleared here.
  node.State = context.State;
  node.ActiveGeneratorCount = 0;
  node.GeneratorRingPosition = 0;
  node.LiveCount = 0;
  node.InstanceRingPosition = 0;
  node.FractionalCounter = 0.0f;
  bool ok = true;
  const NodeInitContext inner{node.State, context.CapacityScale};
  // Only a first start allocates (depth lists), and its first failure ends
  // the construction: the children after it are left as they are.
  ForEachControlNullChild(node, [&](const NodeChild& child) {
    // The walk itself cannot stop early; once ok is false the short circuit skips the call for
    // each remaining child.
    ok = ok && InitializeChildNode(child, inner);
  });
  // Runs even after a child has failed.
  SeedNodeRandom(node.Random, res::GetRandomSeedType(node.Record), res::GetRandomSeed(node.Record));
  return ok;
}

// The range is half open, so equal bounds touch no record. All slots share root.Random, which
// makes their order part of the result.
void InitializeRootInstances(ControlNullObject& root, std::int32_t first, std::int32_t end) {
  RootInstanceRecord* records = RootInstanceRecords(root);
  for (std::int32_t i = first; i < end; ++i) {
    InitializeRootInstance(root.Record, root.Random, records[i], GetPrimitiveSalt(records[i]));
  }
  InitializeNodeInstanceFields(root, first, end);
}

void CreateRootInstances(ControlNullObject& root, std::int32_t first, std::int32_t end,
                         InstanceState* parent) {
  EffectState* states = EffectStates(root);
  if (parent != nullptr) {
    for (std::int32_t i = first; i < end; ++i) {
      // Placement new builds the state in memory the root already owns. It allocates nothing and
      // runs no destructor on what the slot held before.
      EffectState* state = new (&states[i]) EffectState();
      SetInstanceParent(state->Instance, parent);
      // A copy, because ComposeNodeMatrix changes its argument in place and the parent's world
      // matrix must stay as it is.
      Matrix44 generation = parent->WorldMatrix;
      ComposeNodeMatrix(generation, res::GetTranslateParentInfluenceType(root.Record),
                        res::GetRotateParentInfluenceType(root.Record),
                        res::GetScaleParentInfluenceType(root.Record));
      ResetInstanceMatrices(state->Instance, generation);
    }
  }
  // Runs with or without a parent. The children's generators are handed the address of the
  // instance inside the array, so its state must already be constructed.
  for (std::int32_t i = first; i < end; ++i) {
    AddChildGenerators(root, &states[i].Instance);
  }
}

void UpdateChildNodes(ControlNullObject& node, const UpdateInfo& update) {
  ForEachControlNullChild(node, [&](const NodeChild& child) { UpdateChildNode(child, update); });
}

// A node without children counts as expired, because nothing clears the initial true.
bool AreAllChildrenExpired(const ControlNullObject& node) {
  bool expired = true;
  ForEachControlNullChild(node, [&](const NodeChild& child) {
    expired = expired && IsChildNodeFinished(child);
  });
  return expired;
}

void InitializeEffect(ControlNullObject& root, void* const* deviceHolder) {
  InitializeEffectRoot(root, deviceHolder);
}

// Either end is enough: a clock that is over finishes the effect even while children are still
// live, and expired children finish it before the clock does.
bool IsEffectFinished(const ControlNullObject& root) {
  return IsEffectClockOver(GetRootEffectState(root)) || AreAllChildrenExpired(root);
}

void RequestEffectStop(ControlNullObject& root) { SetStopRequested(GetRootEffectState(root)); }

// Set it before UpdateEffectInstance for it to count in that frame, since the step derives the
// effect's world scale from the world matrix.
void SetEffectWorldMatrix(ControlNullObject& root, const Matrix44& m) {
  ResetInstanceMatrices(GetRootEffectState(root).Instance, m);
}

void UpdateEffectInstance(ControlNullObject& root, const UpdateInfo& update) {
  UpdateEffectRoot(root, update);
}

}  // namespace lm3
