#ifndef LUMORA_SIM_PARENT_MATRIX_RECORD_H
#define LUMORA_SIM_PARENT_MATRIX_RECORD_H

#include "core/matrix.h"
#include "core/vector.h"

namespace lm3 {

// A parent matrix kept for a primitive slot: the snapshot taken when the
// slot's batch was generated, or the matrix recomputed every frame when the
// emitter's influence types are mixed.
struct ParentMatrixRecord {
  Matrix44 Matrix;
  // The scale that belongs to Matrix.
  Vector3 Scale;
};

static_assert(sizeof(ParentMatrixRecord) == 80, "parent-matrix record layout");

}  // namespace lm3

#endif  // LUMORA_SIM_PARENT_MATRIX_RECORD_H
