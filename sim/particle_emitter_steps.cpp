/*
 * Binds the shared emitter update pipeline to the Particle primitive functions through a struct of
 * static members passed as a template argument, so the calls are resolved at compile time and no
 * steps object is needed.
 */
#include <cstdint>

#include "sim/emitter_node_steps.h"
#include "sim/emitter_pipeline.h"
#include "sim/particle_primitive.h"

namespace lm3::obj::emitter {

namespace {

// The Particle primitive operations, as the emitter pipeline calls them.
struct ParticlePrimitiveSteps {
  using Primitive = prim::particle::Primitive;
  using Record = ParticleEmitter::Record;
  static constexpr bool kHasFieldStates = true;
  static constexpr bool kHasParentInfluenceTypes = true;

  // The generator comes by value, so draws made here leave the caller's generator where it was;
  // Update takes a reference, and its draws move the caller's on.
  static void Initialize(Primitive* first, Primitive* end, const Record* record,
                         XorShiftRandom generator, std::uint32_t seedWord) {
    prim::particle::InitializeParticlePrimitive(first, end, record, generator, seedWord);
  }
  // With firstIndex 8 and only the first and third primitives of the range running, live receives
  // 8 and 10 and the result is 2.
  static std::int32_t Update(Primitive* first, Primitive* end, std::int32_t firstIndex,
                             std::int32_t* live, const UpdateInfo& update, const Record* record,
                             XorShiftRandom& generator) {
    return prim::particle::UpdateParticlePrimitive(first, end, firstIndex, live, update, record,
                                                   generator);
  }
  static void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                 const Vector3* scale) {
    prim::particle::LinkParentMatrices(first, end, matrix, scale);
  }
  static void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                   const Vector3* scale) {
    prim::particle::LinkGenerateMatrices(first, end, matrix, scale);
  }
};

}  // namespace

void UpdateParticleEmitter(ParticleEmitter& emitter, const UpdateInfo& update) {
  UpdateEmitterPipeline<ParticlePrimitiveSteps>(emitter, update);
}

}  // namespace lm3::obj::emitter
