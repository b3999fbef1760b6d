#ifndef LUMORA_SIM_COLLISION_GEOMETRY_H
#define LUMORA_SIM_COLLISION_GEOMETRY_H

// The geometric tests of collisions (and the vortex's distance to its
// axis). Points are positions with w 1; only x, y and z take part, and dot
// products run over x, y and z. A proximity test asks whether a point of a
// radius touches the shape now; a segment test whether the movement from
// one point to another crossed it.

#include "core/vector.h"

namespace lm3 {

// Where a test found the shape, and how far the point must move to leave
// it (zero where a test gives no push).
struct CollisionContact {
  Vector3 Contact;
  Vector3 Push;
};

// The plane through planePoint with the given normal, against a point of
// the given radius: hit when the point lies within radius of the plane.
// The push runs along the movement from previous to point, as long as the
// overlap; without movement it is zero.
bool CollidePlane(const Vector3& planePoint, const Vector3& normal, const Vector3& point,
                  const Vector3& previous, float radius, CollisionContact& hit);
// The segment from `from` to `to` against the plane: hit when it meets the
// plane between its ends (ends included). The push runs from the contact to
// `to`. A segment without length or parallel to the plane misses.
bool CollidePlane(const Vector3& planePoint, const Vector3& normal, const Vector3& from,
                  const Vector3& to, CollisionContact& hit);

// A point of the given radius against the sphere: from outside, hit once
// the two touch; from inside, once the point reaches the surface. The
// contact lies on the surface towards the point; the push is the
// penetration along the centre-to-point direction (negative from outside).
bool CollideSphere(const Vector3& point, float radius, const Vector3& centre, float sphereRadius,
                   CollisionContact& hit);
// The segment from `from` to `to` against the sphere: hit when it enters or
// leaves the surface within its length. No push.
bool CollideSphere(const Vector3& from, const Vector3& to, const Vector3& centre,
                   float sphereRadius, CollisionContact& hit);

// lo <= point <= hi on each axis, bounds included; a comparison with a NaN
// passes.
bool PointInBox(const Vector3& point, const Vector3& lo, const Vector3& hi);
// The segment from `from` to `to`, lengthened by the radius, against the
// axis-aligned box [lo, hi] (slab test); contact is where it enters. A
// `from` of exactly (0, 0, 0, 1) is no movement known and misses.
bool CollideCube(Vector3& contact, const Vector3& from, const Vector3& to, const Vector3& lo,
                 const Vector3& hi, float radius);

// |v|^2 - (v . a)^2 / |a|^2 with v = point - linePoint and a the line's
// direction. Rounding can make it slightly negative near the line; a zero
// direction gives NaN.
float DistanceToLineSquared(const Vector3& point, const Vector3& linePoint,
                            const Vector3& direction);

}  // namespace lm3

#endif  // LUMORA_SIM_COLLISION_GEOMETRY_H
