/*
 * Binds the Model primitive functions to the shared emitter pipeline. UpdateModelEmitter selects
 * them through a template argument, and the struct's static functions pass their ranges and
 * pointers on to prim::model without keeping any state.
 */
#include <cstdint>

#include "sim/emitter_node_steps.h"
#include "sim/emitter_pipeline.h"
#include "sim/model_primitive.h"

namespace lm3::obj::emitter {

namespace {

// The Model primitive operations, as the emitter pipeline calls them.
struct ModelPrimitiveSteps {
  using Primitive = prim::model::Primitive;
  using Record = ModelEmitter::Record;
  static constexpr bool kHasFieldStates = true;
  static constexpr bool kHasParentInfluenceTypes = true;

  // The generator is a copy, so the draws made for this range leave the caller's generator where
  // it was.
  static void Initialize(Primitive* first, Primitive* end, const Record* record,
                         XorShiftRandom generator, std::uint32_t seedWord) {
    prim::model::InitializeModelPrimitive(first, end, record, generator, seedWord);
  }
  // Unlike initialisation, the update takes the record but makes no use of the generator: it draws
  // no new random numbers from it, and the animation varies through the record and each
  // primitive's salt.
  static std::int32_t Update(Primitive* first, Primitive* end, std::int32_t firstIndex,
                             std::int32_t* live, const UpdateInfo& update, const Record* record,
                             XorShiftRandom& /*generator*/) {
    return prim::model::UpdateModelPrimitive(first, end, firstIndex, live, update, record);
  }
  static void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                 const Vector3* scale) {
    prim::model::LinkParentMatrices(first, end, matrix, scale);
  }
  static void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                   const Vector3* scale) {
    prim::model::LinkGenerateMatrices(first, end, matrix, scale);
  }
};

}  // namespace

void UpdateModelEmitter(ModelEmitter& emitter, const UpdateInfo& update) {
  UpdateEmitterPipeline<ModelPrimitiveSteps>(emitter, update);
}

}  // namespace lm3::obj::emitter
