// The draw tables of an effect instance: built with the instance, given one
// block of the current vertex buffer per frame and cut into the emitters'
// sub-buffers, and destroyed with it.

#include <cstdint>
#include <new>

#include "core/capacity_estimation.h"
#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/runtime_buffer.h"
#include "core/runtime_globals.h"
#include "render/draw_state_objects.h"
#include "render/draw_table.h"
#include "render/mass_particle_gpu_state.h"
#include "render/run_vertex_bytes.h"
#include "render/vertex_layout.h"

namespace lm3 {

namespace {

// The tables are reached by the buffer count of the state they were built
// for.
std::int32_t GetTableCount(const DrawTableSet& set) {
  // A set with no tables or no state counts as empty, so GetDrawTable then refuses every index.
  if (set.tables == nullptr || set.state == nullptr) {
    return 0;
  }
  return static_cast<std::int32_t>(set.state->VertexBufferCount);
}

// Looked up at each use rather than kept; the result can be null, and each caller tests for that.
VertexManagerInterface* GetVertexManager() { return GetVertexManagerSlot().Manager; }

// Byte counts held within 0 .. INT32_MAX.
std::int32_t ClampBytes(std::int64_t bytes) {
  // For example, 3,000,000,000 bytes become 2,147,483,647, and a negative count becomes 0.
  if (bytes < 0) {
    return 0;
  }
  return bytes > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(bytes);
}

std::int32_t GetCount(const EffectState& state, NodeCounter counter, std::int32_t node) {
  return ClampBytes(GetNodeCounter(state, counter, static_cast<std::uint32_t>(node)));
}

// Model instance records live in their entry's own block, not in the
// vertex block.
bool IsInstanceEntry(const DrawEntry& entry) { return entry.Kind == EmitterTypeConst_Model; }

bool AllocateTables(DrawTableSet& set, std::int32_t bufferCount) {
  set.tables = AllocateZeroedArrayOf<DrawTable>(bufferCount);
  if (set.tables == nullptr) {
    return false;
  }
  // Placement new gives each table its member defaults: no entries, handle 0, high-water mark 0.
  for (std::int32_t i = 0; i < bufferCount; ++i) {
    new (&set.tables[i]) DrawTable();
  }
  return true;
}

// Entry j takes its kind and record from node-table entry j.
bool AllocateEntries(DrawTableSet& set, DrawTable& table) {
  // A set without emitters is valid: Entries stays null, which the functions that reach into a
  // table test for.
  if (set.entryCount == 0) {
    return true;
  }
  table.Entries = AllocateZeroedArrayOf<DrawEntry>(set.entryCount);
  if (table.Entries == nullptr) {
    return false;
  }
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    const NodeTableEntry& node = set.state->NodeTable[j];
    DrawEntry* entry = new (&table.Entries[j]) DrawEntry();
    entry->Kind = node.EmitterType;
    entry->Resource = node.Record;
  }
  return true;
}

// One block for every entry's object, constructed in entry order; none
// when no kind has one.
bool CreateDrawStates(DrawTableSet& set, const DrawTableBuildContext& context) {
  // Every table lists the same kinds and records in the same order, so table 0 can stand for all
  // of them and the objects are built once per set, not once per buffer.
  const DrawEntry* entries = set.tables[0].Entries;
  std::int64_t total = 0;
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    total += GetDrawStateSize(entries[j].Kind);
  }
  if (total == 0) {
    return true;
  }
  set.drawStates = AllocateZeroedArray(total, 1);
  if (set.drawStates == nullptr) {
    return false;
  }
  auto* place = static_cast<std::uint8_t*>(set.drawStates);
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    // The step after each object is the size counted in the total above. Objects lie back to back
    // without padding, and a kind of size 0 takes no room.
    ConstructDrawState(entries[j].Kind, place, entries[j].Resource, context);
    place += GetDrawStateSize(entries[j].Kind);
  }
  return true;
}

// Repeats the walk of CreateDrawStates, so entry j of every table gets the same object. With a
// Quad, a Stripe and a Model in that order, the objects lie at offsets 0, 12 and 28. Any change to
// the order or step must be made in both functions.
void PointEntriesAtDrawStates(const DrawTableSet& set, DrawTable& table) {
  auto* place = static_cast<std::uint8_t*>(set.drawStates);
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    DrawEntry& entry = table.Entries[j];
    const std::int32_t size = GetDrawStateSize(entry.Kind);
    entry.DrawState = size != 0 ? place : nullptr;
    place += size;
  }
}

// Run while the counters hold the emitters' capacities: each Model entry's
// block takes as many records as its emitter can have primitives.
bool AllocateInstanceBlocks(const DrawTableSet& set, DrawTable& table) {
  // ByteSize must already be filled in by ComputeTableBytes. An emitter without capacity is
  // skipped and keeps a null block of 0 bytes.
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    DrawEntry& entry = table.Entries[j];
    if (!IsInstanceEntry(entry) || entry.ByteSize == 0) {
      continue;
    }
    entry.InstanceBlock = static_cast<std::uint8_t*>(AllocateZeroedArray(entry.ByteSize, 1));
    if (entry.InstanceBlock == nullptr) {
      return false;
    }
    // Set only once the memory exists, since CutSubBuffers takes this size as proof that the
    // records fit.
    entry.InstanceBlockBytes = entry.ByteSize;
  }
  return true;
}

// The instance blocks go first, because the entry array holds the only pointers to them.
void FreeTableEntries(const DrawTableSet& set, DrawTable& table) {
  if (table.Entries == nullptr) {
    return;
  }
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    FreeRuntimeArrayAndClear(table.Entries[j].InstanceBlock);
  }
  FreeRuntimeArrayAndClear(table.Entries);
}

// Consecutive sub-buffers of the vertex block in entry order (none when no
// block came); each Model entry its own block while this frame's records
// fit it.
void CutSubBuffers(const DrawTableSet& set, DrawTable& table, std::uint8_t* block) {
  // With a Quad of 480 bytes, a Model of 920 and a SimpleParticle of 160, the Quad starts at
  // block, the SimpleParticle at block + 480, and the Model uses its own memory without moving
  // next. The steps add up to the total that ComputeTableBytes returned, which is why both leave
  // out the Model entries.
  std::uint8_t* next = block;
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    DrawEntry& entry = table.Entries[j];
    if (IsInstanceEntry(entry)) {
      // Records that outgrow the block built for the capacity get a null Base, so the emitter has
      // no memory this frame instead of writing past the end.
      entry.Base = entry.ByteSize <= entry.InstanceBlockBytes ? entry.InstanceBlock : nullptr;
    } else if (block != nullptr) {
      entry.Base = next;
      next += entry.ByteSize;
    } else {
      entry.Base = nullptr;
    }
    // Rewinding Write each frame lets the fills start again at the front of the sub-buffer.
    entry.Write = entry.Base;
  }
}

}  // namespace

DrawTable* GetDrawTable(DrawTableSet& set, std::int32_t bufferIndex) {
  if (bufferIndex < 0 || bufferIndex >= GetTableCount(set)) {
    return nullptr;
  }
  return &set.tables[bufferIndex];
}

DrawEntry* GetDrawEntry(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex) {
  DrawTable* table = GetDrawTable(set, bufferIndex);
  if (table == nullptr || table->Entries == nullptr || entryIndex < 0 ||
      entryIndex >= set.entryCount) {
    return nullptr;
  }
  return &table->Entries[entryIndex];
}

std::int32_t EntryVertexBytes(const DrawEntry& entry, std::int32_t primitives, std::int32_t runs) {
  // Every kind with a draw state has one (render/draw_state_objects.h).
  const void* drawState = entry.DrawState;
  // This also holds for entries not yet pointed at their objects: they would measure 0 bytes, so
  // PointEntriesAtDrawStates has to run before sizes are computed.
  if (drawState == nullptr) {
    return 0;
  }
  switch (entry.Kind) {
    case EmitterTypeConst_Quad:
    case EmitterTypeConst_Particle:
      return QuadVertexBytes(*static_cast<const QuadDrawState*>(drawState), primitives);
    case EmitterTypeConst_SimpleParticle:
      return SimpleParticleVertexBytes(*static_cast<const SimpleParticleDrawState*>(drawState),
                                       primitives);
    case EmitterTypeConst_MassParticle:
      return MassParticleVertexBytes(*static_cast<const MassParticleGpuState*>(drawState),
                                     primitives);
    case EmitterTypeConst_Model:
      return ModelVertexBytes(*static_cast<const ModelDrawState*>(drawState), primitives);
    case EmitterTypeConst_Stripe:
      // Each run needs one extra pair of vertices, so 10 primitives in 2 runs count as 12 pairs,
      // or 24 vertices. The sum is widened first because two large 32-bit counts could overflow.
      return StripeVertexBytes(*static_cast<const StripeDrawState*>(drawState),
                               std::int64_t{primitives} + runs);
    default:
      return 0;
  }
}

std::int32_t ComputeTableBytes(DrawTableSet& set, std::int32_t bufferIndex) {
  DrawTable* table = GetDrawTable(set, bufferIndex);
  if (table == nullptr || table->Entries == nullptr) {
    return 0;
  }
  // Summed in 64 bits, since a single entry may already be held at INT32_MAX.
  std::int64_t total = 0;
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    DrawEntry& entry = table->Entries[j];
    // The counters decide what the sizes mean: while the tables are built they hold capacities,
    // and during a frame the live counts. Calling this function overwrites the counts and ByteSize
    // that the draws read later.
    entry.PrimitiveCount = GetCount(*set.state, NodeCounter::Primitives, j);
    entry.RunCount = GetCount(*set.state, NodeCounter::ActiveGenerators, j);
    entry.ByteSize = EntryVertexBytes(entry, entry.PrimitiveCount, entry.RunCount);
    if (!IsInstanceEntry(entry)) {
      total += entry.ByteSize;
    }
  }
  return ClampBytes(total);
}

void CountDrawTableEmitter(DrawTableEstimate& estimate, EmitterTypeConst kind,
                           std::int32_t primitiveCapacity) {
  estimate.Entries += 1;
  estimate.DrawStateBytes += GetDrawStateSize(kind);
  // Only Model entries own extra memory per table. A capacity of 10 asks for 10 * 92 = 920 bytes,
  // the size AllocateInstanceBlocks will request.
  if (kind == EmitterTypeConst_Model) {
    RuntimeArrayBytes block;
    block.Add(ClampBytes(std::int64_t{primitiveCapacity} * kModelInstanceBytes), 1);
    estimate.InstanceBlockBytes = internal::SaturatingAdd(estimate.InstanceBlockBytes, block.Total);
  }
}

// Follows the allocations of CreateDrawTables and must change with them. Entries and instance
// blocks are multiplied by the buffer count, while the draw states are added once because all
// tables share them.
std::int64_t GetDrawTableBytes(const DrawTableEstimate& estimate, std::int32_t bufferCount) {
  if (bufferCount < 1) {
    return 0;
  }
  RuntimeArrayBytes table;
  table.Add(estimate.Entries, sizeof(DrawEntry));
  table.AddTotal(estimate.InstanceBlockBytes);
  RuntimeArrayBytes bytes;
  bytes.Add(bufferCount, sizeof(DrawTable));
  bytes.AddTotal(internal::SaturatingMultiply(table.Total, bufferCount));
  bytes.Add(estimate.DrawStateBytes, 1);
  return bytes.Total;
}

// Builds in dependent order: tables, entries, shared draw states, then sizes and instance blocks
// per table. On failure nothing is freed here; the set keeps what it has obtained, and
// DestroyDrawTables can take down such a partial set.
bool CreateDrawTables(DrawTableSet& set, const DrawTableBuildContext& context,
                      std::int32_t entryCount, std::int32_t bufferCount) {
  EffectState* state = context.State;
  // The tables mirror the state's node table and are reached by its buffer
  // count.
  if (state == nullptr || entryCount != static_cast<std::int32_t>(GetNodeCount(*state)) ||
      bufferCount != static_cast<std::int32_t>(state->VertexBufferCount)) {
    return false;
  }
  set.state = state;
  set.entryCount = entryCount;
  if (!AllocateTables(set, bufferCount)) {
    return false;
  }
  for (std::int32_t i = 0; i < bufferCount; ++i) {
    if (!AllocateEntries(set, set.tables[i])) {
      return false;
    }
  }
  if (!CreateDrawStates(set, context)) {
    return false;
  }
  VertexManagerInterface* manager = GetVertexManager();
  for (std::int32_t i = 0; i < bufferCount; ++i) {
    DrawTable& table = set.tables[i];
    PointEntriesAtDrawStates(set, table);
    // The strides in the draw states are needed for these sizes, and AllocateInstanceBlocks reads
    // the ByteSize values that this call leaves in the entries.
    DrawTableRequest request{ComputeTableBytes(set, i), 0, table.Handle};
    if (!AllocateInstanceBlocks(set, table)) {
      return false;
    }
    if (manager != nullptr) {
      manager->OnDrawTableCreated(request);
      // The manager may replace its word in the request, so it is copied back for later calls.
      table.Handle = request.Handle;
    }
  }
  return true;
}

void DestroyDrawTables(DrawTableSet& set, std::int32_t bufferCount) {
  if (set.tables == nullptr) {
    return;
  }
  // Released through table 0 alone, as the other tables point at the same objects and would
  // release them again. This has to come before the draw-state block is freed.
  if (DrawEntry* first = set.tables[0].Entries) {
    for (std::int32_t j = 0; j < set.entryCount; ++j) {
      if (first[j].Kind == EmitterTypeConst_MassParticle && first[j].DrawState != nullptr) {
        ReleaseMassParticleGpuState(*static_cast<MassParticleGpuState*>(first[j].DrawState));
      }
    }
  }
  VertexManagerInterface* manager = GetVertexManager();
  // The table count and the sizes below are read through set.state, so the effect state must still
  // be alive here.
  const std::int32_t tableCount = GetTableCount(set);
  for (std::int32_t i = 0; i < tableCount && i < bufferCount; ++i) {
    DrawTable& table = set.tables[i];
    if (table.HighWater != 0 && manager != nullptr) {
      DrawTableRequest request{ComputeTableBytes(set, i), 0, table.Handle};
      manager->OnDrawTableDestroyed(request);
    }
    FreeTableEntries(set, table);
  }
  FreeRuntimeArray(set.drawStates);
  FreeRuntimeArray(set.tables);
  // Resetting the set clears the freed pointers, so a second call returns at the first test.
  set = DrawTableSet();
}

void BeginDrawTable(DrawTableSet& set, std::int32_t bufferIndex, DrawInfo& info) {
  DrawTable* table = GetDrawTable(set, bufferIndex);
  if (table == nullptr) {
    return;
  }
  // The counts are fixed at this point for the frame. The fills must come afterwards and write no
  // more primitives than were counted here.
  const std::int32_t total = ComputeTableBytes(set, bufferIndex);
  std::uint8_t* block = nullptr;
  if (VertexManagerInterface* manager = GetVertexManager()) {
    DrawTableRequest request{total, table->HighWater, table->Handle};
    // BeginWrite and Allocate share one request, and the handle is stored only after both have had
    // the chance to change it.
    manager->BeginWrite(info, request);
    block = static_cast<std::uint8_t*>(manager->Allocate(request));
    table->Handle = request.Handle;
  }
  // The mark rises only when memory was really obtained: granted totals of 4000, 6000 and 5000
  // bytes leave it at 4000, 6000 and 6000.
  if (block != nullptr && table->HighWater < total) {
    table->HighWater = total;
  }
  table->Block = block;
  // Done even without a block, because the entries would otherwise keep last frame's addresses.
  if (table->Entries != nullptr) {
    CutSubBuffers(set, *table, block);
  }
}

// Closes the write that BeginDrawTable opened. Base and Block stay set, since the draw walks still
// take vertex offsets from them.
void EndDrawTable(DrawTableSet& set, std::int32_t bufferIndex, DrawInfo& info) {
  DrawTable* table = GetDrawTable(set, bufferIndex);
  VertexManagerInterface* manager = GetVertexManager();
  if (table != nullptr && manager != nullptr) {
    DrawTableRequest request{0, table->HighWater, table->Handle};
    manager->EndWrite(info, request);
  }
}

void* AllocateEmitterVertices(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex,
                              std::int32_t bytes) {
  DrawEntry* entry = GetDrawEntry(set, bufferIndex, entryIndex);
  // The size needs its own test: an empty entry in a granted block has a Base, but it is the
  // address where the next sub-buffer starts.
  if (entry == nullptr || entry->Base == nullptr || entry->ByteSize == 0) {
    return nullptr;
  }
  // A request past the sub-buffer's end (a fill asking for more than its
  // counts reserved) gets nothing rather than its neighbour's memory.
  const std::int64_t left = entry->ByteSize - (entry->Write - entry->Base);
  // With 480 bytes reserved and 320 handed out, 160 are left: a request for 240 gets null and
  // leaves Write in place, so a later request for 160 still succeeds.
  if (bytes < 0 || bytes > left) {
    return nullptr;
  }
  std::uint8_t* region = entry->Write;
  entry->Write += bytes;
  return region;
}

// The result is the same object for every valid bufferIndex, so what a fill changes in it is seen
// by the draws of all buffers.
void* GetDrawEntryState(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex) {
  DrawEntry* entry = GetDrawEntry(set, bufferIndex, entryIndex);
  return entry != nullptr ? entry->DrawState : nullptr;
}

}  // namespace lm3
