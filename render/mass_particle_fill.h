#ifndef LUMORA_RENDER_MASS_PARTICLE_FILL_H
#define LUMORA_RENDER_MASS_PARTICLE_FILL_H

// The MassParticle emitter's part of the vertex fill. Its particles live on
// the graphics card, so it writes no vertex: each run hands the emitter's
// matrix, scale, parent colour and the element's pending step to the
// emitter's MassParticleGpuState, which the draw of the same frame
// simulates and draws from. Its sub-buffer still holds 8 bytes per element;
// their addresses place the elements in a depth-sorted effect's draw.

#include <cstdint>

#include "core/depth_sort_list.h"
#include "core/draw_info.h"
#include "core/mass_particle_record.h"
#include "render/depth_sort.h"
#include "render/fill_context.h"
#include "render/mass_particle_gpu_state.h"
#include "sim/primitive_records.h"

namespace lm3 {

// What a run leaves for the draw. The emitter matrix and scale are those of
// the emitter's first element (array position 0), all elements of the
// emitter standing in one place; while that element has never been linked
// to a parent, those of element `first` (the run's first live element).
// The stamp of element `first` becomes the pending step and is cleared, so
// that the draw steps once per update; premultiplied follows the mode byte
// (1 for Mode1 effects).
void StoreMassParticleDrawState(MassParticleGpuState& state,
                                prim::massparticle::Primitive* elements,
                                std::int32_t first, const Vector4* parentColor,
                                std::uint8_t modeByte);

// One run of the emitter's elements (the framework's fill, render/
// emitter_draw_entry.h): the draw state of the run's first element and the
// run's parent colour. Nothing is written into the region, and nothing
// happens without one.
void FillMassParticleVertices(MassParticleGpuState& state, prim::massparticle::Primitive* elements,
                              std::int32_t count, const std::int32_t* list, const DrawInfo& info,
                              const FillContext& context, const res::MassParticle* resource,
                              std::uint8_t* region, std::uint8_t modeByte);

// Only a depth-sorted effect orders its MassParticle elements, and it never
// sorts them: each live element gets the key of its emitter's position (the
// translation of its parent matrix) and one depth-sort entry at base +
// i x 8. The emitter's own depth-sort flag is not consulted.
void PrepareMassParticleDepthSort(prim::massparticle::Primitive* elements, std::int32_t liveCount,
                                  const std::int32_t* liveIndices, const DrawInfo& info,
                                  const res::MassParticle* resource,
                                  const PrepareContext& context, EmitterDepthList& list);

}  // namespace lm3

#endif  // LUMORA_RENDER_MASS_PARTICLE_FILL_H
