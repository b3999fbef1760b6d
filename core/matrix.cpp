/*
 * Builds, combines and inverts float matrices that act on row vectors. The scale and rotation
 * builders go through one helper that overwrites rows 0 to 2, so a caller that wants a complete
 * 4x4 transform has to fill row 3 itself. The X, Y and Z rotations then update two columns in
 * place, while translation and axis-angle rotation build a temporary matrix from the identity and
 * multiply by it on the right. Inversion computes its cofactors in double precision and stores
 * floats.
 */
#include "core/matrix.h"

#include <type_traits>

namespace lm3 {
namespace {

template <typename M>
constexpr bool IsMatrix = std::is_same_v<M, Matrix44> || std::is_same_v<M, Matrix34>;

// Row 3 of a Matrix44 is not written, so an uninitialised matrix is still incomplete after this
// call.
template <typename M>
void SetRows012(M& m, float r00, float r01, float r02, float r10, float r11, float r12, float r20,
                float r21, float r22) {
  m(0, 0) = r00;
  m(0, 1) = r01;
  m(0, 2) = r02;
  m(0, 3) = 0.0f;
  m(1, 0) = r10;
  m(1, 1) = r11;
  m(1, 2) = r12;
  m(1, 3) = 0.0f;
  m(2, 0) = r20;
  m(2, 1) = r21;
  m(2, 2) = r22;
  m(2, 3) = 0.0f;
}

// Determinant of the 3x3 matrix of rows r[] and columns c[] of a.
double Minor3(const double (&a)[4][4], const int (&r)[3], const int (&c)[3]) {
  const double a0 = a[r[0]][c[0]], a1 = a[r[0]][c[1]], a2 = a[r[0]][c[2]];
  const double b0 = a[r[1]][c[0]], b1 = a[r[1]][c[1]], b2 = a[r[1]][c[2]];
  const double c0 = a[r[2]][c[0]], c1 = a[r[2]][c[1]], c2 = a[r[2]][c[2]];
  return a0 * (b1 * c2 - b2 * c1) - a1 * (b0 * c2 - b2 * c0) + a2 * (b0 * c1 - b1 * c0);
}

// The indices 0 to 3 without the given one, in order.
void OthersOf(int skipped, int (&out)[3]) {
  // skipped must lie in 0 to 3; any other value would store a fourth index past the end of out.
  // Skipping 1 gives 0, 2, 3.
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    if (i != skipped) {
      out[n++] = i;
    }
  }
}

}  // namespace

Matrix44& SetIdentityMatrix44(Matrix44& m) {
  SetMatrix44Elements(m, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                      0.0f, 0.0f, 0.0f, 1.0f);
  return m;
}

// The elements arrive by value, so a caller may pass values read from m itself.
void SetMatrix44Elements(Matrix44& m, float m00, float m01, float m02, float m03, float m10,
                         float m11, float m12, float m13, float m20, float m21, float m22,
                         float m23, float m30, float m31, float m32, float m33) {
  m = Matrix44{{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}};
}

void Matrix44FromArray(Matrix44& m, const float* elements) {
  // The identity is written before the array is read, so elements must not point into m.
  SetIdentityMatrix44(m);
  for (int i = 0; i < 16; ++i) {
    m.m[i] = elements[i];
  }
}

Vector4 GetMatrixRow(const Matrix44& m, int row) {
  return Vector4(m(row, 0), m(row, 1), m(row, 2), m(row, 3));
}

Vector4 GetMatrixRow(const Matrix34& m, int row) {
  return Vector4(m(row, 0), m(row, 1), m(row, 2), m(row, 3));
}

template <typename M>
void MakeScaleMatrix34(M& m, float sx, float sy, float sz) {
  static_assert(IsMatrix<M>);
  SetRows012(m, sx, 0.0f, 0.0f, 0.0f, sy, 0.0f, 0.0f, 0.0f, sz);
}

// Replaces the block instead of multiplying it: a rotation already in rows 0 to 2 is lost.
// ScaleMatrix44 is the one that keeps it.
template <typename M>
void SetMatrixScale(M& m, const Vector3& scale) {
  MakeScaleMatrix34(m, scale.x, scale.y, scale.z);
}

void SetMatrixTranslation(Matrix44& m, float x, float y, float z) {
  m.m[12] = x;
  m.m[13] = y;
  m.m[14] = z;
  m.m[15] = 1.0f;
}

void SetMatrixTranslationFromVector(Matrix44& m, const Vector3& v) {
  SetMatrixTranslation(m, v.x, v.y, v.z);
}

// For finite values this matches TranslateMatrix44 while the fourth column is (0, 0, 0, 1),
// without the cost of a matrix product.
void AddMatrixTranslation(Matrix44& m, const Vector3& v) {
  m.m[12] += v.x;
  m.m[13] += v.y;
  m.m[14] += v.z;
  m.m[15] = 1.0f;
}

template <typename M>
void MakeRotationXMatrix34(M& m, float angle) {
  static_assert(IsMatrix<M>);
  // Minus zero takes this path too; NaN compares unequal and goes on to SinCos.
  if (angle == 0.0f) {
    MakeScaleMatrix34(m, 1.0f, 1.0f, 1.0f);
    return;
  }
  float s, c;
  SinCos(angle, s, c);
  SetRows012(m, 1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c);
}

template <typename M>
void MakeRotationYMatrix34(M& m, float angle) {
  static_assert(IsMatrix<M>);
  if (angle == 0.0f) {
    MakeScaleMatrix34(m, 1.0f, 1.0f, 1.0f);
    return;
  }
  float s, c;
  SinCos(angle, s, c);
  SetRows012(m, c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c);
}

template <typename M>
void MakeRotationZMatrix34(M& m, float angle) {
  static_assert(IsMatrix<M>);
  if (angle == 0.0f) {
    MakeScaleMatrix34(m, 1.0f, 1.0f, 1.0f);
    return;
  }
  float s, c;
  SinCos(angle, s, c);
  SetRows012(m, c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

// A rotation about x on the right mixes only columns 1 and 2, so those are updated directly
// instead of through a full product. Stopping at row 2 lets the same loop serve a Matrix34.
template <typename M>
void RotateMatrixX(M& m, float angle) {
  static_assert(IsMatrix<M>);
  if (angle == 0.0f) {
    return;
  }
  float s, c;
  SinCos(angle, s, c);
  for (int r = 0; r < 3; ++r) {
    // Both old values are read before either column is written, because each new value needs both.
    // For a quarter turn, s = 1 and c = 0, the pair (1, 0) becomes (0, 1): y turns into z.
    const float a = m(r, 1), b = m(r, 2);
    m(r, 1) = a * c - b * s;
    m(r, 2) = a * s + b * c;
  }
}

template <typename M>
void RotateMatrixY(M& m, float angle) {
  static_assert(IsMatrix<M>);
  if (angle == 0.0f) {
    return;
  }
  float s, c;
  SinCos(angle, s, c);
  for (int r = 0; r < 3; ++r) {
    // The sine signs are the reverse of the X and Z cases, matching MakeRotationYMatrix34: a
    // quarter turn takes (1, 0) to (0, -1), so x turns into minus z.
    const float a = m(r, 0), b = m(r, 2);
    m(r, 0) = a * c + b * s;
    m(r, 2) = -a * s + b * c;
  }
}

template <typename M>
void RotateMatrixZ(M& m, float angle) {
  static_assert(IsMatrix<M>);
  if (angle == 0.0f) {
    return;
  }
  float s, c;
  SinCos(angle, s, c);
  for (int r = 0; r < 3; ++r) {
    const float a = m(r, 0), b = m(r, 1);
    m(r, 0) = a * c - b * s;
    m(r, 1) = a * s + b * c;
  }
}

template <typename M>
void RotateMatrixXYZ(M& m, float x, float y, float z) {
  RotateMatrixX(m, x);
  RotateMatrixY(m, y);
  RotateMatrixZ(m, z);
}

// The parameters stay in x, y, z order although z is applied first. Rotations do not commute, so
// reordering the calls changes the result.
template <typename M>
void RotateMatrixZXY(M& m, float x, float y, float z) {
  RotateMatrixZ(m, z);
  RotateMatrixX(m, x);
  RotateMatrixY(m, y);
}

template <typename M>
void RotateMatrixXYZByVector(M& m, const Vector3& angles) {
  RotateMatrixXYZ(m, angles.x, angles.y, angles.z);
}

template <typename M>
void RotateMatrixZXYByVector(M& m, const Vector3& angles) {
  RotateMatrixZXY(m, angles.x, angles.y, angles.z);
}

// Rodrigues' formula laid out for row vectors. With axis (0, 0, 1) it reduces to the block of
// MakeRotationZMatrix34. The axis needs length 1, otherwise the block is no longer a pure
// rotation.
template <typename M>
void MakeAxisAngleMatrix34(M& m, const Vector3& axis, float angle) {
  static_assert(IsMatrix<M>);
  float s, c;
  SinCos(angle, s, c);
  const float t = 1.0f - c;
  const float x = axis.x, y = axis.y, z = axis.z;
  SetRows012(m, x * x * t + c, x * y * t + z * s, x * z * t - y * s,  //
             x * y * t - z * s, y * y * t + c, y * z * t + x * s,     //
             x * z * t + y * s, y * z * t - x * s, z * z * t + c);
}

void RotateMatrixAxisAngle(Matrix44& m, const Vector3& axis, float angle) {
  Matrix44 rotation;
  // MakeAxisAngleMatrix34 leaves row 3 unwritten, and the product below reads all sixteen
  // elements.
  SetIdentityMatrix44(rotation);
  MakeAxisAngleMatrix34(rotation, axis, angle);
  MultiplyMatrix44InPlace(m, rotation);
}

// The product adds m(r, 3) * (x, y, z) to each row r, so in an affine matrix only the translation
// row moves. Element 15 keeps its value instead of being forced to 1.
void TranslateMatrix44(Matrix44& m, float x, float y, float z) {
  Matrix44 translation;
  SetIdentityMatrix44(translation);
  SetMatrixTranslation(translation, x, y, z);
  MultiplyMatrix44InPlace(m, translation);
}

void ScaleMatrix44(Matrix44& m, float x, float y, float z) {
  // Row 3 is included, so an existing translation scales as well: (1, 2, 3) with factors of 2
  // becomes (2, 4, 6).
  for (int r = 0; r < 4; ++r) {
    m(r, 0) *= x;
    m(r, 1) *= y;
    m(r, 2) *= z;
  }
}

void MultiplyMatrix44(Matrix44& result, const Matrix44& left, const Matrix44& right) {
  // Collected in a local because result may be left or right; writing straight into it would
  // destroy elements that later sums still read.
  Matrix44 product;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      product(i, j) = left(i, 0) * right(0, j) + left(i, 1) * right(1, j) +
                      left(i, 2) * right(2, j) + left(i, 3) * right(3, j);
    }
  }
  result = product;
}

void MultiplyMatrix44InPlace(Matrix44& m, const Matrix44& other) { MultiplyMatrix44(m, m, other); }

void MultiplyMatrix33InPlace(Matrix44& a, const Matrix44& b) {
  float product[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      product[i][j] = a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j);
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      a(i, j) = product[i][j];
    }
  }
}

void GetMatrixScale(const Matrix44& m, Vector3& out) {
  float lengths[3];
  for (int r = 0; r < 3; ++r) {
    // A length has no sign, so mirroring is not recovered: a row (-2, 0, 0) reports 2.
    lengths[r] = LengthVector3(Vector3(m(r, 0), m(r, 1), m(r, 2)));
  }
  out = Vector3(lengths[0], lengths[1], lengths[2]);
}

void TransposeMatrix44(Matrix44& m) {
  for (int i = 0; i < 4; ++i) {
    // Starting above the diagonal swaps each pair once; a loop over all columns would swap twice
    // and restore the matrix.
    for (int j = i + 1; j < 4; ++j) {
      SwapFloat(m(i, j), m(j, i));
    }
  }
}

void InvertMatrix44(Matrix44& m) {
  double a[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m(i, j);
    }
  }
  // cofactor[i][j] = (-1)^(i+j) times the minor without row i and column j.
  double cofactor[4][4];
  for (int i = 0; i < 4; ++i) {
    int rows[3];
    OthersOf(i, rows);
    for (int j = 0; j < 4; ++j) {
      int columns[3];
      OthersOf(j, columns);
      const double minor = Minor3(a, rows, columns);
      cofactor[i][j] = ((i + j) & 1) != 0 ? -minor : minor;
    }
  }
  // Expansion along row 0, reusing the cofactors computed above.
  const double determinant = a[0][0] * cofactor[0][0] + a[0][1] * cofactor[0][1] +
                             a[0][2] * cofactor[0][2] + a[0][3] * cofactor[0][3];
  // The zero test uses the rounded float, so a determinant too small for float counts as singular
  // even if the double is not zero. A uniform scale of 1e-16 gives about 1e-48, which rounds to 0,
  // and m becomes the identity. The caller gets no other signal.
  const float determinantFloat = static_cast<float>(determinant);
  if (determinantFloat == 0.0f) {
    SetIdentityMatrix44(m);
    return;
  }
  const double inverseDeterminant = Reciprocal(determinantFloat);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // The adjugate is the transposed cofactor matrix.
      m(i, j) = static_cast<float>(cofactor[j][i] * inverseDeterminant);
    }
  }
}

// The eye must differ from the target and up must not be parallel to the line between them, or an
// axis has no direction to normalise. yAxis needs no normalising, being the cross product of two
// perpendicular unit vectors.
void MakeLookAtRH(Matrix44& out, const Vector3& eye, const Vector3& target, const Vector3& up) {
  Vector3 zAxis;
  SubtractToVector3(eye, zAxis, target);
  NormalizeVector3(zAxis);
  Vector3 xAxis;
  CrossProduct(up, xAxis, zAxis);
  NormalizeVector3(xAxis);
  Vector3 yAxis;
  CrossProduct(zAxis, yAxis, xAxis);
  // The axes form the columns because vectors multiply from the left. The last row moves the eye
  // to the origin.
  SetMatrix44Elements(out,                              //
                      xAxis.x, yAxis.x, zAxis.x, 0.0f,  //
                      xAxis.y, yAxis.y, zAxis.y, 0.0f,  //
                      xAxis.z, yAxis.z, zAxis.z, 0.0f,  //
                      -DotVector3(xAxis, eye), -DotVector3(yAxis, eye), -DotVector3(zAxis, eye),
                      1.0f);
}

// Depth maps to 0 at z = -nearZ and 1 at z = -farZ after the divide by w = -z. With planes 1 and
// 101, elements 10 and 14 are both -1.01: z = -1 gives 0 / 1, z = -101 gives 101 / 101. The planes
// must differ and aspect must not be 0.
void MakePerspectiveFovRH(Matrix44& out, float fovY, float aspect, float nearZ, float farZ) {
  const float halfFov = fovY * 0.5f;
  const float yScale = 1.0f / Tan(halfFov);
  const float xScale = yScale / aspect;
  const float depth = nearZ - farZ;
  SetMatrix44Elements(out,                              //
                      xScale, 0.0f, 0.0f, 0.0f,         //
                      0.0f, yScale, 0.0f, 0.0f,         //
                      0.0f, 0.0f, farZ / depth, -1.0f,  //
                      0.0f, 0.0f, nearZ * farZ / depth, 0.0f);
}

// Each pair of bounds must differ, since their difference is a divisor. With left 0 and right 800,
// the x scale is 0.0025 and the offset -1, so 0 maps to -1 and 800 to 1. Depth runs from -1 at z =
// -nearZ to 1 at z = -farZ.
void MakeOrthoProjection(Matrix44& out, float left, float right, float bottom, float top,
                         float nearZ, float farZ) {
  // The reciprocals and products in double precision, each element rounded
  // to float once.
  const double width = 1.0 / (static_cast<double>(right) - left);
  const double height = 1.0 / (static_cast<double>(top) - bottom);
  const double depth = 1.0 / (static_cast<double>(nearZ) - farZ);
  SetMatrix44Elements(out,                                                 //
                      static_cast<float>(2.0 * width), 0.0f, 0.0f, 0.0f,   //
                      0.0f, static_cast<float>(2.0 * height), 0.0f, 0.0f,  //
                      0.0f, 0.0f, static_cast<float>(2.0 * depth), 0.0f,   //
                      static_cast<float>(-(static_cast<double>(right) + left) * width),
                      static_cast<float>(-(static_cast<double>(top) + bottom) * height),
                      static_cast<float>((static_cast<double>(nearZ) + farZ) * depth), 1.0f);
}

// The header only declares these templates, so other source files can link only to the
// instantiations made here. A new matrix template needs a line in this list.
#define LUMORA_INSTANTIATE_ROWS012(M)                           \
  template void MakeScaleMatrix34<M>(M&, float, float, float);  \
  template void SetMatrixScale<M>(M&, const Vector3&);          \
  template void MakeRotationXMatrix34<M>(M&, float);            \
  template void MakeRotationYMatrix34<M>(M&, float);            \
  template void MakeRotationZMatrix34<M>(M&, float);            \
  template void RotateMatrixX<M>(M&, float);                    \
  template void RotateMatrixY<M>(M&, float);                    \
  template void RotateMatrixZ<M>(M&, float);                    \
  template void RotateMatrixXYZ<M>(M&, float, float, float);    \
  template void RotateMatrixZXY<M>(M&, float, float, float);    \
  template void RotateMatrixXYZByVector<M>(M&, const Vector3&); \
  template void RotateMatrixZXYByVector<M>(M&, const Vector3&); \
  template void MakeAxisAngleMatrix34<M>(M&, const Vector3&, float);

LUMORA_INSTANTIATE_ROWS012(Matrix44)
LUMORA_INSTANTIATE_ROWS012(Matrix34)

#undef LUMORA_INSTANTIATE_ROWS012

}  // namespace lm3
