#ifndef LUMORA_SIM_PRIMITIVE_UPDATE_H
#define LUMORA_SIM_PRIMITIVE_UPDATE_H

// What the per-primitive range operations of the emitter kinds share: the
// parent links, the slot reset, and the update loop that ages every
// primitive of a range and lists the live ones.

#include <cstdint>

#include "core/matrix.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/life_policies.h"
#include "sim/transform_channels.h"

namespace lm3 {

// The parent matrix and scale that apply to every primitive of the range in
// the current frame.
template <typename Primitive>
void LinkPrimitiveParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                 const Vector3* scale) {
  for (Primitive* primitive = first; primitive != end; ++primitive) {
    primitive->ParentMatrix = matrix;
    primitive->ParentScale = scale;
  }
}

// The pair captured when the range's batch was generated.
template <typename Primitive>
void LinkPrimitiveGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                                   const Vector3* scale) {
  for (Primitive* primitive = first; primitive != end; ++primitive) {
    primitive->GenerateMatrix = matrix;
    primitive->GenerateScale = scale;
  }
}

// The reset of a regenerated slot shared by Quad, Particle, SimpleParticle,
// Model and Stripe: a new life from the record (drawn with the generator,
// then cleared of any start delay while it is not running), Reserved and
// the kept world position.
template <typename Primitive, typename Record>
void ResetPrimitiveLifeAndPosition(Primitive& primitive, const Record* record,
                                   XorShiftRandom& generator) {
  policy::InitEmitterLife(primitive.Life, record, generator);
  policy::ResetLifeIfIdle(primitive.Life);
  primitive.Reserved = 0;
  primitive.LastWorldPosition = Vector3();
}

// A primitive born in this frame keeps its initial transform through this
// frame's update.
template <typename Primitive>
bool IsPrimitiveFresh(const Primitive& primitive) {
  return primitive.Life.Fresh != 0;
}

// The update of a range of Life_Normal primitives: each is aged by one
// update; a running one has its index (firstIndex + its place in the range)
// written to the next place of liveIndices, is handed to transform with its
// salt unless it was fresh when the update began, and then to colour.
// Returns how many were listed.
template <typename Primitive, typename Transform, typename Colour>
std::int32_t UpdateLivePrimitives(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                  std::int32_t* liveIndices, const UpdateInfo& update,
                                  Transform&& transform, Colour&& colour) {
  std::int32_t listed = 0;
  std::int32_t index = firstIndex;
  for (Primitive* primitive = first; primitive != end; ++primitive, ++index) {
    const bool fresh = IsPrimitiveFresh(*primitive);
    policy::AdvanceLife(primitive->Life, update);
    if (!policy::IsLifeRunning(primitive->Life)) {
      continue;
    }
    liveIndices[listed] = index;
    const std::uint32_t salt = GetPrimitiveSalt(*primitive);
    if (!fresh) {
      transform(*primitive, salt);
    }
    colour(*primitive, salt);
    ++listed;
  }
  return listed;
}

}  // namespace lm3

#endif  // LUMORA_SIM_PRIMITIVE_UPDATE_H
