#ifndef LUMORA_SIM_EMITTER_NODES_H
#define LUMORA_SIM_EMITTER_NODES_H

// What the instance walks do with an emitter child: the emitter object of
// the child's kind lives at the given address in its parent's child-object
// block. Every call takes the child's NodeTypeConst, which must be one of
// the six emitter kinds.

#include <cstdint>

#include "core/draw_info.h"
#include "core/enumerations.h"
#include "core/node_header.h"
#include "core/render_services.h"
#include "core/update_info.h"
#include "sim/effect_instance.h"

namespace lm3 {

void ConstructEmitterObject(NodeTypeConst kind, void* object);
// Runs the destructor (which frees the emitter's buffers); the object's
// memory belongs to the block.
void DestroyEmitterObject(NodeTypeConst kind, void* object);

// Sizes the emitter for parentCapacity generator slots; returns its
// generation duration (-1 for MassParticle, which a maximum ignores).
std::int32_t SizeEmitterNode(NodeTypeConst kind, void* object, const res::NodeHeader* record,
                             std::int32_t parentCapacity, float scale);
bool AllocateEmitterNodeBuffers(NodeTypeConst kind, void* object);
// The runtime memory the sized emitter will take: its buffers and, when the
// effect sorts by depth, its depth entries; saturated.
std::int64_t EstimateEmitterNodeBytes(NodeTypeConst kind, void* object, bool depthSorted);
std::int32_t GetEmitterPrimitiveCapacity(NodeTypeConst kind, const void* object);
// The primitive slots the emitter's generators have written so far: what
// one of its updates walks.
std::int64_t GetEmitterFilledSlots(NodeTypeConst kind, const void* object);
// The most Timing-table keys the sized emitter's generators visit in one
// update (GetTimingKeysPerUpdate of its record for its generator slots).
std::int64_t GetEmitterTimingKeysPerUpdate(NodeTypeConst kind, const void* object);

// Counts the emitter, with its record's emitter type, into the estimate
// of the draw tables it will have.
void CountEmitterDrawTables(DrawTableEstimate& estimate, NodeTypeConst kind, const void* object,
                            const res::NodeHeader* record);
// Node-table entry index: the record's draw order and emitter type, found
// again by key.
void SetEmitterNodeTableEntry(EffectState& state, std::uint32_t index, NodeTypeConst kind,
                              const res::NodeHeader* record, const void* key);
void SetEmitterNodeIndex(NodeTypeConst kind, void* object, std::uint32_t nodeIndex);
// State, counters and rings back to their start, the depth list registered
// (its storage allocated on the first start) and the generator seeded.
// False only when the depth list's storage could not be had.
bool InitializeEmitterNode(NodeTypeConst kind, void* object, const NodeInitContext& context);
void AddEmitterNodeGenerator(NodeTypeConst kind, void* object, InstanceState* parent);
void UpdateEmitterNode(NodeTypeConst kind, void* object, const UpdateInfo& update);
bool IsEmitterNodeFinished(NodeTypeConst kind, const void* object);
// Adds the emitter's primitive capacity, and its slot capacity when that is
// not 0, to its node's counters; nothing before node initialisation.
void CountEmitterCapacities(NodeTypeConst kind, void* object);
// Both of the emitter's per-node counters to 0, so that nothing is
// reserved for it or drawn of it this frame; it goes on simulating.
void ClearNodeLiveCounters(NodeTypeConst kind, void* object);
// Runs the kind's draw entry with the emitter's draw-state object of the
// current vertex buffer; an emitter without one writes nothing.
void DrawEmitterNode(NodeTypeConst kind, void* object, DrawInfo& info);

}  // namespace lm3

#endif  // LUMORA_SIM_EMITTER_NODES_H
