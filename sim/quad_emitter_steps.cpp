/*
 * Updates a Quad emitter by instantiating the shared emitter pipeline with a stateless struct
 * whose static functions forward to the Quad primitive code.
 */
#include <cstdint>

#include "sim/emitter_node_steps.h"
#include "sim/emitter_pipeline.h"
#include "sim/quad_primitive.h"

namespace lm3::obj::emitter {

namespace {

// The Quad primitive operations, as the emitter pipeline calls them.
struct QuadPrimitiveSteps {
  using Primitive = prim::quad::Primitive;
  using Record = QuadEmitter::Record;
  static constexpr bool kHasFieldStates = true;
  static constexpr bool kHasParentInfluenceTypes = true;

  static void Initialize(Primitive* first, Primitive* end, const Record* record,
                         XorShiftRandom generator, std::uint32_t seedWord) {
    prim::quad::InitializeQuadPrimitive(first, end, record, generator, seedWord);
  }
  static std::int32_t Update(Primitive* first, Primitive* end, std::int32_t firstIndex,
                             std::int32_t* live, const UpdateInfo& update, const Record* record,
                             XorShiftRandom& generator) {
    return prim::quad::UpdateQuadPrimitive(first, end, firstIndex, live, update, record, generator);
  }
  // The primitives hold pointers to one shared pair, not copies, so matrix and scale must stay in
  // place for as long as a primitive of the range may read them.
  static void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                 const Vector3* scale) {
    prim::quad::LinkParentMatrices(first, end, matrix, scale);
  }
  // In the mixed influence mode RecordPrimitiveParents calls this in place of LinkParentMatrices;
  // ComputeParentInfluenceMatrix then reads the pair to build each slot's per-frame record, and
  // points the parent links at that record.
  static void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                   const Vector3* scale) {
    prim::quad::LinkGenerateMatrices(first, end, matrix, scale);
  }
};

}  // namespace

void UpdateQuadEmitter(QuadEmitter& emitter, const UpdateInfo& update) {
  UpdateEmitterPipeline<QuadPrimitiveSteps>(emitter, update);
}

}  // namespace lm3::obj::emitter
