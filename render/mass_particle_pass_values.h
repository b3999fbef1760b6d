#ifndef LUMORA_RENDER_MASS_PARTICLE_PASS_VALUES_H
#define LUMORA_RENDER_MASS_PARTICLE_PASS_VALUES_H

// What the MassParticle passes hand the graphics card, worked out without
// the device: the texel coordinates that address the particles, the
// particles drawn, the program of the simulation step and the constants of
// the step and the initial-state passes.

#include <cstdint>

#include "core/mass_particle_record.h"
#include "core/scalar_math.h"
#include "core/vector.h"
#include "render/mass_particle_gpu_state.h"
#include "sim/primitive_records.h"

namespace lm3 {

// Two floats per particle, row by row, x fastest: the centre of texel
// (x, y) of a side x side map, x x step + half with step = 1 / side and
// half = 0.5 / side.
void WriteTexelCoordinates(float* coordinates, std::int32_t side);

// The particles stepped and drawn: BaseCount x the element's generation
// rate, truncated, within 0 .. Capacity.
std::int32_t GetMassParticleDrawCount(const MassParticleGpuState& state, float generationRate);

// The step program: 0 with restarts from the initial maps, 1 without; 2
// more when particles are fixed in world space at their birth.
std::uint32_t GetStepProgramIndex(const res::MassParticle* record);

// The step's constants, one float4 each (the programs read only x of the
// elapsed time and the deceleration).
struct StepConstants {
  Vector4 ElapsedTime;
  // The record's gravity plus the element's offset, and the element's
  // speed acceleration in w.
  Vector4 Gravity;
  Vector4 Deceleration;
  // (1, interval, start, strength): the record's noise values, interval and
  // strength times the element's factors.
  Vector4 NoiseParam;
};
StepConstants GetStepConstants(const res::MassParticle* record,
                               const prim::massparticle::Primitive& element, float frameDelta);

// The initial-state passes' lifetimes ((life, life range, 0, 0)), start ages
// ((-delay, -delay range, emission frames, side)) and point sizes
// ((2 H size x scale, 2 H size range, 0, 0) for a viewport H lines high and
// the emitter's x scale).
Vector4 GetLifetimePassParam(const res::MassParticle* record);
Vector4 GetStartAgePassParam(const res::MassParticle* record, std::int32_t side);
Vector4 GetPointSizePassParam(const res::MassParticle* record, std::uint32_t viewportHeight,
                              float emitterScaleX);

// Noise texels in [0, 1] become [-1, 1] in the initial-state passes.
constexpr float kNoiseScalar[4] = {2.0f, 2.0f, 2.0f, 2.0f};
constexpr float kNoiseOffset[4] = {-1.0f, -1.0f, -1.0f, -1.0f};

// Two angle ranges, each given by its ends in either order, as (start,
// width, start, width).
Vector4 GetAngleRanges(float a0, float a1, float a2, float a3);

// A shape's (size x, y, z, inner ratio) and its angle ranges, for the
// emission shape's block or the goal's.
template <typename ShapeBlock>
Vector4 GetShapeRadius(const ShapeBlock* block) {
  const Vector3* size = res::GetGenerateShapeSize(block);
  return Vector4(size->x, size->y, size->z, res::GetGenerateShapeHollowRatio(block));
}
template <typename ShapeBlock>
Vector4 GetShapeAngles(const ShapeBlock* block) {
  return GetAngleRanges(res::GetGenerateShapeAngle0(block), res::GetGenerateShapeAngle1(block),
                        res::GetGenerateShapeAngle2(block), res::GetGenerateShapeAngle3(block));
}

}  // namespace lm3

#endif  // LUMORA_RENDER_MASS_PARTICLE_PASS_VALUES_H
