#include "render/particle_corners.h"

#include "render/vertex_layout.h"

namespace lm3 {

namespace {

// pi / 4 as the float pi divided by 4 (exact), so that an unturned
// particle's diagonals lie at +-45 degrees to the camera's axes.
constexpr float kQuarterPi = 3.14159265358979323846f / 4.0f;

void StorePosition(std::uint8_t* field, float x, float y, float z) {
  const float xyz[3] = {x, y, z};
  StoreFloats(field, xyz, 3);
}

}  // namespace

ParticleDiagonals ComputeParticleDiagonals(float rotationZ, float size,
                                           const Matrix44& inverseView) {
  const float theta = -rotationZ - kQuarterPi;
  float s = 0.0f;
  float c = 0.0f;
  SinCos(theta, s, c);
  ParticleDiagonals diagonals{Vector3(s * size, c * size, 0.0f),
                              Vector3(-c * size, s * size, 0.0f)};
  TransformXYByMatrix(diagonals.A, inverseView);
  TransformXYByMatrix(diagonals.B, inverseView);
  return diagonals;
}

ParticleDiagonals ScaleParticleDiagonals(const ParticleDiagonals& unit, float size) {
  ParticleDiagonals diagonals;
  ScaleVector3To(diagonals.A, unit.A, size);
  ScaleVector3To(diagonals.B, unit.B, size);
  return diagonals;
}

void WriteParticleCornerPositions(std::uint8_t* position0, const Vector3& centre,
                                  const ParticleDiagonals& diagonals, std::int32_t stride) {
  const Vector3& a = diagonals.A;
  const Vector3& b = diagonals.B;
  StorePosition(VertexField(position0, stride, 0), centre.x + a.x, centre.y + a.y, centre.z + a.z);
  StorePosition(VertexField(position0, stride, 1), centre.x + b.x, centre.y + b.y, centre.z + b.z);
  StorePosition(VertexField(position0, stride, 2), centre.x - a.x, centre.y - a.y, centre.z - a.z);
  StorePosition(VertexField(position0, stride, 3), centre.x - b.x, centre.y - b.y, centre.z - b.z);
  CopyQuadVertexField(position0, stride, 3 * static_cast<std::int32_t>(sizeof(float)));
}

}  // namespace lm3
