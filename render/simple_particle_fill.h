#ifndef LUMORA_RENDER_SIMPLE_PARTICLE_FILL_H
#define LUMORA_RENDER_SIMPLE_PARTICLE_FILL_H

// The vertex fill of the SimpleParticle emitter, run by its draw entry
// (DrawSimpleParticleEmitter, sim/emitter_draw_entries.h) on the framework
// of render/emitter_draw_entry.h: one point vertex per particle
// (render/simple_particle_vertex.h), one after the other.

#include <cstdint>

#include "core/draw_info.h"
#include "core/simple_particle_record.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "sim/primitive_records.h"

namespace lm3 {

// One run: the particles' point vertices from region on, then, when a
// FieldCollision child measures their movement, their last world
// positions; without a region nothing is written or tracked. Mode1
// premultiplies the colours by alpha, Mode0 does not.
void FillSimpleParticleVertices(SimpleParticleDrawState& drawState,
                                prim::simpleparticle::Primitive* primitives, std::int32_t count,
                                const std::int32_t* list, const DrawInfo& info,
                                const FillContext& context, const res::SimpleParticle* resource,
                                std::uint8_t* region, std::uint8_t modeByte);

}  // namespace lm3

#endif  // LUMORA_RENDER_SIMPLE_PARTICLE_FILL_H
