#ifndef LUMORA_RENDER_DRAW_STATE_OBJECTS_H
#define LUMORA_RENDER_DRAW_STATE_OBJECTS_H

// The per-emitter draw-state objects of a draw-table set by kind: their
// sizes in the set's one block, their construction from the emitter's
// record when the tables are built, and the vertex stride that the Quad,
// Particle and Stripe objects keep.

#include <cstdint>

#include "core/enumerations.h"
#include "core/render_services.h"

namespace lm3 {

// QuadDrawState for Quad and Particle, SimpleParticleDrawState,
// MassParticleGpuState, ModelDrawState, StripeDrawState; 0 for a kind
// without one.
std::int32_t GetDrawStateSize(EmitterTypeConst kind);

// Constructs the kind's object in `place` (GetDrawStateSize bytes) for the
// emitter's record: no textures, the vertex stride of the record's
// TextureDrawType, the Model instance stride, and for MassParticle the
// sizes of its particle maps (its device resources come with its first
// draw).
void ConstructDrawState(EmitterTypeConst kind, void* place, const void* record,
                        const DrawTableBuildContext& context);

}  // namespace lm3

#endif  // LUMORA_RENDER_DRAW_STATE_OBJECTS_H
