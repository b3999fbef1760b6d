/*
 * Defines the two in-place vector and matrix products that need Matrix44 complete, which
 * core/vector.h only declares.
 */
#include "core/vector.h"

#include "core/matrix.h"

namespace lm3 {

void TransformDirection(Vector3& v, const Matrix44& m) { TransformDirectionByMatrix(v, v, m); }

void TransformXYByMatrix(Vector3& v, const Matrix44& m) {
  v = Vector3(v.x * m(0, 0) + v.y * m(1, 0), v.x * m(0, 1) + v.y * m(1, 1),
              v.x * m(0, 2) + v.y * m(1, 2));
}

}  // namespace lm3
