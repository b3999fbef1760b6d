#ifndef LUMORA_RENDER_MASS_PARTICLE_ELEMENT_H
#define LUMORA_RENDER_MASS_PARTICLE_ELEMENT_H

// What the graphics passes read of a MassParticle element, by meaning: the
// simulation keeps the per-emitter factors under the values they start with
// (nothing changes them afterwards), and the stamp of its last update.

#include "core/vector.h"
#include "sim/primitive_records.h"

namespace lm3 {

using MassParticleElement = prim::massparticle::Primitive;

inline float GetElementSizeFactor(const MassParticleElement& e) { return e.UnitValue; }
inline const Vector3& GetElementOffsetPosition(const MassParticleElement& e) {
  return e.ZeroVector0;
}
inline float GetElementSpeedAcceleration(const MassParticleElement& e) { return e.ZeroValue; }
inline const Vector3& GetElementGravityOffset(const MassParticleElement& e) {
  return e.ZeroVector1;
}
inline float GetElementDecelerationFactor(const MassParticleElement& e) {
  return e.UnitFactors[0];
}
inline float GetElementNoiseStrengthFactor(const MassParticleElement& e) {
  return e.UnitFactors[1];
}
inline float GetElementNoiseIntervalFactor(const MassParticleElement& e) {
  return e.UnitFactors[2];
}
// Red, green, blue and alpha.
inline Vector4 GetElementColor(const MassParticleElement& e) {
  return Vector4(e.UnitFactors[3], e.UnitFactors[4], e.UnitFactors[5], e.UnitFactors[7]);
}

// The generation-rate factor and the frame delta of the update that
// stamped the element last.
inline float GetElementGenerationRate(const MassParticleElement& e) { return e.StampRate; }
inline float GetElementFrameDelta(const MassParticleElement& e) { return e.StampDelta; }

}  // namespace lm3

#endif  // LUMORA_RENDER_MASS_PARTICLE_ELEMENT_H
