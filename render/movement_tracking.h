#ifndef LUMORA_RENDER_MOVEMENT_TRACKING_H
#define LUMORA_RENDER_MOVEMENT_TRACKING_H

// What the fills keep of a primitive's movement once its run is written:
// its last world position, which collisions measure the frame's movement
// from, and, for the kinds that face along their travel (Quad and Model),
// the direction of its last move. A primitive that stands still keeps both;
// a NaN component always counts as a move. The first move after a reset
// (last position at the origin) records the world position itself as the
// direction.

#include <cstdint>

#include "core/matrix.h"
#include "sim/primitive_records.h"

namespace lm3 {

// Position and direction: when the world position differs from the kept
// one, direction = world - last (x, y, z; its w is kept) and last = world.
void TrackQuadMovement(prim::quad::Primitive& primitive, const Matrix44& parent);
void TrackModelMovement(prim::model::Primitive& primitive, const Matrix44& parent);

// Position only.
void TrackParticlePosition(prim::particle::Primitive& primitive, const Matrix44& parent);
void TrackSimpleParticlePosition(prim::simpleparticle::Primitive& primitive,
                                 const Matrix44& parent);
void TrackStripePosition(prim::stripe::Primitive& primitive, const Matrix44& parent);

// One of the above for every primitive of a run (the `count` primitives
// that list names), each under its own parent matrix.
template <typename Primitive>
void TrackRun(Primitive* primitives, std::int32_t count, const std::int32_t* list,
              void (*track)(Primitive& primitive, const Matrix44& parent)) {
  for (std::int32_t i = 0; i < count; ++i) {
    Primitive& primitive = primitives[list[i]];
    track(primitive, *primitive.ParentMatrix);
  }
}

}  // namespace lm3

#endif  // LUMORA_RENDER_MOVEMENT_TRACKING_H
