#ifndef LUMORA_RENDER_MODEL_FILL_H
#define LUMORA_RENDER_MODEL_FILL_H

// The instance fill of the Model emitter, run by its draw entry
// (DrawModelEmitter, sim/emitter_draw_entries.h) on the framework of
// render/emitter_draw_entry.h. A Model emitter writes no vertices: each
// live primitive becomes one instance record (render/model_instance_record.h)
// in the emitter's instance block, which the Model draw walks after the
// fill, drawing the model once with each record.

#include <cstdint>

#include "core/depth_sort_list.h"
#include "core/draw_info.h"
#include "core/model_record.h"
#include "render/depth_sort.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "sim/primitive_records.h"

namespace lm3 {

// With the effect's sort on: keys, sort and one depth-sort entry per copy;
// with only the emitter's own flag: keys and sort; otherwise nothing.
void PrepareModelDepthSort(prim::model::Primitive* primitives, std::int32_t liveCount,
                           std::int32_t* liveIndices, const DrawInfo& info,
                           const res::Model* resource, const PrepareContext& context,
                           EmitterDepthList& list);

// A Facing model turns to the point its FacingType chooses; other
// ModelTypes leave the point alone.
void SetModelFacingPoint(FillContext& context, const DrawInfo& info, const res::Model* resource);

// One run: a record per primitive of the list, in list order, of `count`
// records back to back from `region` (nothing at all when region is null):
// the world matrix of the record's ModelType (render/model_orientation.h),
// the colour blended with the run's parent (premultiplied by alpha for the
// Mode1 additive blends), the texture offset and the age in frames. Then
// the movement of the run's copies is tracked when their type faces along
// it (Directional, DirectionalPolyline) or a FieldCollision child
// measures it.
void FillModelVertices(ModelDrawState& drawState, prim::model::Primitive* primitives,
                       std::int32_t count, const std::int32_t* list, const DrawInfo& info,
                       const FillContext& context, const res::Model* resource,
                       std::uint8_t* region, std::uint8_t modeByte);

}  // namespace lm3

#endif  // LUMORA_RENDER_MODEL_FILL_H
