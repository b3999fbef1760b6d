/*
 * Binds the MassParticle element functions to the shared emitter pipeline.
 * UpdateMassParticleEmitter passes a struct of static functions and constants as a template
 * argument, so the calls are resolved at compile time and no step object is created. The functions
 * hold no state and forward to prim::massparticle.
 */
#include <cstdint>

#include "sim/emitter_node_steps.h"
#include "sim/emitter_pipeline.h"
#include "sim/mass_particle_primitive.h"

namespace lm3::obj::emitter {

namespace {

// The MassParticle primitive operations, as the emitter pipeline calls them.
struct MassParticlePrimitiveSteps {
  using Primitive = prim::massparticle::Primitive;
  using Record = MassParticleEmitter::Record;
  // Elements keep no field states and always follow their parent's live
  // matrices.
  static constexpr bool kHasFieldStates = false;
  static constexpr bool kHasParentInfluenceTypes = false;

  // The generator comes by value, so nothing done here can advance the caller's random sequence.
  static void Initialize(Primitive* first, Primitive* end, const Record* record,
                         XorShiftRandom generator, std::uint32_t seedWord) {
    prim::massparticle::InitializeMassParticlePrimitive(first, end, record, generator, seedWord);
  }
  // The record and generator stay unnamed because this kind's update works from the element's life
  // and the update info alone. The result is the number of entries written to live.
  static std::int32_t Update(Primitive* first, Primitive* end, std::int32_t firstIndex,
                             std::int32_t* live, const UpdateInfo& update, const Record* /*record*/,
                             XorShiftRandom& /*generator*/) {
    return prim::massparticle::UpdateMassParticlePrimitive(first, end, firstIndex, live, update);
  }
  static void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                 const Vector3* scale) {
    prim::massparticle::LinkParentMatrices(first, end, matrix, scale);
  }
  static void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                   const Vector3* scale) {
    prim::massparticle::LinkGenerateMatrices(first, end, matrix, scale);
  }
};

}  // namespace

void UpdateMassParticleEmitter(MassParticleEmitter& emitter, const UpdateInfo& update) {
  UpdateEmitterPipeline<MassParticlePrimitiveSteps>(emitter, update);
}

}  // namespace lm3::obj::emitter
