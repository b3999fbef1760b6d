#ifndef LUMORA_RENDER_PARTICLE_FILL_H
#define LUMORA_RENDER_PARTICLE_FILL_H

// The vertex fill of the Particle emitter, run by its draw entry
// (DrawParticleEmitter, sim/emitter_draw_entries.h) on the framework of
// render/emitter_draw_entry.h. A particle is a camera-facing square of six
// vertices of the Quad family's layout (render/vertex_layout.h): its corners
// (render/particle_corners.h), its one colour blended with the run's parent
// colour as a quad corner's is (render/quad_colors.h), and per layer the
// texture coordinates of the layer's animation type
// (render/layer_uv_writers.h). Normal-mapped particles carry the
// billboard's tangent frame (render/tangent_frames.h) in place of layer 1.

#include <cstdint>

#include "core/draw_info.h"
#include "core/particle_record.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "sim/primitive_records.h"

namespace lm3 {

// One run: the particles' six vertices each, one after the other from
// region, then, when a FieldCollision child measures their movement, their
// last world positions; without a region nothing is written or tracked.
// The two fill sets differ only in the colour: Mode1 premultiplies Add and
// Sub emitters' colours by alpha.
void FillParticleVertices(QuadDrawState& drawState, prim::particle::Primitive* primitives,
                          std::int32_t count, const std::int32_t* list, const DrawInfo& info,
                          const FillContext& context, const res::Particle* resource,
                          std::uint8_t* region, std::uint8_t modeByte);

}  // namespace lm3

#endif  // LUMORA_RENDER_PARTICLE_FILL_H
