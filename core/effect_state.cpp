/*
 * Keeps one effect instance's bookkeeping: an emitter table in draw order, per-node counters, a
 * 16.16 clock and the lists behind depth sorting. A node's position in the sorted table is the
 * index that counters, depth lists and draw tables share, so the table has to be allocated, filled
 * and sorted before anything is stored by node. A depth-sorted frame runs ClearDepthSortLists,
 * then the fill, then MergeDepthSortLists, which leaves its result in CurrentList. Failed
 * allocations leave counts at zero, and the bounds checks then turn later accesses into no-ops.
 */
#include "core/effect_state.h"

#include <utility>

#include "core/effect_file.h"
#include "core/life_clock.h"
#include "core/runtime_buffer.h"

namespace lm3 {

// Every array pointer starts as null because the destructor hands all six to the free call,
// however far the set-up got.
EffectState::EffectState()
    : DrawTables(),
      EffectFile(nullptr),
      CapacityScale(1.0f),
      ModeByte(0),
      PrimitiveCounters{nullptr, 0},
      GeneratorCounters{nullptr, 0},
      VertexBufferCount(1),
      ActiveBufferIndex(0),
      NodeCount(0),
      NodeTable(nullptr),
      ColorScale(1.0f, 1.0f, 1.0f, 1.0f),
      OffsetPosition(0.0f, 0.0f, 0.0f, 1.0f),
      Flags(0),
      MergeListA{0, 0, nullptr},
      MergeListB{0, 0, nullptr},
      CurrentList(nullptr),
      NodeDepthLists(nullptr),
      Clock{0, 0},
      Reserved{0, 0, 0, 0} {
  Instance.Parent = nullptr;
  InitInstanceState(Instance);
}

EffectState::~EffectState() {
  FreeRuntimeArrayAndClear(NodeTable);
  FreeRuntimeArrayAndClear(MergeListA.Entries);
  FreeRuntimeArrayAndClear(MergeListB.Entries);
  FreeRuntimeArrayAndClear(NodeDepthLists);
  FreeRuntimeArrayAndClear(PrimitiveCounters.Values);
  FreeRuntimeArrayAndClear(GeneratorCounters.Values);
}

bool IsEffectDepthSortEnabled(const EffectState& state) {
  return state.EffectFile != nullptr && res::IsDepthSortEnabled(state.EffectFile);
}

// EffectFile has to be set first: the limit is copied here, so a later change of file does not
// reach the clock until this runs again.
void InitLifePair(EffectState& state) {
  state.Clock.FrameLimit = state.EffectFile != nullptr ? res::GetFrameLimit(state.EffectFile) : 0;
  state.Clock.Clock = 0;
}

void AdvanceEffectClock(EffectState& state, const UpdateInfo& update) {
  // Testing before advancing freezes the clock at the first value past the limit. With limit 2 and
  // a delta of 1.0 it goes 0, 1, 2, 3 and stays at 3.
  if (!IsEffectClockOver(state)) {
    state.Clock.Clock = AdvanceLifeClock(state.Clock.Clock, update.GetFrameDeltaFixed());
  }
}

bool IsEffectClockOver(const EffectState& state) {
  const auto limit = static_cast<std::int32_t>(state.Clock.FrameLimit << 16);
  // The comparison is strict, so a clock exactly on the limit is still running. For limit 60 the
  // bound is 60 * 65536 = 3932160, and the effect is over from 3932161.
  return state.Clock.FrameLimit != 0 && limit < state.Clock.Clock;
}

// Overwrites NodeTable without freeing it, so call it only while the state has no table.
bool AllocateNodeTable(EffectState& state, std::int64_t n) {
  state.NodeTable = AllocateZeroedArrayOf<NodeTableEntry>(n);
  if (state.NodeTable == nullptr) {
    return false;
  }
  // Set only once the table exists, so loops bounded by NodeCount never index a null table.
  state.NodeCount = static_cast<std::uint32_t>(n);
  return true;
}

void SetNodeTableEntry(EffectState& state, std::uint32_t index, float drawOrder,
                       EmitterTypeConst emitterType, const void* record) {
  if (index < state.NodeCount) {
    state.NodeTable[index] = NodeTableEntry{drawOrder, emitterType, record};
  }
}

const void* GetNodeTableKey(const EffectState& state, std::uint32_t i) {
  return i < state.NodeCount ? state.NodeTable[i].Record : nullptr;
}

std::uint32_t FindNodeIndex(const EffectState& state, const void* record) {
  for (std::uint32_t i = 0; i < state.NodeCount; ++i) {
    if (state.NodeTable[i].Record == record) {
      return i;
    }
  }
  return state.NodeCount;
}

// Entries move but counters and depth lists do not, so sort before any node index is looked up or
// used.
void SortNodeTable(EffectState& state) {
  // Insertion sort: stable, needs no memory beyond the table, and the table
  // is sorted once per instance.
  NodeTableEntry* table = state.NodeTable;
  for (std::uint32_t i = 1; i < state.NodeCount; ++i) {
    const NodeTableEntry entry = table[i];
    std::uint32_t j = i;
    // The strict comparison keeps equal keys in place: orders 2, 1a, 1b become 1a, 2, 1b and then
    // 1a, 1b, 2.
    for (; j > 0 && entry.DrawOrder < table[j - 1].DrawOrder; --j) {
      table[j] = table[j - 1];
    }
    table[j] = entry;
  }
}

bool AllocateNodeCounterArray(NodeCounterArray& counters, std::int64_t n) {
  counters.Values = AllocateZeroedArrayOf<std::uint32_t>(n);
  // The array carries its own length, so after a failed allocation adds and clears are ignored and
  // reads give 0.
  counters.Count = counters.Values != nullptr ? static_cast<std::uint32_t>(n) : 0;
  return counters.Values != nullptr;
}

namespace {

void AddToCounter(NodeCounterArray& counters, std::uint32_t node, std::uint32_t n) {
  if (node < counters.Count) {
    counters.Values[node] += n;
  }
}

void ClearCounter(NodeCounterArray& counters, std::uint32_t node) {
  if (node < counters.Count) {
    counters.Values[node] = 0;
  }
}

}  // namespace

void AddNodePrimitiveCount(EffectState& state, std::uint32_t node, std::uint32_t n) {
  AddToCounter(state.PrimitiveCounters, node, n);
}

void AddNodeActiveGeneratorCount(EffectState& state, std::uint32_t node, std::uint32_t n) {
  AddToCounter(state.GeneratorCounters, node, n);
}

void ClearNodeCounts(EffectState& state, std::uint32_t node) {
  ClearCounter(state.PrimitiveCounters, node);
  ClearCounter(state.GeneratorCounters, node);
}

// Walks NodeCount rather than the arrays' own lengths, so both arrays need to be allocated with
// the node count to be cleared completely.
void ClearNodeCounters(EffectState& state) {
  for (std::uint32_t node = 0; node < state.NodeCount; ++node) {
    ClearNodeCounts(state, node);
  }
}

std::uint32_t GetNodeCounter(const EffectState& state, NodeCounter counter, std::uint32_t node) {
  const NodeCounterArray& counters =
      counter == NodeCounter::Primitives ? state.PrimitiveCounters : state.GeneratorCounters;
  return node < counters.Count ? counters.Values[node] : 0;
}

void* AllocateVertexRegion(EffectState& state, std::int32_t node, std::int32_t bytes) {
  return AllocateEmitterVertices(state.DrawTables, state.ActiveBufferIndex, node, bytes);
}

void* GetEmitterDrawState(EffectState& state, std::int32_t node) {
  return GetDrawEntryState(state.DrawTables, state.ActiveBufferIndex, node);
}

void SetNodeDepthList(EffectState& state, std::uint32_t node, EmitterDepthList* list) {
  if (state.NodeDepthLists != nullptr && node < state.NodeCount) {
    state.NodeDepthLists[node] = list;
  }
}

namespace {

bool AllocateMergeList(MergedDepthList& list, std::int64_t n) {
  list.Count = 0;
  list.Entries = AllocateZeroedArrayOf<DepthSortEntry*>(n);
  // Capacity 0 on failure keeps the merge loops from writing through a null Entries.
  list.Capacity = list.Entries != nullptr ? static_cast<std::uint32_t>(n) : 0;
  return list.Entries != nullptr;
}

// dst = src and own merged by ascending depth. On equal depth the item
// already merged (from an earlier node) goes first. dst never grows past its
// capacity.
void MergeInto(MergedDepthList& dst, const MergedDepthList& src, EmitterDepthList& own) {
  dst.Count = 0;
  const std::uint32_t ownCount = own.Count < own.Capacity ? own.Count : own.Capacity;
  std::uint32_t s = 0;
  std::uint32_t o = 0;
  while (dst.Count < dst.Capacity && (s < src.Count || o < ownCount)) {
    // Checking o first keeps own.Entries from being read past its end. Source depths 1, 3 and own
    // depths 2, 3 give 1, 2, 3 (source), 3 (own).
    const bool takeSource =
        o == ownCount || (s < src.Count && src.Entries[s]->Depth <= own.Entries[o].Depth);
    // Stores pointers into the emitter's own array, which therefore must not move or be refilled
    // while the merged list is in use.
    dst.Entries[dst.Count++] = takeSource ? src.Entries[s++] : &own.Entries[o++];
  }
}

// dst = src with every run of one owner folded into the run's first entry.
void Coalesce(MergedDepthList& dst, const MergedDepthList& src) {
  dst.Count = 0;
  DepthSortEntry* last = nullptr;
  for (std::uint32_t i = 0; i < src.Count && dst.Count < dst.Capacity; ++i) {
    DepthSortEntry* item = src.Entries[i];
    if (last != nullptr && item->Owner == last->Owner) {
      // Changes the emitter's own entry through the shared pointer, so merging again without a
      // refill would add to the count twice. Only neighbours fold: owners A, A, B, A leave three
      // entries, the first A with its count raised by one.
      last->Count += 1;
      continue;
    }
    dst.Entries[dst.Count++] = item;
    last = item;
  }
}

}  // namespace

bool AllocateDepthSortLists(EffectState& state, std::int64_t n) {
  state.CurrentList = &state.MergeListA;
  if (!AllocateMergeList(state.MergeListA, n) || !AllocateMergeList(state.MergeListB, n)) {
    return false;
  }
  // Sized by NodeCount, so AllocateNodeTable has to succeed first.
  state.NodeDepthLists = AllocateZeroedArrayOf<EmitterDepthList*>(state.NodeCount);
  return state.NodeDepthLists != nullptr;
}

// Has to mirror the real allocations: an array added to the state needs a line here. By element
// sizes alone, 10 nodes and 1000 primitives come to 120 + 40 + 40 = 200 bytes, plus 4000 + 4000 +
// 40 when depth-sorted.
std::int64_t EstimateEffectStateTableBytes(std::int64_t nodes, std::int64_t primitives,
                                           bool depthSorted) {
  RuntimeArrayBytes bytes;
  bytes.Add(nodes, sizeof(NodeTableEntry));
  bytes.Add(nodes, sizeof(std::uint32_t));  // primitive counters
  bytes.Add(nodes, sizeof(std::uint32_t));  // active-generator counters
  if (depthSorted) {
    bytes.Add(primitives, sizeof(DepthSortEntry*));  // merge list A
    bytes.Add(primitives, sizeof(DepthSortEntry*));  // merge list B
    bytes.Add(nodes, sizeof(EmitterDepthList*));
  }
  return bytes.Total;
}

void ClearDepthSortLists(EffectState& state) {
  state.MergeListA.Count = 0;
  state.MergeListB.Count = 0;
  if (state.NodeDepthLists == nullptr) {
    return;
  }
  for (std::uint32_t node = 0; node < state.NodeCount; ++node) {
    if (EmitterDepthList* list = state.NodeDepthLists[node]) {
      list->Count = 0;
    }
  }
}

void MergeDepthSortLists(EffectState& state) {
  // List A is the empty starting source, so a count left over from the previous frame would be
  // merged in again; ClearDepthSortLists prevents that.
  MergedDepthList* src = &state.MergeListA;
  MergedDepthList* dst = &state.MergeListB;
  state.CurrentList = dst;
  if (state.NodeDepthLists != nullptr) {
    for (std::uint32_t node = 0; node < state.NodeCount; ++node) {
      EmitterDepthList* own = state.NodeDepthLists[node];
      if (own == nullptr || own->Count == 0 || own->Entries == nullptr) {
        continue;
      }
      MergeInto(*dst, *src, *own);
      // The merged result becomes the next source and the other list is overwritten. With one
      // contributing emitter the merge lands in B and the fold in A; with two, the merges land in
      // B then A, and the fold in B.
      std::swap(src, dst);
      state.CurrentList = dst;
    }
  }
  // When no emitter contributed there is nothing to fold, and CurrentList stays on B, which the
  // clear left empty.
  if (src->Count > 0) {
    Coalesce(*dst, *src);
  }
}

}  // namespace lm3
