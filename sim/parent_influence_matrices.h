#ifndef LUMORA_SIM_PARENT_INFLUENCE_MATRICES_H
#define LUMORA_SIM_PARENT_INFLUENCE_MATRICES_H

// Where a primitive's parent links point. By the emitter's answers to its
// parent-influence questions, a primitive follows its parent's current world
// matrix and scale directly, keeps a snapshot taken when it was generated,
// or uses a record recomputed every frame from both.
//
// The parent-matrix buffer holds one snapshot per primitive slot (slot s at
// s) and, in the mixed mode, one per-frame record per slot (slot s at the
// primitive capacity + s). Each slot keeps its own snapshot: a batch that
// starts on a slot where an older batch started must not move the older
// batch's primitives that still live further on.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/instance_state.h"
#include "core/matrix.h"
#include "core/vector.h"
#include "sim/parent_matrix_record.h"

namespace lm3 {

// The parent's current world matrix and scale, as the snapshot of a newly
// generated primitive takes them before the influence types reduce them.
inline void TakeParentSnapshot(ParentMatrixRecord& snapshot, const InstanceState& parent) {
  snapshot.Matrix = GetInstanceWorldMatrix(parent);
  snapshot.Scale = GetInstanceWorldScale(parent);
}

// One per-frame record of the mixed mode: rotation, scale and translation
// taken from the parent's current matrices or from the primitive's
// generation snapshot, as the three types say. The record's scale is the one
// that belongs to the matrix: (1, 1, 1, 1) when scale is Off.
void ComputeParentInfluenceRecord(ParentMatrixRecord& out, const InstanceState& parent,
                                  const Matrix44& generateMatrix, const Vector3& generateScale,
                                  TranslateParentNodeInfluenceTypeConst translateType,
                                  RotateParentNodeInfluenceTypeConst rotateType,
                                  ScaleParentNodeInfluenceTypeConst scaleType);

}  // namespace lm3

namespace lm3::obj::emitter {

// Links the slots [first, end) of a new batch to their parent before their
// primitives are initialised, and notes the parent of every slot. Steps is
// the kind's primitive steps (LinkParentMatrices, LinkGenerateMatrices).
template <typename Steps, typename Emitter>
void RecordPrimitiveParents(Emitter& emitter, std::int32_t first, std::int32_t end,
                            InstanceState* parent) {
  const auto* record = emitter.NodeRecord;
  auto* primitives = emitter.Primitives;
  if (emitter.IsParentInfluenceAlways(record)) {
    Steps::LinkParentMatrices(primitives + first, primitives + end,
                              &GetInstanceWorldMatrix(*parent), &GetInstanceWorldScale(*parent));
  } else {
    const bool atGenerate = emitter.IsParentInfluenceAtGenerate(record);
    ParentMatrixRecord& reduced = emitter.ParentMatrices[first];
    TakeParentSnapshot(reduced, *parent);
    emitter.ApplyParentInfluence(reduced, record);
    for (std::int32_t s = first; s < end; ++s) {
      ParentMatrixRecord& snapshot = emitter.ParentMatrices[s];
      snapshot = reduced;
      if (atGenerate) {
        Steps::LinkParentMatrices(primitives + s, primitives + s + 1, &snapshot.Matrix,
                                  &snapshot.Scale);
      } else {
        Steps::LinkGenerateMatrices(primitives + s, primitives + s + 1, &snapshot.Matrix,
                                    &snapshot.Scale);
      }
    }
  }
  for (std::int32_t s = first; s < end; ++s) {
    emitter.ParentSlots[s] = parent;
  }
}

// The per-frame records of the listed primitives, in list order, and each
// primitive's parent links to its slot's record.
template <typename Primitive, typename Record>
void ComputeParentInfluenceMatrix(ParentMatrixRecord* perFrame, Primitive* primitives,
                                  std::int32_t liveTotal, const std::int32_t* liveIndices,
                                  const Record* record, InstanceState* const* parentSlots) {
  const auto translateType = res::GetTranslateParentInfluenceType(record);
  const auto rotateType = res::GetRotateParentInfluenceType(record);
  const auto scaleType = res::GetScaleParentInfluenceType(record);
  for (std::int32_t i = 0; i < liveTotal; ++i) {
    const std::int32_t s = liveIndices[i];
    Primitive& primitive = primitives[s];
    ParentMatrixRecord& out = perFrame[s];
    ComputeParentInfluenceRecord(out, *parentSlots[s], *primitive.GenerateMatrix,
                                 *primitive.GenerateScale, translateType, rotateType, scaleType);
    primitive.ParentMatrix = &out.Matrix;
    primitive.ParentScale = &out.Scale;
  }
}

// Once per update with live primitives: only the mixed mode has work.
template <typename Emitter>
void UpdateEmitterParentMatrices(Emitter& emitter) {
  const auto* record = emitter.NodeRecord;
  if (emitter.LiveTotal <= 0 || emitter.IsParentInfluenceAlways(record) ||
      emitter.IsParentInfluenceAtGenerate(record)) {
    return;
  }
  ComputeParentInfluenceMatrix(emitter.ParentMatrices + emitter.PrimitiveCapacity,
                               emitter.Primitives, emitter.LiveTotal, emitter.LiveIndices, record,
                               emitter.ParentSlots);
}

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_PARENT_INFLUENCE_MATRICES_H
