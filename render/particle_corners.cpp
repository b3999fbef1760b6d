/*
 * Turns a rotation and a size into two world-space half-diagonals and writes a particle's vertex
 * positions from its centre and those two. The diagonals are either computed with the size already
 * in them or scaled from unit diagonals, and both ways end in the same corner writer.
 */
#include "render/particle_corners.h"

#include "render/vertex_layout.h"

namespace lm3 {

namespace {

// pi / 4 as the float pi divided by 4 (exact), so that an unturned
// particle's diagonals lie at +-45 degrees to the camera's axes.
constexpr float kQuarterPi = 3.14159265358979323846f / 4.0f;

}  // namespace

ParticleDiagonals ComputeParticleDiagonals(float rotationZ, float size,
                                           const Matrix44& inverseView) {
  // At rotation 0 and size 1 the angle is -45 degrees, so A is about (-0.71, 0.71) and B about
  // (-0.71, -0.71) before the camera's matrix is applied.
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
  Vector3 corners[4];
  AddVector3To(corners[0], centre, diagonals.A);
  AddVector3To(corners[1], centre, diagonals.B);
  SubtractVector3To(corners[2], centre, diagonals.A);
  SubtractVector3To(corners[3], centre, diagonals.B);
  StoreQuadVertexValues(position0, stride, corners, StorePosition);
}

}  // namespace lm3
