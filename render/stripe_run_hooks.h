#ifndef LUMORA_RENDER_STRIPE_RUN_HOOKS_H
#define LUMORA_RENDER_STRIPE_RUN_HOOKS_H

// The hooks around each Stripe run. The strips of all runs of a Stripe
// emitter are one triangle strip in the sub-buffer; each run is framed by a
// copy of its first vertex before it and of its last vertex after it, so
// that the triangles joining two runs have no area.

#include <cstdint>

#include "core/effect_state.h"
#include "render/draw_states.h"

namespace lm3 {

// Takes one vertex of the sub-buffer before the run and keeps its address
// (null when the sub-buffer has none).
void BeginStripeVertices(StripeDrawState& drawState, EffectState& state, std::int32_t node);

// Takes one vertex after the run; when it came and the vertex before the
// run was had, the run's first vertex is copied onto the kept one and its
// last vertex onto the new one.
void ContinueStripeVertices(StripeDrawState& drawState, EffectState& state, std::int32_t node);

}  // namespace lm3

#endif  // LUMORA_RENDER_STRIPE_RUN_HOOKS_H
