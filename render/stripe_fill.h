#ifndef LUMORA_RENDER_STRIPE_FILL_H
#define LUMORA_RENDER_STRIPE_FILL_H

// The vertex fill of the Stripe emitter, run by its draw entry
// (DrawStripeEmitter, sim/emitter_draw_entries.h) on the framework of
// render/emitter_draw_entry.h. The emitter is one triangle strip through
// its live primitives in live-index order, two vertices per primitive (the
// point's minus side, then its plus side; render/stripe_points.h). Each run
// of one generator record is framed by a copy of its first vertex before it
// and of its last after it (render/stripe_run_hooks.h), so that the runs
// join through triangles without area and every run adds an even number of
// vertices, keeping the strip's winding.

#include <cstdint>

#include "core/draw_info.h"
#include "core/stripe_record.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "sim/primitive_records.h"

namespace lm3 {

// A Facing ribbon widens across the line of sight from the point its
// FacingType chooses; other StripeTypes leave the point alone.
void SetStripeFacingPoint(FillContext& context, const DrawInfo& info, const res::Stripe* resource);

// One run of `count` points from `region` (nothing at all when region is
// null): positions, colours, and for each texture layer its coordinates,
// or for normal mapping layer 0 and the tangent frame. Along the run t
// steps from 0 at the first point to 1 at the last; every texture layer
// shows the texture state of the run's first primitive. Then the run's
// positions are tracked when a FieldCollision child measures them.
void FillStripeVertices(StripeDrawState& drawState, prim::stripe::Primitive* primitives,
                        std::int32_t count, const std::int32_t* list, const DrawInfo& info,
                        const FillContext& context, const res::Stripe* resource,
                        std::uint8_t* region, std::uint8_t modeByte);

}  // namespace lm3

#endif  // LUMORA_RENDER_STRIPE_FILL_H
