#ifndef LUMORA_RENDER_QUAD_FILL_H
#define LUMORA_RENDER_QUAD_FILL_H

// The vertex fill of the Quad emitter, run by its draw entry
// (DrawQuadEmitter, sim/emitter_draw_entries.h) on the framework of
// render/emitter_draw_entry.h. Each run of quads is written by one of
// twelve fills, one per QuadType and fill set; each fill picks its corner
// writer (render/quad_corners.h), colour writer (render/quad_colors.h) and
// per-layer texture-coordinate writers (render/layer_uv_writers.h) once for
// the run and writes the quads' six vertices one quad after the other.
// Normal-mapped quads take the general corner writer, layer 0 and the
// tangent frame (render/tangent_frames.h) in place of layer 1.

#include <cstdint>

#include "core/draw_info.h"
#include "core/quad_record.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "sim/primitive_records.h"

namespace lm3 {

// A Facing quad turns to the camera (FacingType Camera) or to the draw's
// user point (User); Root and unknown types keep the instance's world
// position. Other QuadTypes leave the point alone.
void SetQuadFacingPoint(FillContext& context, const DrawInfo& info, const res::Quad* resource);

// One run: the fill of the record's QuadType and the mode byte's set, then
// the movement tracking of the run's quads when their type faces along
// their movement (Directional, DirectionalPolyline) or a FieldCollision
// child measures it. A QuadType the runtime does not know writes every byte
// of the run's region as 0: degenerate triangles at the origin instead of
// what the buffer held.
void FillQuadVertices(QuadDrawState& drawState, prim::quad::Primitive* primitives,
                      std::int32_t count, const std::int32_t* list, const DrawInfo& info,
                      const FillContext& context, const res::Quad* resource,
                      std::uint8_t* region, std::uint8_t modeByte);

}  // namespace lm3

#endif  // LUMORA_RENDER_QUAD_FILL_H
