/*
 * Picks random start points and matching directions on or in simple shapes and model surfaces. The
 * cube, sphere and cylinder samplers work around the origin in unrotated space; the initialisers
 * call one of them, rotate its point and derive the direction. The model path differs: a visitor
 * fills a query struct, and the point is then scaled but not rotated. Randomness comes from the
 * caller's generator, which each draw advances, so adding, removing or reordering a draw changes
 * later results.
 */
#include "sim/emission_shapes.h"

#include "core/float_conversion.h"
#include "core/runtime_globals.h"
#include "core/scalar_math.h"

namespace lm3 {

namespace {

// Axis 0 is x, 1 is y and any other value is z. This overload returns a reference, so callers can
// assign through it.
float& Component(Vector3& v, std::int32_t axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
float Component(const Vector3& v, std::int32_t axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

}  // namespace

std::int32_t GetMeshTriangleCount(const ModelMeshDescription& mesh) {
  const std::int32_t triangles = FloatToInt(static_cast<float>(mesh.IndexCount) * 0.33333334f);
  // With 25165826 indices the float product rounds to 8388609, but the indices hold only 8388608
  // whole triangles, so the integer quotient wins. A negative count skips this check and gives a
  // result of at most 0, which SampleModelTriangle rejects.
  if (mesh.IndexCount >= 0 && triangles > mesh.IndexCount / 3) {
    return mesh.IndexCount / 3;
  }
  return triangles;
}

const float* GetMeshVertexAttribute(const void* base, std::uint32_t index, std::int32_t stride) {
  return reinterpret_cast<const float*>(static_cast<const std::uint8_t*>(base) +
                                        static_cast<std::int32_t>(index) * stride);
}

void SampleCube(Vector3& out, XorShiftRandom& generator, float hollow, const Vector3& size) {
  const std::int32_t axis = RandomIntInRange(generator, 0, 3);
  // The margin of 2^-20 keeps the face of a fully hollow cube in reach of
  // the half-open draw.
  float t = static_cast<float>(static_cast<double>(RandomFloatInRange(generator, -1.0f, 1.0f)) *
                               (1.0000009536743164 - static_cast<double>(hollow)));
  // Moves the shrunken draw out of the hollow core. With hollow 0.5, a draw of 0.4 becomes about
  // 0.2 and then 0.7, and -0.4 becomes -0.7; exactly 0 goes to the negative side.
  t = t > 0.0f ? t + hollow : t - hollow;
  RandomVector3Symmetric(out, generator, size);
  // Replaces one of the three coordinates just drawn, so it has to follow RandomVector3Symmetric.
  Component(out, axis) = t * Component(size, axis);
}

void SampleSphere(Vector3& out, XorShiftRandom& generator, float hollow, const Vector3& size,
                  float angle0, float angle1, float angle2, float angle3) {
  // A negative ratio would put negative values under the cube root (NaN
  // points): below 0 it means no hollow.
  const float inner = MaxFloat(hollow, 0.0f);
  // The cube root spreads points evenly through the volume, which grows with the cube of the
  // radius. The hollow ratio is therefore a share of volume, not of radius: 0.125 leaves an inner
  // radius of 0.5.
  const float k = Pow(RandomFloatInRange(generator, inner, 1.0f), 0.33333334f);
  out = Vector3(size.x * k, size.y * k, size.z * k);
  // The bounds may come in either order; longitude 0 points along +z and 90 degrees along +x.
  const float longitude = DegreesToRadians(
      RandomFloatInRange(generator, MinFloat(angle0, angle1), MaxFloat(angle0, angle1)));
  // A lower bound above 180 is taken as a full-circle angle and halved: 360 becomes 180 and 270
  // becomes 135.
  const float lower = angle3 > 180.0f ? angle3 * 0.5f : angle3;
  const float vertical =
      RandomFloatInRange(generator, MinFloat(angle2, lower), MaxFloat(angle2, lower));
  // The height is linear in the vertical angle.
  const float c = 1.0f - 2.0f * vertical * (1.0f / 180.0f);
  // Radius of the horizontal circle at height c: a vertical angle of 45 gives c = 0.5 and a ring
  // of about 0.866. The clamp keeps rounding from putting a negative value under the root.
  const float ring = Sqrt(MaxFloat(0.0f, 1.0f - c * c));
  out.x = out.x * Sin(longitude) * ring;
  out.y = out.y * c;
  out.z = out.z * Cos(longitude) * ring;
}

void SampleCylinder(Vector3& out, XorShiftRandom& generator, float hollow, const Vector3& size,
                    float angle0, float angle1) {
  // Drawn linearly, without the root that SampleSphere takes, so hollow is a share of the radius
  // here.
  const float k = RandomFloatInRange(generator, hollow, 1.0f);
  out.x = size.x * k;
  out.y = RandomFloatInRange(generator, -0.5f, 0.5f) * size.y;
  out.z = size.z * k;
  // The members of out are set one by one, so w has to be set too before the caller transforms the
  // point as a four-component vector.
  out.w = 1.0f;
  const float from = DegreesToRadians(angle0);
  const float to = DegreesToRadians(angle1);
  const float angle = RandomFloatInRange(generator, MinFloat(from, to), MaxFloat(from, to));
  // Angle 0 points along +x and 90 degrees along +z, unlike the longitude in SampleSphere.
  out.x = out.x * Cos(angle);
  out.z = out.z * Sin(angle);
}

const float* FindByCumulativeValue(const float* begin, const float* end, const float* value) {
  const float* first = begin;
  std::int32_t count = static_cast<std::int32_t>(end - begin);
  // Entries before first are less than *value, and those from first + count on are not. The range
  // shrinks on each pass until both meet.
  while (count > 0) {
    const std::int32_t half = count / 2;
    const float* mid = first + half;
    if (*value > *mid) {
      first = mid + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return first;
}

void SampleModelTriangle(const ModelMeshDescription& mesh, void* query) {
  ModelSurfaceQuery& out = *static_cast<ModelSurfaceQuery*>(query);
  const std::int32_t triangles = GetMeshTriangleCount(mesh);
  // Without a triangle there is no point to take, and no triangle 0 to read.
  if (triangles <= 0 || mesh.Indices == nullptr || mesh.Positions == nullptr ||
      mesh.Normals == nullptr || mesh.CumulativeAreas == nullptr) {
    return;
  }
  XorShiftRandom& generator = *out.Generator;
  const float r = RandomFloatBelow(generator, mesh.SurfaceArea);
  const float* table = mesh.CumulativeAreas;
  // For triangle areas 2, 3 and 4 the table is 0, 2, 5. An r of 3 finds the entry 5 at index 2,
  // which gives triangle 1. An r of 0 finds index 0, and the clamp turns the resulting -1 into
  // triangle 0.
  const float* found = FindByCumulativeValue(table, table + triangles, &r);
  // The table holds the area before each triangle, so the triangle is the
  // one before the first entry not below r.
  const std::int32_t triangle =
      ClampInt(static_cast<std::int32_t>(found - table) - 1, 0, triangles - 1);
  const std::uint16_t* indices = mesh.Indices + 3 * triangle;
  const float a = RandomFloatBelow(generator, 1.0f);
  // Bounded by what a leaves over, so the three weights are not negative and sum to 1, which keeps
  // the point inside the triangle. For example, a = 0.5 and b = 0.25 leave c = 0.25.
  const float b = RandomFloatBelow(generator, 1.0f - a);
  const float c = 1.0f - a - b;
  const float weights[3] = {a, b, c};
  float point[3] = {0.0f, 0.0f, 0.0f};
  float normal[3] = {0.0f, 0.0f, 0.0f};
  for (int corner = 0; corner < 3; ++corner) {
    const float* p = GetMeshVertexAttribute(mesh.Positions, indices[corner], mesh.PositionStride);
    const float* n = GetMeshVertexAttribute(mesh.Normals, indices[corner], mesh.NormalStride);
    for (int i = 0; i < 3; ++i) {
      point[i] = corner == 0 ? weights[0] * p[i] : point[i] + weights[corner] * p[i];
      normal[i] = corner == 0 ? weights[0] * n[i] : normal[i] + weights[corner] * n[i];
    }
  }
  *out.Point = Vector3(point[0], point[1], point[2]);
  *out.Direction = Vector3(-normal[0], -normal[1], -normal[2]);
  out.Sampled = true;
}

void SampleModelSurface(Vector3& point, Vector3& direction, XorShiftRandom& generator,
                        const void* modelNameField, const Vector3& scale) {
  const void* model = FindModelData(modelNameField, GetResourceRegistry());
  if (model == nullptr) {
    return;
  }
  // The initialisers follow the field order of ModelSurfaceQuery. Point and Direction refer to the
  // caller's vectors, so the visitor writes straight into them.
  ModelSurfaceQuery query{&generator, &point, &direction, false};
  VisitModelMesh(model, SampleModelTriangle, &query);
  // Only a sampled point is scaled: a slot without one keeps what it held.
  if (query.Sampled) {
    MultiplyVector3(point, scale);
  }
}

// Uses no random draw. The direction is not normalised; its length is about 1.73.
void InitPointShape(Vector3& position, Vector3& direction) {
  position = Vector3(0.0f, 0.0f, 0.0f);
  direction = Vector3(1.0f, 1.0f, 1.0f);
}

void MakeShapeRotation(Matrix44& rotation, const Vector3& angles) {
  SetIdentityMatrix44(rotation);
  RotateMatrixXYZByVector(rotation, angles);
}

void InitAxisDirection(Vector3& position, Vector3& direction, XorShiftRandom& generator,
                       float hollow, const Vector3& size, const Matrix44& rotation) {
  Vector3 point;
  SampleCube(point, generator, hollow, size);
  const float ax = AbsFloat(point.x);
  const float ay = AbsFloat(point.y);
  const float az = AbsFloat(point.z);
  // Equal magnitudes prefer x over y and y over z.
  std::int32_t axis;
  // Chosen before rotation, while the coordinates still line up with the box axes. The point (0.2,
  // -0.9, 0.5) picks y and keeps its sign, so the direction is (0, -1, 0) before rotation.
  if (ay > ax) {
    axis = az > ay ? 2 : 1;
  } else {
    axis = az > ax ? 2 : 0;
  }
  Vector3 axisDirection(0.0f, 0.0f, 0.0f, point.w);
  Component(axisDirection, axis) = Component(point, axis);
  TransformVector4(point, rotation);
  TransformVector4(axisDirection, rotation);
  NormalizeVector3(axisDirection);
  position = point;
  direction = axisDirection;
}

void InitSphereGenerationPosition(Vector3& position, Vector3& direction, XorShiftRandom& generator,
                                  float hollow, const Vector3& size, const Matrix44& rotation,
                                  float angle0, float angle1, float angle2, float angle3) {
  Vector3 point;
  SampleSphere(point, generator, hollow, size, angle0, angle1, angle2, angle3);
  TransformVector4(point, rotation);
  // A copy is normalised, so the position keeps its distance from the centre. The direction is the
  // ray from the centre through the point, which on an ellipsoid of unequal radii is generally not
  // the surface normal.
  Vector3 radial = point;
  NormalizeVector3(radial);
  position = point;
  direction = radial;
}

void InitCylinderGenerationPosition(Vector3& position, Vector3& direction,
                                    XorShiftRandom& generator, float hollow, const Vector3& size,
                                    const Matrix44& rotation, float angle0, float angle1) {
  Vector3 point;
  SampleCylinder(point, generator, hollow, size, angle0, angle1);
  // Built before the point is rotated, because dropping y removes the part along the cylinder's
  // axis only in unrotated space. It then takes the same rotation as the point.
  Vector3 radial(point.x, 0.0f, point.z, 1.0f);
  TransformVector4(point, rotation);
  TransformVector4(radial, rotation);
  NormalizeVector3(radial);
  position = point;
  direction = radial;
}

}  // namespace lm3
