/*
 * Compares each primitive's current world position with the one stored in it and updates the
 * stored state only on a difference. Two shared templates do the work, one of which also records
 * the direction, and the named functions fix them to one primitive kind each so that they can be
 * passed as plain function pointers.
 */
#include "render/movement_tracking.h"

#include "render/world_positions.h"

namespace lm3 {

namespace {

// Exact float comparison of all four components; NaN never matches.
bool SamePosition(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The new world position when the primitive moved, or nothing.
template <typename Primitive>
bool FindMove(const Primitive& primitive, const Matrix44& parent, Vector3& world) {
  ComputeWorldPosition(world, primitive, parent);
  // Only compares; the caller stores the new position, since it may still need the old one.
  return !SamePosition(world, primitive.LastWorldPosition);
}

template <typename Primitive>
void TrackMovement(Primitive& primitive, const Matrix44& parent) {
  Vector3 world;
  if (FindMove(primitive, parent, world)) {
    // The direction has to be taken before the last position is overwritten, or it would be zero.
    // From (1, 0, 0) to (1, 2, 0) it is (0, 2, 0), and it stays so while the primitive rests.
    SubtractVector3To(primitive.MovementDirection, world, primitive.LastWorldPosition);
    primitive.LastWorldPosition = world;
  }
}

template <typename Primitive>
void TrackPosition(Primitive& primitive, const Matrix44& parent) {
  Vector3 world;
  if (FindMove(primitive, parent, world)) {
    primitive.LastWorldPosition = world;
  }
}

}  // namespace

void TrackQuadMovement(prim::quad::Primitive& primitive, const Matrix44& parent) {
  TrackMovement(primitive, parent);
}
void TrackModelMovement(prim::model::Primitive& primitive, const Matrix44& parent) {
  TrackMovement(primitive, parent);
}
void TrackParticlePosition(prim::particle::Primitive& primitive, const Matrix44& parent) {
  TrackPosition(primitive, parent);
}
void TrackSimpleParticlePosition(prim::simpleparticle::Primitive& primitive,
                                 const Matrix44& parent) {
  TrackPosition(primitive, parent);
}
void TrackStripePosition(prim::stripe::Primitive& primitive, const Matrix44& parent) {
  TrackPosition(primitive, parent);
}

}  // namespace lm3
