#ifndef LUMORA_CORE_EFFECT_STATE_H
#define LUMORA_CORE_EFFECT_STATE_H

#include <cstdint>

#include "core/depth_sort_list.h"
#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/instance_state.h"
#include "core/render_services.h"
#include "core/update_info.h"
#include "core/vector.h"

namespace lm3 {

// One emitter of the instance's tree (referenced effects included) in draw
// order. The index of an emitter's entry is its node index: the index of its
// counters, its depth list and its draw-table entries.
struct NodeTableEntry {
  float DrawOrder;
  EmitterTypeConst EmitterType;
  const void* Record;
};

static_assert(sizeof(NodeTableEntry) == 12, "node-table entry layout");

// One u32 per node, from the runtime allocator.
struct NodeCounterArray {
  std::uint32_t* Values;
  std::uint32_t Count;
};

// The effect clock: frame limit from the header and the clock in 16.16.
struct EffectClock {
  std::uint32_t FrameLimit;
  std::int32_t Clock;
};

// The state of one copy of an effect's node tree. The root object's first
// EffectState is the effect state of the instance: it holds the effect's own
// InstanceState, the effect clock and stop flag, the emitter draw order, the
// per-node counters the rendering side reads, and the depth-sort lists.
struct EffectState {
  // Everything as after construction: identity frame, white colour, no
  // tables, capacity scale 1.0, one vertex buffer, neutral colour scale and
  // offset.
  EffectState();
  // Frees the node table, the merge lists' storage, the per-node depth-list
  // array and both counter arrays. The emitters' own lists belong to them,
  // the draw tables to the rendering side.
  ~EffectState();
  EffectState(const EffectState&) = delete;
  EffectState& operator=(const EffectState&) = delete;

  InstanceState Instance;
  DrawTableSet DrawTables;
  const void* EffectFile;
  float CapacityScale;
  // 1 when the header's mode flag byte is 0: the ZXY rotation order of
  // instance matrices and the Constant-generation and fill variants.
  std::uint8_t ModeByte;
  // Per node: live primitives, and generators with live primitives, this
  // frame.
  NodeCounterArray PrimitiveCounters;
  NodeCounterArray GeneratorCounters;
  std::uint32_t VertexBufferCount;
  // The vertex buffer whose draw table the fills and draws use: the
  // buffer being filled during the fill walk, the draw buffer during the
  // render walk.
  std::int32_t ActiveBufferIndex;
  std::uint32_t NodeCount;
  NodeTableEntry* NodeTable;
  // Sent to every draw as shader constants; (1, 1, 1, 1) and (0, 0, 0, 1)
  // unless the host side changes them.
  Vector4 ColorScale;
  Vector4 OffsetPosition;
  // Bit 0: stop requested.
  std::uint32_t Flags;
  MergedDepthList MergeListA;
  MergedDepthList MergeListB;
  // The list holding the merged draw order after a depth-sorted fill.
  MergedDepthList* CurrentList;
  // Each emitter's own depth list, by node index; null where none was
  // registered.
  EmitterDepthList** NodeDepthLists;
  EffectClock Clock;
  std::uint32_t Reserved[4];
};

static_assert(sizeof(EffectState) == 400, "effect state layout");

inline const void* GetEffectFile(const EffectState& s) { return s.EffectFile; }
inline float GetCapacityScale(const EffectState& s) { return s.CapacityScale; }
inline std::uint8_t GetEffectModeByte(const EffectState& s) { return s.ModeByte; }
inline DrawTableSet& GetDrawTables(EffectState& s) { return s.DrawTables; }
inline const Vector4& GetColorScale(const EffectState& s) { return s.ColorScale; }
inline const Vector4& GetOffsetPosition(const EffectState& s) { return s.OffsetPosition; }
// The header's depth-sort flag; false while no effect file is set.
bool IsEffectDepthSortEnabled(const EffectState& state);

// The effect clock: frame limit from the effect file's header (0 without a
// file), clock 0.
void InitLifePair(EffectState& state);
// Unless the clock is over, it advances by the update's 16.16 frame delta
// (held at the largest value rather than wrapping, so an effect without a
// frame limit can run for any length of time).
void AdvanceEffectClock(EffectState& state, const UpdateInfo& update);
// Over when the limit is not 0 and the limit in 16.16, taken as a signed
// 32-bit value, is below the clock; a limit of 0 never ends.
bool IsEffectClockOver(const EffectState& state);
inline std::uint32_t GetEffectFrameLimit(const EffectState& s) { return s.Clock.FrameLimit; }

constexpr std::uint32_t kStopRequestedFlag = 1u;
inline void SetStopRequested(EffectState& s) { s.Flags |= kStopRequestedFlag; }
inline bool IsStopRequested(const EffectState& s) { return (s.Flags & kStopRequestedFlag) != 0; }

// Node table.

// A zero-filled table of n entries; false when it cannot be had (n = 0
// included), and the node count stays 0.
bool AllocateNodeTable(EffectState& state, std::int64_t n);
void SetNodeTableEntry(EffectState& state, std::uint32_t index, float drawOrder,
                       EmitterTypeConst emitterType, const void* record);
// The entry of an emitter record: its draw order and emitter type.
template <typename Record>
void SetNodeTableEntry(EffectState& state, std::uint32_t index, const Record* record) {
  SetNodeTableEntry(state, index, res::GetDrawOrder(record), res::GetEmitterType(record), record);
}

inline std::uint32_t GetNodeCount(const EffectState& s) { return s.NodeCount; }
// Record of entry i; null for an index past the table.
const void* GetNodeTableKey(const EffectState& state, std::uint32_t i);
// Index of the first entry of that record, or the node count when the
// record is absent: an index that every per-node operation below ignores.
std::uint32_t FindNodeIndex(const EffectState& state, const void* record);
// Ascending by draw order. Equal keys keep their fill order, so the draw
// order of equal emitters does not depend on the sort.
void SortNodeTable(EffectState& state);

// Per-node counters. Node indices at or past a counter array's length (the
// node count of an absent record) change and read nothing.

bool AllocateNodeCounterArray(NodeCounterArray& counters, std::int64_t n);
void AddNodePrimitiveCount(EffectState& state, std::uint32_t node, std::uint32_t n);
void AddNodeActiveGeneratorCount(EffectState& state, std::uint32_t node, std::uint32_t n);
// Both counters of one node to 0.
void ClearNodeCounts(EffectState& state, std::uint32_t node);
// Both arrays to 0.
void ClearNodeCounters(EffectState& state);

enum class NodeCounter { Primitives, ActiveGenerators };
// 0 for an index past the array.
std::uint32_t GetNodeCounter(const EffectState& state, NodeCounter counter, std::uint32_t node);

// The draw tables of the active vertex buffer, as the fills reach them.

inline void SetActiveBufferIndex(EffectState& s, std::int32_t index) { s.ActiveBufferIndex = index; }
inline std::int32_t GetActiveBufferIndex(const EffectState& s) { return s.ActiveBufferIndex; }
// The next bytes of the emitter's sub-buffer in the active table (0 bytes:
// its current write position); null when the emitter got no memory this
// frame or asks for more than its sub-buffer has left.
void* AllocateVertexRegion(EffectState& state, std::int32_t node, std::int32_t bytes);
// The emitter's draw-state object, shared by the tables of every buffer.
void* GetEmitterDrawState(EffectState& state, std::int32_t node);

// Depth sort.

// Registers an emitter's own list at its node index; ignored past the node
// count or before AllocateDepthSortLists.
void SetNodeDepthList(EffectState& state, std::uint32_t node, EmitterDepthList* list);
// Both merge lists for n entry pointers (n = the emitters' primitive
// capacities together) and the per-node list array; the current list is A.
// False at the first of the three allocations that fails, which ends them
// (what was allocated stays for the destructor).
bool AllocateDepthSortLists(EffectState& state, std::int64_t n);

// The bytes the effect state's own tables take for `nodes` emitters of
// `primitives` primitive slots in all: the node table, both counter arrays
// and, for a depth-sorted effect, what AllocateDepthSortLists allocates.
// Saturated; for a memory estimate made before any of them is allocated.
std::int64_t EstimateEffectStateTableBytes(std::int64_t nodes, std::int64_t primitives,
                                           bool depthSorted);
// Before every depth-sorted fill: both merge lists and every registered
// emitter list become empty.
void ClearDepthSortLists(EffectState& state);
// After a depth-sorted fill: merges the emitters' lists, in node order and
// each already sorted, into one list by ascending depth (on equal depth the
// entry of the lower node index first), then folds every run of entries of
// one owner into the run's first entry (its count grows by one per entry
// folded). The result is the current list.
void MergeDepthSortLists(EffectState& state);
inline const MergedDepthList* GetCurrentDepthList(const EffectState& s) { return s.CurrentList; }

}  // namespace lm3

#endif  // LUMORA_CORE_EFFECT_STATE_H
