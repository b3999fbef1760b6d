#ifndef LUMORA_RENDER_DRAW_TABLE_H
#define LUMORA_RENDER_DRAW_TABLE_H

// The tables of an instance's draw-table set (core/render_services.h): per
// vertex buffer one table, with one entry per emitter of the node table in
// node-table order. The fills take their vertex memory from their entry, and
// the draw walks read the same entries back.

#include <cstdint>

#include "core/enumerations.h"

namespace lm3 {

// One emitter's part of one frame's vertex block.
struct DrawEntry {
  // Start of the emitter's sub-buffer inside the locked vertex buffer; null
  // when the table got no block this frame or was never begun.
  std::uint8_t* Base = nullptr;
  // Next free byte of the sub-buffer; never below Base.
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
  // The emitter's draw-state object, shared by every table of the set.
  void* DrawState = nullptr;
};

static_assert(sizeof(DrawEntry) == 8 * 4, "draw entry layout");

struct DrawTable {
  DrawEntry* Entries = nullptr;
  // The vertex manager's word for the table, passed back to it unchanged.
  std::uint32_t Handle = 0;
  // The largest block, in bytes, that the table has obtained; 0 until one.
  std::int32_t HighWater = 0;
};

static_assert(sizeof(DrawTable) == 3 * 4, "draw table layout");

}  // namespace lm3

#endif  // LUMORA_RENDER_DRAW_TABLE_H
