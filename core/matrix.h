#ifndef LUMORA_CORE_MATRIX_H
#define LUMORA_CORE_MATRIX_H

#include "core/vector.h"

namespace lm3 {

// Sixteen floats in row-major order (element 4 * row + column). Vectors are
// row vectors, p' = p * M, so the translation sits in elements 12 to 14 and
// A * B transforms by A first, then by B.
struct Matrix44 {
  float m[16];

  float& operator()(int row, int column) { return m[4 * row + column]; }
  float operator()(int row, int column) const { return m[4 * row + column]; }
};

// The upper three rows of a Matrix44: the rotation and scale block with its
// fourth column.
struct Matrix34 {
  float m[12];

  float& operator()(int row, int column) { return m[4 * row + column]; }
  float operator()(int row, int column) const { return m[4 * row + column]; }
};

static_assert(sizeof(Matrix44) == 64 && sizeof(Matrix34) == 48, "matrix layout");

// The products of a vector and a matrix that core/vector.h declares,
// inline: the vertex fills run them for every corner of every quad.
inline void TransformDirectionByMatrix(Vector3& out, const Vector3& v, const Matrix44& m) {
  out = Vector3(v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0),
                v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1),
                v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2));
}

inline void MultiplyVector4Matrix44(Vector4& out, const Vector4& a, const Matrix44& m) {
  float result[4];
  for (int j = 0; j < 4; ++j) {
    result[j] = a.x * m(0, j) + a.y * m(1, j) + a.z * m(2, j) + a.w * m(3, j);
  }
  out = Vector4(result[0], result[1], result[2], result[3]);
}

inline void TransformVector4(Vector3& v, const Matrix44& m) {
  Vector4 product;
  MultiplyVector4Matrix44(product, Vector4(v.x, v.y, v.z, v.w), m);
  v = Vector3(product.x, product.y, product.z, product.w);
}

// The builders and rotations below that name "rows 0 to 2" take either a
// Matrix44 or a Matrix34 and leave a Matrix44's row 3 untouched.

Matrix44& SetIdentityMatrix44(Matrix44& m);
void SetMatrix44Elements(Matrix44& m, float m00, float m01, float m02, float m03, float m10,
                         float m11, float m12, float m13, float m20, float m21, float m22,
                         float m23, float m30, float m31, float m32, float m33);
// Identity, then the sixteen floats of the array in row-major order.
void Matrix44FromArray(Matrix44& m, const float* elements);

Vector4 GetMatrixRow(const Matrix44& m, int row);
Vector4 GetMatrixRow(const Matrix34& m, int row);

// Rows 0 to 2 = diag(sx, sy, sz) with a zero fourth column.
template <typename M>
void MakeScaleMatrix34(M& m, float sx, float sy, float sz);
template <typename M>
void SetMatrixScale(M& m, const Vector3& scale);

// Elements 12 to 15 = (x, y, z, 1).
void SetMatrixTranslation(Matrix44& m, float x, float y, float z);
void SetMatrixTranslationFromVector(Matrix44& m, const Vector3& v);
// Elements 12 to 14 += v.x, v.y, v.z; element 15 = 1.
void AddMatrixTranslation(Matrix44& m, const Vector3& v);

// Rotation blocks, angles in radians. X: rows (1,0,0), (0,c,s), (0,-s,c);
// Y: (c,0,-s), (0,1,0), (s,0,c); Z: (c,s,0), (-s,c,0), (0,0,1). An angle of
// exactly 0 writes the identity block without evaluating sin or cos.
template <typename M>
void MakeRotationXMatrix34(M& m, float angle);
template <typename M>
void MakeRotationYMatrix34(M& m, float angle);
template <typename M>
void MakeRotationZMatrix34(M& m, float angle);

// Rows 0 to 2 are multiplied on the right by the rotation block of the axis,
// so a rotation added later applies after the ones already in the matrix;
// the translation row is not rotated. An angle of exactly +-0 leaves the
// matrix untouched (even one holding NaN); a NaN angle is applied.
template <typename M>
void RotateMatrixX(M& m, float angle);
template <typename M>
void RotateMatrixY(M& m, float angle);
template <typename M>
void RotateMatrixZ(M& m, float angle);

// X, then Y, then Z: the identity becomes Rx * Ry * Rz.
template <typename M>
void RotateMatrixXYZ(M& m, float x, float y, float z);
// Z, then X, then Y: the identity becomes Rz * Rx * Ry.
template <typename M>
void RotateMatrixZXY(M& m, float x, float y, float z);
template <typename M>
void RotateMatrixXYZByVector(M& m, const Vector3& angles);
template <typename M>
void RotateMatrixZXYByVector(M& m, const Vector3& angles);

// Rotation by angle about the axis, taken as given (not normalised); rows 0
// to 2 only.
template <typename M>
void MakeAxisAngleMatrix34(M& m, const Vector3& axis, float angle);
// m = m * R with R the axis-angle rotation; the translation row turns too.
void RotateMatrixAxisAngle(Matrix44& m, const Vector3& axis, float angle);

// m = m * T, T the identity with translation (x, y, z).
void TranslateMatrix44(Matrix44& m, float x, float y, float z);
// m = m * diag(x, y, z, 1): columns 0 to 2 of every row are scaled.
void ScaleMatrix44(Matrix44& m, float x, float y, float z);

// result = left * right; the result may be either operand.
void MultiplyMatrix44(Matrix44& result, const Matrix44& left, const Matrix44& right);
void MultiplyMatrix44InPlace(Matrix44& m, const Matrix44& other);
// The 3x3 block of a becomes a3 * b3; every other element of a stays.
void MultiplyMatrix33InPlace(Matrix44& a, const Matrix44& b);

// out = (length of row 0, row 1, row 2 over columns 0 to 2, 1).
void GetMatrixScale(const Matrix44& m, Vector3& out);

void TransposeMatrix44(Matrix44& m);
// In place; a matrix whose float determinant is exactly 0 becomes the
// identity.
void InvertMatrix44(Matrix44& m);

// Right-handed view matrix looking from eye at target.
void MakeLookAtRH(Matrix44& out, const Vector3& eye, const Vector3& target, const Vector3& up);
// Right-handed perspective projection; element 11 is -1 and element 15 is 0.
void MakePerspectiveFovRH(Matrix44& out, float fovY, float aspect, float nearZ, float farZ);
// Orthographic projection of the box [left, right] x [bottom, top] x
// [nearZ, farZ] onto clip space, for the flat 2D camera.
void MakeOrthoProjection(Matrix44& out, float left, float right, float bottom, float top,
                         float nearZ, float farZ);

}  // namespace lm3

#endif  // LUMORA_CORE_MATRIX_H
