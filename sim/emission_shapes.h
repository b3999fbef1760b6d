#ifndef LUMORA_SIM_EMISSION_SHAPES_H
#define LUMORA_SIM_EMISSION_SHAPES_H

// Where a new primitive, child instance or goal point starts: a random point
// on or in the shape that a record names, and the direction that goes with
// it. The samplers know only geometry and the generator; the order of their
// draws is fixed, so one generator state always gives the same point. The
// shape initialisers read a record's generation-shape block, sample, rotate
// and derive the direction.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/matrix.h"
#include "core/render_services.h"
#include "core/vector.h"
#include "core/xorshift_random.h"

namespace lm3 {

// In or on the box of half extents size. Draws the axis, the hollow
// coordinate, then x, y, z; the chosen axis keeps at least hollow x size
// from the centre (on the faces at hollow 1).
void SampleCube(Vector3& out, XorShiftRandom& generator, float hollow, const Vector3& size);

// In or on the ellipsoid of radii size, between the horizontal bounds
// angle0 and angle1 and the vertical bounds angle2 and angle3 (degrees, 0 at
// the top, 180 at the bottom). Draws the radius, the longitude, then the
// vertical angle.
void SampleSphere(Vector3& out, XorShiftRandom& generator, float hollow, const Vector3& size,
                  float angle0, float angle1, float angle2, float angle3);

// In or on the cylinder of radii size.x and size.z and height size.y,
// centred on its height, between the horizontal bounds (degrees). Draws the
// radius, the height, then the angle.
void SampleCylinder(Vector3& out, XorShiftRandom& generator, float hollow, const Vector3& size,
                    float angle0, float angle1);

// A point on the surface of the model that the record field names, scaled
// by scale, and the negated surface normal there (not scaled, not
// normalised). An unknown model or a mesh without triangles writes nothing.
void SampleModelSurface(Vector3& point, Vector3& direction, XorShiftRandom& generator,
                        const void* modelNameField, const Vector3& scale);

// The mesh's triangles: its index count times the float third, truncated,
// and never more than its indices hold (the float third rounds up for very
// large meshes).
std::int32_t GetMeshTriangleCount(const ModelMeshDescription& mesh);
// The attribute of vertex `index` in an array of `stride`-byte vertices.
const float* GetMeshVertexAttribute(const void* base, std::uint32_t index, std::int32_t stride);

// The first entry of the ascending table [begin, end) that is not less than
// *value; end when there is none.
const float* FindByCumulativeValue(const float* begin, const float* end, const float* value);

// What the triangle sampler fills in; the model service hands it on.
struct ModelSurfaceQuery {
  XorShiftRandom* Generator;
  Vector3* Point;
  Vector3* Direction;
  // Set once a point was written.
  bool Sampled;
};

// The mesh visitor of SampleModelSurface: picks a triangle by area, then a
// point in it. query is a ModelSurfaceQuery.
void SampleModelTriangle(const ModelMeshDescription& mesh, void* query);

// The per-type shape initialisers of the primitives.
void InitPointShape(Vector3& position, Vector3& direction);
// The axis of the largest coordinate of the unrotated point is the
// direction.
void InitAxisDirection(Vector3& position, Vector3& direction, XorShiftRandom& generator,
                       float hollow, const Vector3& size, const Matrix44& rotation);
void InitSphereGenerationPosition(Vector3& position, Vector3& direction, XorShiftRandom& generator,
                                  float hollow, const Vector3& size, const Matrix44& rotation,
                                  float angle0, float angle1, float angle2, float angle3);
void InitCylinderGenerationPosition(Vector3& position, Vector3& direction,
                                    XorShiftRandom& generator, float hollow, const Vector3& size,
                                    const Matrix44& rotation, float angle0, float angle1);

// The shape rotation as stored (radians), X, then Y, then Z.
void MakeShapeRotation(Matrix44& rotation, const Vector3& angles);

// GeneratePosition and GenerateDirection of a new primitive, by the
// record's GenerateShapeType; a type the runtime does not know leaves both
// as the slot held them. For the emitter records with a generation-shape
// block (all but MassParticle).
template <typename Record>
void InitGenerationShape(const Record* record, XorShiftRandom& generator, Vector3& position,
                         Vector3& direction) {
  switch (res::GetGenerateShapeType(record)) {
    case GenerateShapeTypeConst_Point:
      InitPointShape(position, direction);
      return;
    case GenerateShapeTypeConst_Cube: {
      Matrix44 rotation;
      MakeShapeRotation(rotation, *res::GetGenerateShapeRotation(record));
      InitAxisDirection(position, direction, generator, res::GetGenerateShapeHollowRatio(record),
                        *res::GetGenerateShapeSize(record), rotation);
      return;
    }
    case GenerateShapeTypeConst_Sphere: {
      Matrix44 rotation;
      MakeShapeRotation(rotation, *res::GetGenerateShapeRotation(record));
      InitSphereGenerationPosition(
          position, direction, generator, res::GetGenerateShapeHollowRatio(record),
          *res::GetGenerateShapeSize(record), rotation, res::GetGenerateShapeAngle0(record),
          res::GetGenerateShapeAngle1(record), res::GetGenerateShapeAngle2(record),
          res::GetGenerateShapeAngle3(record));
      return;
    }
    case GenerateShapeTypeConst_Cylinder: {
      Matrix44 rotation;
      MakeShapeRotation(rotation, *res::GetGenerateShapeRotation(record));
      InitCylinderGenerationPosition(
          position, direction, generator, res::GetGenerateShapeHollowRatio(record),
          *res::GetGenerateShapeSize(record), rotation, res::GetGenerateShapeAngle0(record),
          res::GetGenerateShapeAngle1(record));
      return;
    }
    case GenerateShapeTypeConst_Model:
      SampleModelSurface(position, direction, generator, res::GetShapeModelNameField(record),
                         *res::GetGenerateShapeModelScale(record));
      return;
    default:
      return;
  }
}

}  // namespace lm3

#endif  // LUMORA_SIM_EMISSION_SHAPES_H
