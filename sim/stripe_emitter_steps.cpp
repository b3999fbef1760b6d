/*
 * Connects the stripe primitive functions to the shared emitter pipeline. StripePrimitiveSteps has
 * only static members and is handed over as a template argument, so the pipeline needs no object
 * of it and the calls are bound at compile time. Each function forwards its arguments unchanged.
 */
#include <cstdint>

#include "sim/emitter_node_steps.h"
#include "sim/emitter_pipeline.h"
#include "sim/stripe_primitive.h"

namespace lm3::obj::emitter {

namespace {

// The Stripe primitive operations, as the emitter pipeline calls them.
struct StripePrimitiveSteps {
  using Primitive = prim::stripe::Primitive;
  using Record = StripeEmitter::Record;
  static constexpr bool kHasFieldStates = true;
  static constexpr bool kHasParentInfluenceTypes = true;

  // The generator arrives by value, so draws made during initialisation do not advance the
  // caller's one. Update takes it by reference, and its draws persist into later primitives and
  // frames. Changing either signature would alter the random sequence.
  static void Initialize(Primitive* first, Primitive* end, const Record* record,
                         XorShiftRandom generator, std::uint32_t seedWord) {
    prim::stripe::InitializeStripePrimitive(first, end, record, generator, seedWord);
  }
  static std::int32_t Update(Primitive* first, Primitive* end, std::int32_t firstIndex,
                             std::int32_t* live, const UpdateInfo& update, const Record* record,
                             XorShiftRandom& generator) {
    return prim::stripe::UpdateStripePrimitive(first, end, firstIndex, live, update, record,
                                               generator);
  }
  static void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                 const Vector3* scale) {
    prim::stripe::LinkParentMatrices(first, end, matrix, scale);
  }
  static void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                   const Vector3* scale) {
    prim::stripe::LinkGenerateMatrices(first, end, matrix, scale);
  }
};

}  // namespace

void UpdateStripeEmitter(StripeEmitter& emitter, const UpdateInfo& update) {
  UpdateEmitterPipeline<StripePrimitiveSteps>(emitter, update);
}

}  // namespace lm3::obj::emitter
