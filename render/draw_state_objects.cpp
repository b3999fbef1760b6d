/*
 * Gives each emitter kind the size of its draw-state object and builds that object in memory the
 * caller owns. The table builder adds up GetDrawStateSize over its entries to size one block, then
 * calls ConstructDrawState at each running offset. The two switches must therefore name the same
 * type for the same kind, or one object would run into the next.
 */
#include "render/draw_state_objects.h"

#include <new>

#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/stripe_record.h"
#include "render/draw_states.h"
#include "render/mass_particle_gpu_state.h"
#include "render/vertex_layout.h"

namespace lm3 {

namespace {

// The cast from void is unchecked, so Record has to be the type that the entry's kind stands for.
template <typename Record>
std::int32_t StrideOf(const void* record) {
  return GetQuadFamilyVertexStride(res::GetTextureDrawType(static_cast<const Record*>(record)));
}

}  // namespace

std::int32_t GetDrawStateSize(EmitterTypeConst kind) {
  switch (kind) {
    case EmitterTypeConst_Quad:
    case EmitterTypeConst_Particle:
      return sizeof(QuadDrawState);
    case EmitterTypeConst_SimpleParticle:
      return sizeof(SimpleParticleDrawState);
    case EmitterTypeConst_MassParticle:
      return sizeof(MassParticleGpuState);
    case EmitterTypeConst_Model:
      return sizeof(ModelDrawState);
    case EmitterTypeConst_Stripe:
      return sizeof(StripeDrawState);
    default:
      return 0;
  }
}

void ConstructDrawState(EmitterTypeConst kind, void* place, const void* record,
                        const DrawTableBuildContext& context) {
  switch (kind) {
    case EmitterTypeConst_Quad:
      new (place) QuadDrawState{{nullptr, nullptr}, StrideOf<res::Quad>(record)};
      break;
    case EmitterTypeConst_Particle:
      new (place) QuadDrawState{{nullptr, nullptr}, StrideOf<res::Particle>(record)};
      break;
    case EmitterTypeConst_SimpleParticle:
      new (place) SimpleParticleDrawState();
      break;
    case EmitterTypeConst_MassParticle: {
      auto* state = new (place) MassParticleGpuState();
      InitMassParticleGpuState(*state, static_cast<const res::MassParticle*>(record), context);
      break;
    }
    case EmitterTypeConst_Model:
      new (place) ModelDrawState{kModelInstanceBytes};
      break;
    case EmitterTypeConst_Stripe:
      new (place) StripeDrawState{{nullptr, nullptr}, nullptr, StrideOf<res::Stripe>(record)};
      break;
    // An unknown kind has size 0, so place already belongs to the next entry's object and must
    // stay untouched.
    default:
      break;
  }
}

}  // namespace lm3
