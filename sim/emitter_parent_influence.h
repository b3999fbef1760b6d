#ifndef LUMORA_SIM_EMITTER_PARENT_INFLUENCE_H
#define LUMORA_SIM_EMITTER_PARENT_INFLUENCE_H

// The parent-influence answers of the emitter kinds whose records carry
// translate, rotate and scale influence types (all kinds but MassParticle;
// the record accessors find the Stripe's fields at its own offsets).

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/node_matrix.h"
#include "sim/parent_matrix_record.h"

namespace lm3::obj::emitter {

// Translate, rotate and scale all On: primitives follow the parent's
// current matrices and need no parent-matrix records.
template <typename Record>
bool IsParentInfluenceAllOn(const Record* record) {
  return res::GetTranslateParentInfluenceType(record) == TranslateParentNodeInfluenceTypeConst_On &&
         res::GetRotateParentInfluenceType(record) == RotateParentNodeInfluenceTypeConst_On &&
         res::GetScaleParentInfluenceType(record) == ScaleParentNodeInfluenceTypeConst_On;
}

// All three OnGenerateTime: one snapshot per primitive, taken at generation.
template <typename Record>
bool IsParentInfluenceAllOnGenerateTime(const Record* record) {
  return res::GetTranslateParentInfluenceType(record) ==
             TranslateParentNodeInfluenceTypeConst_OnGenerateTime &&
         res::GetRotateParentInfluenceType(record) ==
             RotateParentNodeInfluenceTypeConst_OnGenerateTime &&
         res::GetScaleParentInfluenceType(record) ==
             ScaleParentNodeInfluenceTypeConst_OnGenerateTime;
}

// The snapshot's matrix reduced to what the record's types inherit.
template <typename Record>
void ReduceByRecordParentInfluence(ParentMatrixRecord& parent, const Record* record) {
  ComposeNodeMatrix(parent.Matrix, res::GetTranslateParentInfluenceType(record),
                    res::GetRotateParentInfluenceType(record),
                    res::GetScaleParentInfluenceType(record));
}

// The parent-influence answers of every kind but MassParticle, over the
// emitter class template instantiated for that kind.
template <typename EmitterBase>
class RecordInfluencedEmitter : public EmitterBase {
 public:
  using Record = typename EmitterBase::Record;

  bool IsParentInfluenceAlways(const Record* record) const override {
    return IsParentInfluenceAllOn(record);
  }
  bool IsParentInfluenceAtGenerate(const Record* record) const override {
    return IsParentInfluenceAllOnGenerateTime(record);
  }
  void ApplyParentInfluence(ParentMatrixRecord& parent, const Record* record) const override {
    ReduceByRecordParentInfluence(parent, record);
  }
};

}  // namespace lm3::obj::emitter

#endif  // LUMORA_SIM_EMITTER_PARENT_INFLUENCE_H
