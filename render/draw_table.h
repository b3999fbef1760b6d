#ifndef LUMORA_RENDER_DRAW_TABLE_H
#define LUMORA_RENDER_DRAW_TABLE_H

// The tables of an instance's draw-table set (core/render_services.h): per
// vertex buffer one table, with one entry per emitter of the node table in
// node-table order. Once per frame BeginDrawTable takes one block from the
// current vertex buffer and cuts it into the emitters' sub-buffers; the
// fills take their memory from their entry (AllocateEmitterVertices) and
// find their draw-state object there (GetDrawEntryState), and the draw
// walks read the same entries back.
//
// Model emitters are the exception: their instance records are read by the
// Model draw after the vertex buffer has been unlocked, so they live in a
// block of plain memory per Model entry, sized for the emitter's capacity
// when the tables are built, and take no part of the vertex block.

#include <cstdint>

#include "core/enumerations.h"
#include "core/render_services.h"

namespace lm3 {

// One emitter's part of one frame's vertex block.
struct DrawEntry {
  // Start of the emitter's sub-buffer inside the locked vertex buffer (for a
  // Model, of its instance block); null when the table got no memory for it
  // this frame or was never begun.
  std::uint8_t* Base = nullptr;
  // Next free byte of the sub-buffer; never below Base, never past
  // Base + ByteSize.
  std::uint8_t* Write = nullptr;
  // The emitter's live primitives this frame, and its generator records
  // with live primitives (the effect state's two per-node counters).
  std::int32_t PrimitiveCount = 0;
  std::int32_t RunCount = 0;
  // Bytes reserved for the emitter this frame.
  std::int32_t ByteSize = 0;
  // Copied from the node table.
  EmitterTypeConst Kind = EmitterTypeConst_Quad;
  const void* Resource = nullptr;
  // The emitter's draw-state object, shared by every table of the set; null
  // for a kind without one.
  void* DrawState = nullptr;
  // Model entries only: the entry's instance block and its size, the bytes
  // of the emitter's capacity.
  std::uint8_t* InstanceBlock = nullptr;
  std::int32_t InstanceBlockBytes = 0;
};

static_assert(sizeof(DrawEntry) == 10 * 4, "draw entry layout");

struct DrawTable {
  DrawEntry* Entries = nullptr;
  // The vertex manager's word for the table, passed back to it unchanged.
  std::uint32_t Handle = 0;
  // The largest block, in bytes, that the table has obtained; 0 until one.
  std::int32_t HighWater = 0;
  // This frame's vertex block, from which the draws measure the vertex
  // offsets of the sub-buffers; null when none was obtained.
  std::uint8_t* Block = nullptr;
};

static_assert(sizeof(DrawTable) == 4 * 4, "draw table layout");

// The table of a vertex buffer; null for an index outside the set.
DrawTable* GetDrawTable(DrawTableSet& set, std::int32_t bufferIndex);
// The entry of table bufferIndex for node entryIndex; null for an index
// outside the set (a node index of an absent record included).
DrawEntry* GetDrawEntry(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex);

// Bytes that an entry needs for `primitives` live primitives in `runs`
// generator records: 6 vertices of the emitter's stride per Quad or Particle
// primitive, one 20-byte point per SimpleParticle, 8 bytes per MassParticle
// element, one 92-byte instance record per Model, and per Stripe two
// vertices per primitive plus two per run; 0 for any other kind. Counts too
// large for 32 bits give INT32_MAX, which no vertex manager grants.
std::int32_t EntryVertexBytes(const DrawEntry& entry, std::int32_t primitives, std::int32_t runs);
// Refreshes every entry of the table from the effect state's per-node
// counters (counts and ByteSize) and returns the bytes of the table's vertex
// block: the sum of the sizes of every entry but the Model entries.
std::int32_t ComputeTableBytes(DrawTableSet& set, std::int32_t bufferIndex);

}  // namespace lm3

#endif  // LUMORA_RENDER_DRAW_TABLE_H
