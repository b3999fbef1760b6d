/*
 * Tests a moved point against planes, spheres and boxes and reports where it meets the surface.
 * The plane and sphere tests come in pairs: with a radius they look at the overlap at the current
 * position, without one they follow the segment from the old position to the new. The box test
 * follows the segment and takes a radius too. No state is kept, and the output is written only
 * when the result is true.
 */
#include "sim/collision_geometry.h"

#include <cfloat>

#include "core/elementary_functions.h"
#include "core/scalar_math.h"

namespace lm3 {

namespace {

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// a + d x u, w 1.
Vector3 PointAlong(const Vector3& a, const Vector3& d, float u) {
  Vector3 p = a;
  AddScaledVector3(p, d, u);
  return p;
}

Vector3 Difference(const Vector3& a, const Vector3& b) {
  Vector3 d;
  SubtractToVector3(a, d, b);
  return d;
}

const Vector3 kNoPush(0.0f, 0.0f, 0.0f);

}  // namespace

bool CollidePlane(const Vector3& planePoint, const Vector3& normal, const Vector3& point,
                  const Vector3& previous, float radius, CollisionContact& hit) {
  // The signed distance from the plane, which holds only for a normal of unit length. Either side
  // of the plane can hit, since the test uses its absolute value.
  const float d = DotVector3(point, normal) - DotVector3(planePoint, normal);
  const float distance = AbsFloat(d);
  if (!(distance <= radius)) {
    return false;
  }
  hit.Contact = point;
  AddScaledVector3(hit.Contact, normal, -d);
  hit.Push = Difference(point, previous);
  NormalizeVector3(hit.Push);
  // The push follows the direction of movement, not the normal, and is as long as the overlap:
  // radius 1 at distance 0.25 gives 0.75.
  ScaleVector3(hit.Push, radius - distance);
  return true;
}

bool CollidePlane(const Vector3& planePoint, const Vector3& normal, const Vector3& from,
                  const Vector3& to, CollisionContact& hit) {
  const Vector3 movement = Difference(to, from);
  const float u = (DotVector3(planePoint, normal) - DotVector3(normal, from)) /
                  DotVector3(normal, movement);
  // Movement parallel to the plane divides by zero, and the resulting infinity or NaN fails this
  // test. Going from height 3 to -1 through a plane at 0 gives u = -3 / -4 = 0.75.
  if (!(u >= 0.0f && u <= 1.0f)) {
    return false;
  }
  hit.Contact = PointAlong(from, movement, u);
  hit.Push = Difference(to, hit.Contact);
  return true;
}

bool CollideSphere(const Vector3& point, float radius, const Vector3& centre, float sphereRadius,
                   CollisionContact& hit) {
  const Vector3 w = Difference(point, centre);
  const float q = LengthSquaredVector3(w);
  float penetration;
  if (q < sphereRadius * sphereRadius) {
    // Inside, the surface is met from within. With sphere radius 5 and radius 1, a distance of 4.5
    // gives 0.5, an outward push; a distance of 3 gives -1, no hit.
    penetration = Sqrt(q) + radius - sphereRadius;
    if (!(penetration > 0.0f)) {
      return false;
    }
  } else {
    const float reach = radius + sphereRadius;
    if (!(q <= reach * reach)) {
      return false;
    }
    // Zero or negative here, so the push points to the centre: a distance of 5.5 with the same
    // radii gives -0.5.
    penetration = Sqrt(q) - radius - sphereRadius;
  }
  Vector3 n = w;
  NormalizeVector3(n);
  hit.Contact = PointAlong(centre, n, sphereRadius);
  ScaleVector3To(hit.Push, n, penetration);
  hit.Push.w = 1.0f;
  return true;
}

bool CollideSphere(const Vector3& from, const Vector3& to, const Vector3& centre,
                   float sphereRadius, CollisionContact& hit) {
  const Vector3 m = Difference(from, centre);
  const Vector3 movement = Difference(to, from);
  Vector3 dir = movement;
  NormalizeVector3(dir);
  const float b = DotVector3(m, dir);
  const float c = LengthSquaredVector3(m) - sphereRadius * sphereRadius;
  // Outside and moving away, or the line passes the sphere by.
  const float discriminant = b * b - c;
  if ((c > 0.0f && b > 0.0f) || discriminant < 0.0f) {
    return false;
  }
  const float s = Sqrt(discriminant);
  // The distances along dir at which the line enters and leaves the sphere. Starting 10 from the
  // centre of a sphere of radius 2 and heading straight at it, b is -10, c is 96 and s is 2,
  // giving 8 and 12.
  const float u1 = -b - s;
  const float u2 = -b + s;
  if (u2 <= 0.0f) {
    return false;
  }
  const float u = (u1 < 0.0f && AbsFloat(u2) > AbsFloat(u1)) ? u2 : u1;
  // Because dir has unit length, u is a distance and can be compared with the length of the
  // movement.
  if (!(u * u <= LengthSquaredVector3(movement))) {
    return false;
  }
  hit.Contact = PointAlong(from, dir, u);
  hit.Push = kNoPush;
  return true;
}

// Points exactly on a face count as inside.
bool PointInBox(const Vector3& point, const Vector3& lo, const Vector3& hi) {
  for (int axis = 0; axis < 3; ++axis) {
    if (Axis(point, axis) < Axis(lo, axis) || Axis(point, axis) > Axis(hi, axis)) {
      return false;
    }
  }
  return true;
}

bool CollideCube(Vector3& contact, const Vector3& from, const Vector3& to, const Vector3& lo,
                 const Vector3& hi, float radius) {
  if (IsIdentityVector(from)) {
    return false;
  }
  Vector3 v = Difference(to, from);
  Vector3 dir = v;
  NormalizeVector3(dir);
  // Lengthens the movement by the radius, so a box just ahead of the end position is still
  // reached: moving 3 with radius 0.5 tests 3.5.
  AddScaledVector3(v, dir, radius);
  float tmin = -FLT_MAX;
  float tmax = FLT_MAX;
  for (int axis = 0; axis < 3; ++axis) {
    const float start = Axis(from, axis);
    if (AbsFloat(Axis(v, axis)) < FLT_EPSILON) {
      // Moving along the slab: it must already lie between its faces.
      if (!(Axis(lo, axis) <= start && start <= Axis(hi, axis))) {
        return false;
      }
      continue;
    }
    float u1 = (Axis(lo, axis) - start) / Axis(dir, axis);
    float u2 = (Axis(hi, axis) - start) / Axis(dir, axis);
    // When moving toward lower values, the high face is reached first.
    if (u2 < u1) {
      SwapFloat(u1, u2);
    }
    tmin = MaxFloat(tmin, u1);
    tmax = MinFloat(tmax, u2);
    // The line is in the box only while it is between all three pairs of faces. Ranges 2 to 6 and
    // 3 to 8 leave 3 to 6, but 2 to 6 and 7 to 9 leave nothing.
    if (tmin > tmax) {
      return false;
    }
  }
  Vector3 entry;
  ScaleVector3To(entry, dir, tmin);
  if (!(LengthSquaredVector3(entry) < LengthSquaredVector3(v))) {
    return false;
  }
  contact = PointAlong(from, dir, tmin);
  return true;
}

float DistanceToLineSquared(const Vector3& point, const Vector3& linePoint,
                            const Vector3& direction) {
  const Vector3 v = Difference(point, linePoint);
  const float along = DotVector3(v, direction);
  // Pythagoras, with the division making up for a direction that is not of unit length; it must
  // not be zero. An offset of (3, 4, 0) and direction (2, 0, 0) give 25 - 36 / 4 = 16.
  return LengthSquaredVector3(v) - along * along / LengthSquaredVector3(direction);
}

}  // namespace lm3
