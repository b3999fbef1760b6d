/*
 * Builds the matrices that scale and turn quads, and model copies that follow their movement, into
 * the world. The builders start from the scale and multiply further 3x3 factors in on the right,
 * so with row vectors a later factor acts later. A polyline takes two calls: BuildPolylineBasis
 * turns the corners to find the quad's long axis, and BuildPolylineMatrix then combines that basis
 * with the scale. The two directional builders share one movement-aligned step, whose result tells
 * whether the turn toward the camera may follow. Primitives are only read here, so their movement
 * data must be up to date before the call.
 */
#include "render/quad_orientation.h"

#include "render/facing_frame.h"

namespace lm3 {

namespace {

// AlignToMovement uses heading.y as the cosine between this vector and the heading, so the two
// have to change together.
const Vector3 kUp(0.0f, 1.0f, 0.0f);

// All four components equal as floats; NaN never matches.
bool SameVector(const Vector3& a, const Vector3& b) {
  // There is no tolerance, so the smallest representable change of position counts as movement in
  // GetHeading.
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// normalize(a - b).
Vector3 UnitDifference(const Vector3& a, const Vector3& b) {
  Vector3 difference;
  // The result is the middle argument: first minus last. CrossProduct below has the same argument
  // order.
  SubtractToVector3(a, difference, b);
  NormalizeVector3(difference);
  return difference;
}

// normalize(a x b).
Vector3 UnitCross(const Vector3& a, const Vector3& b) {
  Vector3 cross;
  CrossProduct(a, cross, b);
  NormalizeVector3(cross);
  return cross;
}

// v less its part along the unit direction d, made unit.
Vector3 PerpendicularTo(const Vector3& v, const Vector3& d) {
  Vector3 along;
  // Correct only for a unit d. With v = (1, 2, 0) and d = (0, 1, 0) the dot product is 2, the part
  // along d is (0, 2, 0), and (1, 0, 0) remains.
  ScaleVector3To(along, d, DotVector3(v, d));
  Vector3 out;
  SubtractToVector3(v, out, along);
  NormalizeVector3(out);
  return out;
}

// The middle of the edge between two turned corners, placed at W.
Vector3 EdgeMiddle(const Vector3& a, const Vector3& b, const Vector3& world) {
  Vector3 middle;
  AddVector3To(middle, a, b);
  // Halved before W is added, because W must count in full.
  ScaleVector3(middle, 0.5f);
  AddVector3(middle, world);
  return middle;
}

// The 3x3 of m becomes all zeros.
void SetZeroOrientation(Matrix44& m) { MakeScaleMatrix34(m, 0.0f, 0.0f, 0.0f); }

// The heading of a quad or a model copy, normalised: W - last world
// position when W differs from it, otherwise the tracked movement
// direction.
template <typename Primitive>
Vector3 GetHeading(const Primitive& primitive, const Vector3& world) {
  Vector3 heading = primitive.MovementDirection;
  if (!SameVector(world, primitive.LastWorldPosition)) {
    SubtractToVector3(world, heading, primitive.LastWorldPosition);
  }
  // Both sources are made unit here, as AlignToMovement takes the arc cosine of heading.y. Moving
  // from (1, 0, 0) to (4, 4, 0) gives (3, 4, 0), then (0.6, 0.8, 0).
  NormalizeVector3(heading);
  return heading;
}

// S x R x A for a primitive that has been seen moving, with its heading;
// false (and a zero 3x3) for one that has not.
template <typename Primitive>
bool BuildMovementAlignedMatrix(Matrix44& m, FillSet set, const Primitive& primitive,
                                const Vector3& world, Vector3& heading) {
  // This test comes before any look at the positions, so a changed position alone does not orient
  // the primitive. On false, heading is left unset and must not be used.
  if (IsIdentityVector(primitive.MovementDirection)) {
    SetZeroOrientation(m);
    return false;
  }
  SetScaledRotation(m, set, primitive.ScaleValue, primitive.RotateValue);
  heading = GetHeading(primitive, world);
  Matrix44 align;
  AlignToMovement(align, heading);
  MultiplyMatrix33InPlace(m, align);
  return true;
}

}  // namespace

Vector3 GetCameraPosition(const DrawInfo& info) {
  const Matrix44& camera = *info.GetInverseViewMatrix();
  return Vector3(camera(3, 0), camera(3, 1), camera(3, 2));
}

float AcosOfCosine(float cosine) {
  // NaN fails both comparisons and goes on to AcosF unchanged.
  if (cosine > 1.0f) {
    return AcosF(1.0f);
  }
  if (cosine < -1.0f) {
    return AcosF(-1.0f);
  }
  return AcosF(cosine);
}

void SetScaledRotation(Matrix44& m, FillSet set, const Vector3& scale, const Vector3& rotation) {
  // The scale goes in first so that it acts along the quad's own axes. After the rotation, an
  // uneven scale would skew the quad.
  SetMatrixScale(m, scale);
  if (set == FillSet::Mode1) {
    RotateMatrixZXYByVector(m, rotation);
  } else {
    RotateMatrixXYZByVector(m, rotation);
  }
}

void BuildPolygonMatrix(Matrix44& m, FillSet set, const Vector3& scale, const Vector3& rotation,
                        const Matrix44& parent) {
  SetScaledRotation(m, set, scale, rotation);
  // In Mode1 the corner step applies the parent's whole 3x3 to scale-influenced quads, so
  // multiplying it in here would turn them twice.
  if (set == FillSet::Mode1) {
    return;
  }
  Matrix44 unitRows = parent;
  for (int row = 0; row < 3; ++row) {
    // A row (0, 3, 0) becomes (0, 1, 0). The corner step applies the parent's scale as sigma, so
    // leaving it in these rows would scale influenced quads twice.
    Vector3 axis(parent(row, 0), parent(row, 1), parent(row, 2));
    NormalizeVector3(axis);
    unitRows(row, 0) = axis.x;
    unitRows(row, 1) = axis.y;
    unitRows(row, 2) = axis.z;
  }
  MultiplyMatrix33InPlace(m, unitRows);
}

void BuildFacingMatrix(Matrix44& m, const Vector3& scale, float rotationZ,
                       const Vector3& facingPoint, const Vector3& world) {
  Matrix44 facing;
  MakeFacingFrame(facing, facingPoint, world);
  SetMatrixScale(m, scale);
  // Spinning before the facing frame is applied turns the quad within its own plane and does not
  // tilt it away from the facing point.
  RotateMatrixZ(m, rotationZ);
  MultiplyMatrix33InPlace(m, facing);
}

void BuildPolylineBasis(Matrix44& basis, FillSet set, const prim::quad::Primitive& primitive,
                        const QuadCornerFrame& frame, const Vector3* offset, const Vector3& world,
                        const Vector3& cameraPosition) {
  // Works on a copy, so the caller's Orientation survives while the parent, sigma and the scale
  // flag carry over.
  QuadCornerFrame rotated = frame;
  SetScaledRotation(rotated.Orientation, set, primitive.ScaleValue, primitive.RotateValue);
  Vector3 turned[4];
  for (int k = 0; k < 4; ++k) {
    if (set == FillSet::Mode1) {
      // The true argument matters only in Mode1, where a scale-influenced corner takes the
      // parent's whole 3x3 here instead of sigma.
      TransformQuadCorner<FillSet::Mode1, true>(turned[k], primitive.Corner[k], rotated, offset);
    } else {
      TransformQuadCorner<FillSet::Mode0, true>(turned[k], primitive.Corner[k], rotated, offset);
    }
  }
  // Corners 0 and 1 bound the upper edge, 2 and 3 the lower. W is in both middles, so apart from
  // rounding it drops out of their difference.
  const Vector3 top = EdgeMiddle(turned[0], turned[1], world);
  const Vector3 bottom = EdgeMiddle(turned[2], turned[3], world);
  const Vector3 y = UnitDifference(top, bottom);
  const Vector3 view = UnitDifference(world, cameraPosition);
  // With y = (0, 1, 0) and the camera on the +z side, view is (0, 0, -1), x is (1, 0, 0) and z is
  // (0, 0, 1), back toward the camera.
  const Vector3 x = UnitCross(view, y);
  const Vector3 z = UnitCross(x, y);
  SetMatrix44Elements(basis,              //
                      x.x, x.y, x.z, 0.0f,  //
                      y.x, y.y, y.z, 0.0f,  //
                      z.x, z.y, z.z, 0.0f,  //
                      0.0f, 0.0f, 0.0f, 1.0f);
}

void BuildPolylineMatrix(Matrix44& m, const Vector3& scale, const Matrix44& basis) {
  SetMatrixScale(m, scale);
  // The primitive's rotation is not applied again, since it already shaped the basis through the
  // direction of its y row.
  MultiplyMatrix33InPlace(m, basis);
}

void AlignToMovement(Matrix44& a, const Vector3& heading) {
  Vector3 axis;
  CrossProduct(kUp, axis, heading);
  // For heading (1, 0, 0) the axis is (0, 0, -1) and the angle a quarter turn, which carries +y
  // onto +x.
  const float angle = AcosOfCosine(heading.y);
  // A zero cross product has no direction to normalise, so a vertical heading needs a fixed axis.
  if (LengthSquaredVector3(axis) != 0.0f) {
    NormalizeVector3(axis);
    MakeAxisAngleMatrix34(a, axis, angle);
  } else {
    MakeAxisAngleMatrix34(a, Vector3(0.0f, 0.0f, 1.0f), angle);
  }
}

void AlignToMovementFacingCamera(Matrix44& m, const Vector3& heading, const Vector3& world,
                                 const Vector3& cameraPosition) {
  Vector3 normal;
  TransformDirectionByMatrix(normal, Vector3(0.0f, 0.0f, 1.0f), m);
  NormalizeVector3(normal);
  // Both directions are flattened onto the plane across the heading, so the angle between them is
  // a pure turn about it and y stays on the movement.
  const Vector3 normalAcross = PerpendicularTo(normal, heading);
  const Vector3 toCameraAcross = PerpendicularTo(UnitDifference(cameraPosition, world), heading);

  float angle = AcosOfCosine(DotVector3(toCameraAcross, normalAcross));
  Vector3 side;
  CrossProduct(toCameraAcross, side, normalAcross);
  // The arc cosine gives only the size of the turn, and this test gives its sign. With heading (0,
  // 1, 0), normal (1, 0, 0) and camera direction (0, 0, 1), side is (0, 1, 0), so the turn is
  // minus a quarter, taking +x onto +z.
  if (DotVector3(heading, side) > 0.0f) {
    angle = -angle;
  }
  Matrix44 turn;
  MakeAxisAngleMatrix34(turn, heading, angle);
  MultiplyMatrix33InPlace(m, turn);
}

template <typename Primitive>
void BuildDirectionalMatrix(Matrix44& m, FillSet set, const Primitive& primitive,
                            const Vector3& world) {
  Vector3 heading;
  // The result can be ignored because an unmoved primitive already has its zero 3x3 and the
  // heading is not used further.
  BuildMovementAlignedMatrix(m, set, primitive, world, heading);
}

template <typename Primitive>
void BuildDirectionalPolylineMatrix(Matrix44& m, FillSet set, const Primitive& primitive,
                                    const Vector3& world, const Vector3& cameraPosition) {
  Vector3 heading;
  if (BuildMovementAlignedMatrix(m, set, primitive, world, heading)) {
    AlignToMovementFacingCamera(m, heading, world, cameraPosition);
  }
}

// The template bodies live in this source file, so another primitive type needs its own
// instantiation here to link.
template void BuildDirectionalMatrix(Matrix44&, FillSet, const prim::quad::Primitive&,
                                     const Vector3&);
template void BuildDirectionalMatrix(Matrix44&, FillSet, const prim::model::Primitive&,
                                     const Vector3&);
template void BuildDirectionalPolylineMatrix(Matrix44&, FillSet, const prim::quad::Primitive&,
                                             const Vector3&, const Vector3&);
template void BuildDirectionalPolylineMatrix(Matrix44&, FillSet, const prim::model::Primitive&,
                                             const Vector3&, const Vector3&);

}  // namespace lm3
