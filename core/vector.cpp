#include "core/vector.h"

#include "core/matrix.h"

namespace lm3 {

void TransformDirection(Vector3& v, const Matrix44& m) { TransformDirectionByMatrix(v, v, m); }

void TransformDirectionByMatrix(Vector3& out, const Vector3& v, const Matrix44& m) {
  out = Vector3(v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0),
                v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1),
                v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2));
}

void TransformXYByMatrix(Vector3& v, const Matrix44& m) {
  v = Vector3(v.x * m(0, 0) + v.y * m(1, 0), v.x * m(0, 1) + v.y * m(1, 1),
              v.x * m(0, 2) + v.y * m(1, 2));
}

void TransformVector4(Vector3& v, const Matrix44& m) {
  Vector4 product;
  MultiplyVector4Matrix44(product, Vector4(v.x, v.y, v.z, v.w), m);
  v = Vector3(product.x, product.y, product.z, product.w);
}

void MultiplyVector4Matrix44(Vector4& out, const Vector4& a, const Matrix44& m) {
  float result[4];
  for (int j = 0; j < 4; ++j) {
    result[j] = a.x * m(0, j) + a.y * m(1, j) + a.z * m(2, j) + a.w * m(3, j);
  }
  out = Vector4(result[0], result[1], result[2], result[3]);
}

}  // namespace lm3
