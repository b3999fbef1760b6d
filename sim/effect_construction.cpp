// Building an effect instance: the run-time objects of the node tree and
// every buffer they will use, in passes over the tree, then the node table,
// the per-node counters, depth lists and draw tables, node initialisation
// and the pre-roll. After construction nothing more is allocated.

#include <algorithm>
#include <new>

#include "core/capacity_estimation.h"
#include "core/effect_factory.h"
#include "core/effect_file.h"
#include "core/field_state_size.h"
#include "core/render_services.h"
#include "core/resource_registry.h"
#include "core/runtime_buffer.h"
#include "core/runtime_globals.h"
#include "sim/effect_tree.h"
#include "sim/emitter_nodes.h"
#include "sim/generator_records.h"
#include "sim/instance_records.h"
#include "sim/node_children.h"

namespace lm3 {

namespace {

// The effect files on the way from the instance's own file to the node being
// built. A reference to one of them is treated like a missing reference, so
// a file that references itself, directly or through others, is built once.
struct ReferencePath {
  const void* File;
  const ReferencePath* Outer;

  bool Contains(const void* file) const {
    for (const ReferencePath* p = this; p != nullptr; p = p->Outer) {
      if (p->File == file) {
        return true;
      }
    }
    return false;
  }
};

// What the object pass has made so far, held against the memory budget as
// it goes, and why it stopped. The estimate sees the objects only once all
// are made, but every reference makes the objects of its file again: a few
// small files that reference each other would multiply them without bound
// before the estimate could refuse the instance.
struct ObjectPass {
  explicit ObjectPass(std::uint64_t budget) : Budget(budget) {}
  std::uint64_t Budget;
  RuntimeArrayBytes Bytes;
  EffectBuildFault Fault = EffectBuildFault::None;
};

// Where the object pass stands: the files on the way to the node, the
// node's level (the root is 1; the children a reference plays are one level
// below it) and the pass.
struct ObjectPlace {
  const ReferencePath* Path;
  std::uint32_t Depth;
  ObjectPass* Pass;

  ObjectPlace Below() const { return {Path, Depth + 1, Pass}; }
};

const res::ControlNull* AsControlNull(const res::NodeHeader* record) {
  return reinterpret_cast<const res::ControlNull*>(record);
}

void LayoutChildObjects(ControlNullObject& object, const res::NodeHeader* record) {
  object.ChildBlockSize = 0;
  object.FieldBlockSize = 0;
  const std::uint32_t n = WalkedChildCount(record);
  for (std::uint32_t i = 0; i < n; ++i) {
    const NodeTypeConst kind = GetNodeType(GetChild(record, i));
    std::uint32_t size = 0;
    if (kind == NodeTypeConst_ControlNull) {
      size = kControlNullObjectSize;
    } else if (IsEmitterKind(kind)) {
      size = kEmitterObjectSize;
    } else if (kind == NodeTypeConst_ObjectReference) {
      size = kObjectReferenceObjectSize;
    } else {
      object.FieldBlockSize += GetFieldStateSize(kind);
      continue;
    }
    object.ChildOffsets[i] = static_cast<std::int16_t>(object.ChildBlockSize);
    object.ChildBlockSize += size;
  }
}

// A block of 0 bytes is nothing to allocate: the node has no child objects.
// A block that would take the pass past the budget is not asked for.
bool AllocateChildBlock(std::uint8_t*& block, std::uint32_t size, ObjectPass& pass) {
  if (size == 0) {
    return true;
  }
  pass.Bytes.Add(size, 1);
  if (static_cast<std::uint64_t>(pass.Bytes.Total) > pass.Budget) {
    pass.Fault = EffectBuildFault::ObjectsOverMemoryBudget;
    return false;
  }
  block = static_cast<std::uint8_t*>(AllocateZeroedArray(size, 1));
  if (block == nullptr) {
    pass.Fault = EffectBuildFault::AllocationFailed;
    return false;
  }
  return true;
}

bool CreateNodeObjects(ControlNullObject& object, const res::NodeHeader* record,
                       const ObjectPlace& place);
bool CreateReferenceObjects(ObjectReferenceObject& reference, const ObjectPlace& place);

// The child's object in its place in the owner's block, empty: it allocates
// nothing, and the teardown finds an object it can destroy.
void ConstructChildObject(const NodeChild& child) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    new (child.Object) ControlNullObject();
  } else if (IsEmitterKind(child.Kind)) {
    ConstructEmitterObject(child.Kind, child.Object);
  } else if (child.Kind == NodeTypeConst_ObjectReference) {
    auto* reference = new (child.Object) ObjectReferenceObject();
    reference->Record = reinterpret_cast<const res::ObjectReference*>(child.Record);
  }
}

// The child's object, at the place's level, and the objects of its subtree;
// false at the first allocation that fails or is over the budget, and at a
// child deeper than the instance may nest.
bool CreateChildObjects(const NodeChild& child, const ObjectPlace& place) {
  ConstructChildObject(child);
  if (place.Depth > kMaxInstanceNodeDepth) {
    place.Pass->Fault = EffectBuildFault::NestingTooDeep;
    return false;
  }
  if (child.Kind == NodeTypeConst_ControlNull) {
    auto& node = *static_cast<ControlNullObject*>(child.Object);
    LayoutChildObjects(node, child.Record);
    return CreateNodeObjects(node, child.Record, place);
  }
  if (child.Kind == NodeTypeConst_ObjectReference) {
    return CreateReferenceObjects(*static_cast<ObjectReferenceObject*>(child.Object), place);
  }
  return true;
}

// Every child's objects in turn, one level below the owner's place. Once
// the pass has stopped the remaining children are only constructed, empty:
// nothing more is allocated, and the teardown still finds an object for
// every child.
template <typename ForEachChild>
bool CreateChildrenObjects(ForEachChild forEachChild, const ObjectPlace& owner) {
  const ObjectPlace place = owner.Below();
  bool ok = true;
  forEachChild([&](const NodeChild& child) {
    if (child.Object == nullptr) {
      return;
    }
    if (ok) {
      ok = CreateChildObjects(child, place);
    } else {
      ConstructChildObject(child);
    }
  });
  return ok;
}

void ResolveObjectReference(ObjectReferenceObject& reference, const ReferencePath& path) {
  if (reference.ReferencedEffect == nullptr) {
    reference.ReferencedEffect = static_cast<lmsln::HandleBase*>(
        FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Lmsln,
                       res::GetReferenceName(reference.Record), nullptr));
  }
  if (reference.ReferencedEffect == nullptr) {
    return;
  }
  const void* file = reference.ReferencedEffect->GetData();
  if (file == nullptr || path.Contains(file)) {
    reference.ReferencedEffect = nullptr;
    return;
  }
  reference.ReferencedRoot = res::GetRootNode(file);
  reference.ChildCount = WalkedChildCount(reference.ReferencedRoot);
  reference.ChildBlockSize = 0;
  for (std::uint32_t i = 0; i < reference.ChildCount; ++i) {
    const NodeTypeConst kind = GetNodeType(GetChild(reference.ReferencedRoot, i));
    if (TakesReferencedObject(kind)) {
      reference.ChildOffsets[i] = static_cast<std::int16_t>(reference.ChildBlockSize);
      reference.ChildBlockSize +=
          kind == NodeTypeConst_ControlNull ? kControlNullObjectSize : kEmitterObjectSize;
    }
  }
}

bool CreateReferenceObjects(ObjectReferenceObject& reference, const ObjectPlace& place) {
  ResolveObjectReference(reference, *place.Path);
  if (reference.ReferencedEffect == nullptr) {
    return true;
  }
  if (!AllocateChildBlock(reference.ChildBlock, reference.ChildBlockSize, *place.Pass)) {
    return false;
  }
  const ReferencePath inner{reference.ReferencedEffect->GetData(), place.Path};
  return CreateChildrenObjects([&](auto visit) { ForEachReferencedChild(reference, visit); },
                               ObjectPlace{&inner, place.Depth, place.Pass});
}

bool CreateNodeObjects(ControlNullObject& object, const res::NodeHeader* record,
                       const ObjectPlace& place) {
  object.Record = AsControlNull(record);
  if (!AllocateChildBlock(object.ChildBlock, object.ChildBlockSize, *place.Pass)) {
    return false;
  }
  return CreateChildrenObjects([&](auto visit) { ForEachControlNullChild(object, visit); },
                               place);
}

std::int32_t SizeNodeObjects(ControlNullObject& object, std::int32_t capacity, float scale);

std::int32_t SizeControlNullObject(ControlNullObject& object, const res::NodeHeader* node,
                                   std::int32_t parentCapacity, float scale) {
  const res::ControlNull* record = AsControlNull(node);
  object.Record = record;
  object.SlotCapacity = parentCapacity;
  object.InstanceCapacity =
      ScaleCapacity(std::int64_t{InstancesPerParent(record)} * parentCapacity, scale);
  const std::int32_t childDuration = SizeNodeObjects(object, object.InstanceCapacity, scale);
  const std::int32_t duration = GenerationDuration(record);
  if (res::GetExpirationType(record) == ExpirationTypeConst_AllChildExpired) {
    // Instances live until their children have expired; the children keep
    // the slots they were sized with above.
    const std::int32_t life = std::max(LongestLife(record), childDuration);
    object.InstanceCapacity =
        MultiplyCapacity(InstancesPerParent(record, life), parentCapacity);
  }
  return duration;
}

std::int32_t SizeChild(const NodeChild& child, std::int32_t capacity, float scale);

std::int32_t SizeReferenceObjects(ObjectReferenceObject& reference, std::int32_t capacity,
                                  float scale) {
  std::int32_t result = 0;
  ForEachReferencedChild(reference, [&](const NodeChild& child) {
    result = std::max(result, SizeChild(child, capacity, scale));
  });
  return result;
}

std::int32_t SizeChild(const NodeChild& child, std::int32_t capacity, float scale) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    return SizeControlNullObject(*static_cast<ControlNullObject*>(child.Object), child.Record,
                                 capacity, scale);
  }
  if (IsEmitterKind(child.Kind)) {
    return SizeEmitterNode(child.Kind, child.Object, child.Record, capacity, scale);
  }
  if (child.Kind == NodeTypeConst_ObjectReference) {
    return SizeReferenceObjects(*static_cast<ObjectReferenceObject*>(child.Object), capacity,
                                scale);
  }
  return 0;
}

std::int32_t SizeNodeObjects(ControlNullObject& object, std::int32_t capacity, float scale) {
  std::int32_t result = 0;
  ForEachControlNullChild(object, [&](const NodeChild& child) {
    result = std::max(result, SizeChild(child, capacity, scale));
  });
  return result;
}

// What the buffers of a root and of a ControlNull node hold: per generator
// slot a generator record, per instance slot a state and an instance record.
struct RootNodeBuffers {
  static constexpr std::int64_t kGeneratorRecordSize = 1;
  using State = EffectState;
  using InstanceRecord = RootInstanceRecord;
};
struct ControlNullNodeBuffers {
  static constexpr std::int64_t kGeneratorRecordSize = sizeof(ControlNullGenerator);
  using State = InstanceState;
  using InstanceRecord = ControlNullInstanceRecord;
};

// Every buffer a root or ControlNull node's capacities size, in allocation
// order, as ForEachEmitterBuffer names them: per generator slot the record
// and the parent pointer, per instance slot the state, the instance record,
// the live index and, where the node has field children, the field-state
// block. The allocation and the memory estimate both walk this one list.
template <typename Buffers, typename Visit>
void ForEachNodeBuffer(ControlNullObject& object, Visit&& visit) {
  const std::int64_t slots = object.SlotCapacity;
  const std::int64_t n = object.InstanceCapacity;
  visit(object.GeneratorRecords, slots, Buffers::kGeneratorRecordSize);
  visit(object.ParentPointers, slots, sizeof(InstanceState*));
  visit(object.InstanceStates, n, sizeof(typename Buffers::State));
  visit(object.InstanceRecords, n, sizeof(typename Buffers::InstanceRecord));
  visit(object.LiveIndices, n, sizeof(std::uint32_t));
  if (object.FieldBlockSize != 0) {
    visit(object.FieldStates, n, object.FieldBlockSize);
  }
}

template <typename Buffers>
bool AllocateOwnNodeBuffers(ControlNullObject& object) {
  RuntimeArrayAllocation allocation;
  ForEachNodeBuffer<Buffers>(object, allocation);
  return allocation.Ok;
}

bool AllocateNodeBuffers(ControlNullObject& object);

bool AllocateChildBuffers(const NodeChild& child) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    auto& node = *static_cast<ControlNullObject*>(child.Object);
    return AllocateOwnNodeBuffers<ControlNullNodeBuffers>(node) && AllocateNodeBuffers(node);
  }
  if (IsEmitterKind(child.Kind)) {
    return AllocateEmitterNodeBuffers(child.Kind, child.Object);
  }
  if (child.Kind == NodeTypeConst_ObjectReference) {
    bool ok = true;
    ForEachReferencedChild(*static_cast<ObjectReferenceObject*>(child.Object),
                           [&](const NodeChild& inner) { ok = ok && AllocateChildBuffers(inner); });
    return ok;
  }
  return true;
}

bool AllocateNodeBuffers(ControlNullObject& object) {
  bool ok = true;
  ForEachControlNullChild(object,
                          [&](const NodeChild& child) { ok = ok && AllocateChildBuffers(child); });
  return ok;
}

// The node table in draw order. Every emitter finds its own entry by its
// object, so the same record met twice (an effect file referenced twice)
// gives each emitter its own node index, counters and depth list.
bool BuildNodeTable(ControlNullObject& root, EffectState& state) {
  std::int64_t n = 0;
  auto count = [&n](const NodeChild&) { ++n; };
  ForEachEmitter(root, count);
  if (!AllocateNodeTable(state, n)) {
    return false;
  }
  std::uint32_t next = 0;
  auto fill = [&](const NodeChild& child) {
    SetEmitterNodeTableEntry(state, next++, child.Kind, child.Record, child.Object);
  };
  ForEachEmitter(root, fill);
  SortNodeTable(state);
  auto index = [&](const NodeChild& child) {
    const std::uint32_t i = FindNodeIndex(state, child.Object);
    SetEmitterNodeIndex(child.Kind, child.Object, i);
    state.NodeTable[i].Record = child.Record;
  };
  ForEachEmitter(root, index);
  return true;
}

std::int64_t CountPrimitiveCapacity(ControlNullObject& root) {
  std::int64_t total = 0;
  auto add = [&total](const NodeChild& child) {
    total += GetEmitterPrimitiveCapacity(child.Kind, child.Object);
  };
  ForEachEmitter(root, add);
  return total;
}

// The depth-sort entries one frame's merge may move: each emitter's merge
// moves the entries merged before it and its own, at most the instance's
// primitive capacity; 0 without the effect's depth sort. Saturated.
std::int64_t CountDepthMergeEntriesPerFrame(ControlNullObject& root, const void* file) {
  if (!res::IsDepthSortEnabled(file)) {
    return 0;
  }
  std::int64_t emitters = 0;
  ForEachEmitter(root, [&emitters](const NodeChild& /*child*/) { ++emitters; });
  return internal::SaturatingMultiply(emitters, CountPrimitiveCapacity(root));
}

// The draw tables of every vertex buffer, sized by the counters that
// CountNodeCapacities left, which are then cleared for the first update.
// Without vertex buffers (no vertex manager) there is nothing to allocate.
bool CreateInstanceDrawTables(EffectState& state, const DrawTableBuildContext& context) {
  if (state.VertexBufferCount != 0 &&
      !CreateDrawTables(GetDrawTables(state), context,
                        static_cast<std::int32_t>(GetNodeCount(state)),
                        static_cast<std::int32_t>(state.VertexBufferCount))) {
    return false;
  }
  ClearNodeCounters(state);
  return true;
}

void AddSubtreeBytes(const ControlNullObject& node, bool depthSorted, RuntimeArrayBytes& bytes);

void AddChildSubtreeBytes(const NodeChild& child, bool depthSorted, RuntimeArrayBytes& bytes) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    auto& node = *static_cast<ControlNullObject*>(child.Object);
    ForEachNodeBuffer<ControlNullNodeBuffers>(node, bytes);
    AddSubtreeBytes(node, depthSorted, bytes);
  } else if (IsEmitterKind(child.Kind)) {
    bytes.AddTotal(EstimateEmitterNodeBytes(child.Kind, child.Object, depthSorted));
  } else if (child.Kind == NodeTypeConst_ObjectReference) {
    const auto& reference = *static_cast<const ObjectReferenceObject*>(child.Object);
    bytes.Add(reference.ChildBlockSize, 1);
    ForEachReferencedChild(reference, [&](const NodeChild& inner) {
      AddChildSubtreeBytes(inner, depthSorted, bytes);
    });
  }
}

// The node's child-object block and everything its children's sizing
// allocates.
void AddSubtreeBytes(const ControlNullObject& node, bool depthSorted, RuntimeArrayBytes& bytes) {
  bytes.Add(node.ChildBlockSize, 1);
  ForEachControlNullChild(node, [&](const NodeChild& child) {
    AddChildSubtreeBytes(child, depthSorted, bytes);
  });
}

// The runtime memory of the sized instance, saturated: the root object, the
// child-object blocks, every node's and emitter's buffers, the effect
// state's tables and the draw tables of every vertex buffer. Every
// allocation of the construction is in it, so a built instance holds
// exactly this much.
std::int64_t EstimateInstanceBytes(ControlNullObject& root, const void* file) {
  const bool depthSorted = res::IsDepthSortEnabled(file);
  RuntimeArrayBytes bytes;
  bytes.Add(1, sizeof(ControlNullObject));
  ForEachNodeBuffer<RootNodeBuffers>(root, bytes);
  AddSubtreeBytes(root, depthSorted, bytes);
  std::int64_t emitters = 0;
  DrawTableEstimate tables;
  ForEachEmitter(root, [&](const NodeChild& child) {
    ++emitters;
    CountEmitterDrawTables(tables, child.Kind, child.Object, child.Record);
  });
  bytes.AddTotal(EstimateEffectStateTableBytes(emitters, CountPrimitiveCapacity(root), depthSorted));
  bytes.AddTotal(GetDrawTableBytes(tables, GetVertexBufferCount()));
  return bytes.Total;
}

// Builds the instance in passes; the first failure ends the construction.
// The objects come first, since the sizing writes the capacities into them;
// they are held to the memory budget (the root object, already made,
// counted) and to the depth bound while they are made. The capacities are
// then held against the memory budget, the Timing keys they let one update
// visit against the key budget and the entries a frame's depth merge may
// move against the merge budget, before any buffer they size is allocated.
EffectBuildFault InitializeEffectInstance(ControlNullObject& root, const void* file,
                                          EffectFactory& factory) {
  EffectBuildReport& report = factory.LastBuild;
  const float scale = factory.CapacityScale;
  const res::NodeHeader* record = res::GetRootNode(file);
  root.IsRoot = 1;
  LayoutChildObjects(root, record);
  const ReferencePath path{file, nullptr};
  ObjectPass pass(factory.InstanceMemoryBudget);
  pass.Bytes.Add(1, sizeof(ControlNullObject));
  if (!CreateNodeObjects(root, record, ObjectPlace{&path, 1, &pass})) {
    return pass.Fault;
  }
  root.SlotCapacity = 1;
  root.InstanceCapacity = ScaleCapacity(1, scale);
  SizeNodeObjects(root, root.InstanceCapacity, scale);
  report.EstimatedBytes = static_cast<std::uint64_t>(EstimateInstanceBytes(root, file));
  if (report.EstimatedBytes > factory.InstanceMemoryBudget) {
    return EffectBuildFault::OverMemoryBudget;
  }
  report.TimingKeysPerUpdate = static_cast<std::uint64_t>(CountTimingKeysPerUpdate(root));
  if (report.TimingKeysPerUpdate > factory.TimingKeyBudget) {
    return EffectBuildFault::OverTimingKeyBudget;
  }
  report.DepthMergeEntriesPerFrame =
      static_cast<std::uint64_t>(CountDepthMergeEntriesPerFrame(root, file));
  if (report.DepthMergeEntriesPerFrame > factory.DepthMergeBudget) {
    return EffectBuildFault::OverDepthMergeBudget;
  }
  const bool buffers = AllocateOwnNodeBuffers<RootNodeBuffers>(root);
  if (root.InstanceStates != nullptr) {
    new (root.InstanceStates) EffectState();
  }
  if (!buffers || !AllocateNodeBuffers(root)) {
    return EffectBuildFault::AllocationFailed;
  }
  EffectState& state = GetRootEffectState(root);
  state.EffectFile = file;
  state.ModeByte = res::GetModeFlag(file) == 0 ? 1 : 0;
  state.CapacityScale = scale;
  state.VertexBufferCount = static_cast<std::uint32_t>(GetVertexBufferCount());
  InitLifePair(state);
  if (!BuildNodeTable(root, state)) {
    return EffectBuildFault::AllocationFailed;
  }
  const std::int64_t nodes = GetNodeCount(state);
  if (!AllocateNodeCounterArray(state.PrimitiveCounters, nodes) ||
      !AllocateNodeCounterArray(state.GeneratorCounters, nodes)) {
    return EffectBuildFault::AllocationFailed;
  }
  if (IsEffectDepthSortEnabled(state) &&
      !AllocateDepthSortLists(state, CountPrimitiveCapacity(root))) {
    return EffectBuildFault::AllocationFailed;
  }
  const NodeInitContext context{&state, scale};
  if (!InitializeNodeObjects(root, context)) {
    return EffectBuildFault::AllocationFailed;
  }
  InitializeRootInstances(root, 0, 1);
  CreateRootInstances(root, 0, 1, nullptr);
  CountNodeCapacities(root);
  if (!CreateInstanceDrawTables(state, DrawTableBuildContext{&state, scale})) {
    return EffectBuildFault::AllocationFailed;
  }
  const PrerollRun preroll = PrerollEffectRoot(root, factory.PrerollWorkBudget);
  report.PrerollUpdatesAsked = preroll.Asked;
  report.PrerollUpdatesRun = preroll.Run;
  report.PrerollCutShort = preroll.CutShort;
  return EffectBuildFault::None;
}

}  // namespace

ControlNullObject* CreateEffectInstance(EffectFactory& factory, const void* effectFile) {
  factory.LastBuild = EffectBuildReport();
  void* block = AllocateZeroedArray(1, sizeof(ControlNullObject));
  auto* root = block != nullptr ? new (block) ControlNullObject() : nullptr;
  factory.LastBuild.Fault = root != nullptr
                                ? InitializeEffectInstance(*root, effectFile, factory)
                                : EffectBuildFault::AllocationFailed;
  LogLastBuild(factory);
  if (factory.LastBuild.Fault != EffectBuildFault::None) {
    DestroyEffectInstance(factory, root);
    return nullptr;
  }
  return root;
}

}  // namespace lm3
