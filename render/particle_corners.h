#ifndef LUMORA_RENDER_PARTICLE_CORNERS_H
#define LUMORA_RENDER_PARTICLE_CORNERS_H

// The corner positions of a particle: a square that always faces the
// camera, turned about the view axis by the particle's rotation z. With P
// its world position and s its size (the scale's x times the parent scale's
// x), its half-diagonals are
//   A = (sin t, cos t) x s,  B = (-cos t, sin t) x s,  t = -rotation z - pi/4
// in the camera's plane, a pair (x, y) standing for x x right + y x up (rows
// 0 and 1 of the camera's world matrix). Vertices 0 to 3 are P + A, P + B,
// P - A and P - B: without rotation upper left, lower left, lower right and
// upper right, each s away from P, which is where the texture-coordinate
// writers put their rectangle's corners. Vertices 4 and 5 copy vertices 0
// and 2.
//
// The emitter's DrawFlags, compared as a whole word, let a run skip work:
// 1 places the particles where they stood before the fields displaced them,
// 4 turns every particle of the run by the rotation of the run's first, 5
// does both. Normal-mapped particles always take the general writer.

#include <cstdint>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/vector.h"
#include "render/world_positions.h"
#include "sim/primitive_records.h"

namespace lm3 {

enum class ParticleCornerVariant : std::uint8_t {
  General,
  WithoutFieldOffset,
  SharedRotation,
  SharedRotationWithoutFieldOffset,
};

inline ParticleCornerVariant SelectParticleCornerVariant(std::uint32_t drawFlags) {
  switch (drawFlags) {
    case 1:
      return ParticleCornerVariant::WithoutFieldOffset;
    case 4:
      return ParticleCornerVariant::SharedRotation;
    case 5:
      return ParticleCornerVariant::SharedRotationWithoutFieldOffset;
    default:
      return ParticleCornerVariant::General;
  }
}

constexpr bool SharesRotation(ParticleCornerVariant v) {
  return v == ParticleCornerVariant::SharedRotation ||
         v == ParticleCornerVariant::SharedRotationWithoutFieldOffset;
}
constexpr bool AddsFieldOffset(ParticleCornerVariant v) {
  return v == ParticleCornerVariant::General || v == ParticleCornerVariant::SharedRotation;
}

// The half-diagonals A and B in world space.
struct ParticleDiagonals {
  Vector3 A;
  Vector3 B;
};

// A and B of a rotation z and a size: scaled in the camera's plane, then
// taken into the world. With size 1 they are the unit diagonals that a run
// with a shared rotation scales per particle.
ParticleDiagonals ComputeParticleDiagonals(float rotationZ, float size,
                                           const Matrix44& inverseView);
// The unit diagonals times a particle's size.
ParticleDiagonals ScaleParticleDiagonals(const ParticleDiagonals& unit, float size);

// P + A, P + B, P - A, P - B into vertices 0 to 3 and the copies, given the
// position field of vertex 0.
void WriteParticleCornerPositions(std::uint8_t* position0, const Vector3& centre,
                                  const ParticleDiagonals& diagonals, std::int32_t stride);

// The size of a particle: its scale's x times its parent scale's x.
inline float GetParticleSize(const prim::particle::Primitive& particle) {
  return particle.ScaleValue.x * particle.ParentScale->x;
}

// One particle's corners. runDiagonals are the unit diagonals of the run's
// first particle; only the shared-rotation variants read them.
template <ParticleCornerVariant Variant>
void WriteParticleCorners(std::uint8_t* position0, const prim::particle::Primitive& particle,
                          const DrawInfo& info, const ParticleDiagonals& runDiagonals,
                          std::int32_t stride) {
  Vector3 centre;
  if constexpr (AddsFieldOffset(Variant)) {
    ComputeParticleWorldPosition(centre, particle, *particle.ParentMatrix);
  } else {
    ComputeWorldPositionWithoutFieldOffset(centre, particle, *particle.ParentMatrix);
  }
  const float size = GetParticleSize(particle);
  if constexpr (SharesRotation(Variant)) {
    WriteParticleCornerPositions(position0, centre, ScaleParticleDiagonals(runDiagonals, size),
                                 stride);
  } else {
    WriteParticleCornerPositions(
        position0, centre,
        ComputeParticleDiagonals(particle.RotateValue.z, size, *info.GetInverseViewMatrix()),
        stride);
  }
}

}  // namespace lm3

#endif  // LUMORA_RENDER_PARTICLE_CORNERS_H
