/*
 * Tests the matrix functions on small inputs whose results can be worked out by hand, under the
 * convention that points are row vectors and the translation sits in the fourth row, elements 12
 * to 14. The helpers at the top make starting matrices and offer two comparisons: bit for bit,
 * where the result must be the very same floats, and within a tolerance, where rounding may
 * differ. The tests go from rotations through products, translation and inversion to the view and
 * projection matrices, and each builds its own matrices.
 */
#include "core/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "float_bits.h"

namespace lm3 {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

Matrix44 Identity() {
  Matrix44 m;
  return SetIdentityMatrix44(m);
}

// Each element equals its index plus one, so row r, column c holds 4 * r + c + 1 and a misplaced
// element gives itself away.
Matrix44 Sequence() {
  Matrix44 m;
  SetMatrix44Elements(m, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  return m;
}

// Unlike a float comparison this tells -0 from 0 and lets a NaN equal the same NaN.
void ExpectSameBits(const Matrix44& actual, const Matrix44& expected) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(BitsOf(actual.m[i]), BitsOf(expected.m[i])) << "element " << i;
  }
}

// Even with tolerance 0 this accepts -0 for 0, which the bit comparison does not.
void ExpectNear(const Matrix44& actual, const Matrix44& expected, float tolerance) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
  }
}

// The builder writes only the upper three rows, so the matrix has to start as the identity to get
// a defined fourth row.
Matrix44 RotationX(float a) {
  Matrix44 m = Identity();
  MakeRotationXMatrix34(m, a);
  return m;
}
Matrix44 RotationY(float a) {
  Matrix44 m = Identity();
  MakeRotationYMatrix34(m, a);
  return m;
}
Matrix44 RotationZ(float a) {
  Matrix44 m = Identity();
  MakeRotationZMatrix34(m, a);
  return m;
}

TEST(MatrixTest, RotationBlocksTurnCounterclockwiseForRowVectors) {
  const float quarter = FloatFromBits(0x3fc90fdb);  // pi/2
  // X takes y to z, Y takes z to x, Z takes x to y.
  struct Case {
    Matrix44 rotation;
    Vector3 from, to;
  };
  const Case kCases[] = {
      {RotationX(quarter), Vector3(0, 1, 0), Vector3(0, 0, 1)},
      {RotationY(quarter), Vector3(0, 0, 1), Vector3(1, 0, 0)},
      {RotationZ(quarter), Vector3(1, 0, 0), Vector3(0, 1, 0)},
  };
  for (const Case& c : kCases) {
    Vector3 p = c.from;
    TransformVector4(p, c.rotation);
    EXPECT_NEAR(p.x, c.to.x, 1e-7f);
    EXPECT_NEAR(p.y, c.to.y, 1e-7f);
    EXPECT_NEAR(p.z, c.to.z, 1e-7f);
    EXPECT_EQ(p.w, 1.0f);
  }
  Matrix44 m = Identity();
  RotateMatrixZ(m, quarter);
  Vector3 p(1.0f, 0.0f, 0.0f, 1.0f);
  TransformVector4(p, m);
  EXPECT_NEAR(p.x, 0.0f, 1e-7f);
  EXPECT_EQ(p.y, 1.0f);
  EXPECT_EQ(p.w, 1.0f);
}

TEST(MatrixTest, ZeroAngleTouchesNothingAndBuildsNoTrigonometry) {
  Matrix44 m = Sequence();
  // A NaN in the matrix spreads through sums and products, so a multiplication by an identity
  // rotation would alter its neighbours and show up below.
  m.m[5] = kNaN;
  const Matrix44 before = m;
  RotateMatrixX(m, 0.0f);
  RotateMatrixY(m, -0.0f);
  RotateMatrixZ(m, 0.0f);
  ExpectSameBits(m, before);

  // NaN does not compare equal to zero, so the shortcut for zero angles must not swallow it; it
  // has to reach the cosine in element 5.
  Matrix44 nanAngle = Identity();
  RotateMatrixX(nanAngle, kNaN);
  EXPECT_TRUE(std::isnan(nanAngle.m[5]));

  Matrix44 built = Sequence();
  MakeRotationYMatrix34(built, 0.0f);
  Matrix44 expected = Identity();
  // The fourth row keeps 13 to 16 from before the build, so the expected matrix takes those from
  // the sequence.
  for (int i = 12; i < 16; ++i) {
    expected.m[i] = Sequence().m[i];
  }
  ExpectSameBits(built, expected);
}

// The exact bits of both orders, so both builds are held to the same floats.
TEST(MatrixTest, EulerOrdersMultiplyOnTheRight) {
  constexpr std::uint32_t kXyz[9] = {0xbe94a246, 0x3e5e10ce, 0x3f6e9a1d, 0xbeb3c083, 0xbf6e21c4,
                                     0x3ddb4edf, 0x3f63e4a6, 0xbe979e9e, 0x3eb13da9};
  constexpr std::uint32_t kZxy[9] = {0xbee90850, 0x3f125db3, 0xbf2ebf8d, 0x3b793dc0, 0xbf43eebf,
                                     0xbf24c241, 0xbf63f1f9, 0xbe974e6d, 0x3eb13da9};
  const float x = 0.3f, y = -1.2f, z = 2.5f;
  Matrix44 xyz = Identity();
  RotateMatrixXYZ(xyz, x, y, z);
  Matrix44 zxy = Identity();
  RotateMatrixZXYByVector(zxy, Vector3(x, y, z));
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(BitsOf(xyz(r, c)), kXyz[3 * r + c]) << r << "," << c;
      EXPECT_EQ(BitsOf(zxy(r, c)), kZxy[3 * r + c]) << r << "," << c;
    }
  }
  // Rebuilds both orders from single rotations, X then Y then Z and Z then X then Y. The
  // operations differ from the direct route, so rounding may too, hence the tolerance.
  Matrix44 product;
  MultiplyMatrix44(product, RotationX(x), RotationY(y));
  MultiplyMatrix44InPlace(product, RotationZ(z));
  ExpectNear(xyz, product, 1e-6f);
  MultiplyMatrix44(product, RotationZ(z), RotationX(x));
  MultiplyMatrix44InPlace(product, RotationY(y));
  ExpectNear(zxy, product, 1e-6f);

  // Zero angles are skipped, so with only x set the result must match the plain X rotation to the
  // bit.
  Matrix44 onlyX = Identity();
  RotateMatrixXYZ(onlyX, x, 0.0f, 0.0f);
  ExpectSameBits(onlyX, RotationX(x));
}

TEST(MatrixTest, InPlaceRotationLeavesTheTranslationRow) {
  Matrix44 m = Identity();
  SetMatrixTranslation(m, 5.0f, 6.0f, 7.0f);
  RotateMatrixY(m, 1.0f);
  EXPECT_EQ(m.m[12], 5.0f);
  EXPECT_EQ(m.m[13], 6.0f);
  EXPECT_EQ(m.m[14], 7.0f);

  // The quarter turn sends the scaled x row (2, 0, 0) to (0, 2, 0) and the y row (0, 3, 0) to (-3,
  // 0, 0); the z row stays as it is.
  Matrix34 block;
  MakeScaleMatrix34(block, 2.0f, 3.0f, 4.0f);
  RotateMatrixZ(block, FloatFromBits(0x3fc90fdb));
  EXPECT_NEAR(block(0, 1), 2.0f, 1e-6f);
  EXPECT_NEAR(block(1, 0), -3.0f, 1e-6f);
  EXPECT_EQ(block(2, 2), 4.0f);
  EXPECT_TRUE(EqualsVector4(GetMatrixRow(block, 2), Vector4(0.0f, 0.0f, 4.0f, 0.0f)));
}

TEST(MatrixTest, AxisAngleAboutXEqualsTheXBlockAndTurnsTheTranslation) {
  Matrix44 axisAngle = Identity();
  MakeAxisAngleMatrix34(axisAngle, Vector3(1.0f, 0.0f, 0.0f), 0.7f);
  ExpectNear(axisAngle, RotationX(0.7f), 0.0f);

  // In contrast to the single-axis in-place rotations, this one turns the translation as well: (1,
  // 0, 0) about z becomes (0, 1, 0).
  Matrix44 m = Identity();
  SetMatrixTranslation(m, 1.0f, 0.0f, 0.0f);
  RotateMatrixAxisAngle(m, Vector3(0.0f, 0.0f, 1.0f), FloatFromBits(0x3fc90fdb));
  EXPECT_NEAR(m.m[12], 0.0f, 1e-7f);
  EXPECT_NEAR(m.m[13], 1.0f, 1e-7f);
}

TEST(MatrixTest, ProductsApplyTheLeftOperandFirst) {
  Matrix44 scaleThenMove = Identity();
  MakeScaleMatrix34(scaleThenMove, 2.0f, 2.0f, 2.0f);
  TranslateMatrix44(scaleThenMove, 10.0f, 0.0f, 0.0f);
  Vector3 p(1.0f, 1.0f, 1.0f);
  TransformVector4(p, scaleThenMove);
  // Scaling comes first: 1 * 2 + 10 = 12. In the reverse order below it is (1 + 10) * 2 = 22.
  EXPECT_EQ(p.x, 12.0f);
  EXPECT_EQ(p.y, 2.0f);

  Matrix44 moveThenScale = Identity();
  SetMatrixTranslation(moveThenScale, 10.0f, 0.0f, 0.0f);
  ScaleMatrix44(moveThenScale, 2.0f, 2.0f, 2.0f);
  p = Vector3(1.0f, 1.0f, 1.0f);
  TransformVector4(p, moveThenScale);
  EXPECT_EQ(p.x, 22.0f);
  EXPECT_EQ(p.y, 2.0f);
}

TEST(MatrixTest, MultiplyMayOverwriteAnOperand) {
  const Matrix44 a = Sequence();
  Matrix44 b = Identity();
  SetMatrixTranslation(b, 1.0f, 2.0f, 3.0f);
  // Leaves the translation set just before in place, so b holds both a rotation and a translation.
  MakeRotationZMatrix34(b, 0.5f);
  Matrix44 expected;
  MultiplyMatrix44(expected, a, b);

  Matrix44 left = a;
  // The result is also an operand. Writing elements straight into it would feed new values into
  // later sums, so the product has to be finished before it is stored or its operands copied.
  MultiplyMatrix44(left, left, b);
  ExpectSameBits(left, expected);
  Matrix44 right = b;
  MultiplyMatrix44(right, a, right);
  ExpectSameBits(right, expected);
  // The row of a is 1, 2, 3, 4; the term with 3 is left out because b(2, 0) is 0 for a rotation
  // about z.
  EXPECT_EQ(expected(0, 0), 1.0f * b(0, 0) + 2.0f * b(1, 0) + 4.0f * b(3, 0));
}

TEST(MatrixTest, ThreeByThreeProductKeepsTheRest) {
  Matrix44 a = Sequence();
  Matrix44 b = Sequence();
  MultiplyMatrix33InPlace(a, b);
  // 1 + 10 + 27 = 38; the fourth column and row take no part in the sum and keep their old values.
  EXPECT_EQ(a(0, 0), 1.0f * 1 + 2.0f * 5 + 3.0f * 9);
  EXPECT_EQ(a(2, 2), 9.0f * 3 + 10.0f * 7 + 11.0f * 11);
  EXPECT_EQ(a(0, 3), 4.0f);
  EXPECT_EQ(a(3, 0), 13.0f);
  EXPECT_EQ(a(3, 3), 16.0f);
}

TEST(MatrixTest, BuildersAndTranslation) {
  Matrix44 m = Sequence();
  MakeScaleMatrix34(m, 2.0f, 3.0f, 4.0f);
  EXPECT_TRUE(EqualsVector4(GetMatrixRow(m, 1), Vector4(0.0f, 3.0f, 0.0f, 0.0f)));
  EXPECT_TRUE(EqualsVector4(GetMatrixRow(m, 3), Vector4(13.0f, 14.0f, 15.0f, 16.0f)));
  // Only x, y and z are added. The fourth element becomes 1, not 16 + 9, and the setter below
  // likewise ignores the 5.
  AddMatrixTranslation(m, Vector3(1.0f, 1.0f, 1.0f, 9.0f));
  EXPECT_TRUE(EqualsVector4(GetMatrixRow(m, 3), Vector4(14.0f, 15.0f, 16.0f, 1.0f)));
  SetMatrixTranslationFromVector(m, Vector3(7.0f, 8.0f, 9.0f, 5.0f));
  EXPECT_TRUE(EqualsVector4(GetMatrixRow(m, 3), Vector4(7.0f, 8.0f, 9.0f, 1.0f)));

  Vector3 scale;
  GetMatrixScale(m, scale);
  EXPECT_EQ(scale.x, 2.0f);
  EXPECT_EQ(scale.y, 3.0f);
  EXPECT_EQ(scale.z, 4.0f);
  EXPECT_EQ(scale.w, 1.0f);

  const float elements[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  Matrix44 fromArray;
  Matrix44FromArray(fromArray, elements);
  ExpectSameBits(fromArray, Sequence());
  TransposeMatrix44(fromArray);
  EXPECT_EQ(fromArray(0, 3), 13.0f);
  EXPECT_EQ(fromArray(3, 0), 4.0f);
  EXPECT_EQ(fromArray(1, 2), 10.0f);
}

TEST(MatrixTest, InverseOfSingularIsIdentity) {
  Matrix44 zeroRow = Sequence();
  zeroRow.m[4] = zeroRow.m[5] = zeroRow.m[6] = zeroRow.m[7] = 0.0f;
  InvertMatrix44(zeroRow);
  ExpectSameBits(zeroRow, Identity());
  // No row is zero, but each is the one above plus 4 in every column, so the rows are linearly
  // dependent and the determinant is 0.
  Matrix44 rankDeficient = Sequence();
  InvertMatrix44(rankDeficient);
  ExpectSameBits(rankDeficient, Identity());
}

TEST(MatrixTest, InverseUndoesRotationAndTranslation) {
  Matrix44 m = Identity();
  RotateMatrixXYZ(m, 0.3f, -1.2f, 2.5f);
  SetMatrixTranslation(m, 4.0f, -5.0f, 6.0f);
  Matrix44 inverse = m;
  InvertMatrix44(inverse);
  Matrix44 product;
  MultiplyMatrix44(product, inverse, m);
  ExpectNear(product, Identity(), 2e-6f);

  Matrix44 scaled = Identity();
  // Powers of two have exact reciprocals, so the results can be compared without a tolerance.
  MakeScaleMatrix34(scaled, 2.0f, 4.0f, 0.5f);
  InvertMatrix44(scaled);
  EXPECT_EQ(scaled(0, 0), 0.5f);
  EXPECT_EQ(scaled(1, 1), 0.25f);
  EXPECT_EQ(scaled(2, 2), 2.0f);
  EXPECT_EQ(scaled(3, 3), 1.0f);
}

TEST(MatrixTest, LookAtFromThePositiveZAxis) {
  Matrix44 view;
  // The eye looks down -z, so the view axes coincide with the world's and only the move by -5
  // remains.
  MakeLookAtRH(view, Vector3(0.0f, 0.0f, 5.0f), Vector3(), Vector3(0.0f, 1.0f, 0.0f));
  Matrix44 expected = Identity();
  SetMatrixTranslation(expected, 0.0f, 0.0f, -5.0f);
  ExpectNear(view, expected, 0.0f);

  Matrix44 side;
  MakeLookAtRH(side, Vector3(3.0f, 0.0f, 0.0f), Vector3(), Vector3(0.0f, 1.0f, 0.0f));
  // Looking along -x: the view z axis is +x, the view x axis is -z.
  EXPECT_EQ(side(0, 2), 1.0f);
  EXPECT_EQ(side(2, 0), -1.0f);
  EXPECT_EQ(side(1, 1), 1.0f);
  EXPECT_EQ(side(3, 2), -3.0f);
}

TEST(MatrixTest, PerspectiveElements) {
  Matrix44 projection;
  const float fov = FloatFromBits(0x3fc90fdb);  // pi/2: tan of the half angle is 1
  MakePerspectiveFovRH(projection, fov, 2.0f, 1.0f, 101.0f);
  EXPECT_EQ(projection.m[0], 0.5f);
  EXPECT_EQ(projection.m[5], 1.0f);
  // Far over (near - far) is 101 / (1 - 101). Element 14 is that times near, which is 1, so the
  // two are equal. Depth then runs from 0 at the near plane, 1.01 - 1.01, to 1 at the far plane,
  // (102.01 - 1.01) / 101.
  EXPECT_EQ(projection.m[10], 101.0f / -100.0f);
  EXPECT_EQ(projection.m[11], -1.0f);
  EXPECT_EQ(projection.m[14], 101.0f / -100.0f);
  EXPECT_EQ(BitsOf(projection.m[15]), 0u);
  for (const int zero : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13}) {
    EXPECT_EQ(BitsOf(projection.m[zero]), 0u) << zero;
  }
}

TEST(MatrixTest, OrthoProjectionElements) {
  Matrix44 projection;
  MakeOrthoProjection(projection, -400.0f, 400.0f, -300.0f, 300.0f, -100.0f, 100.0f);
  EXPECT_EQ(projection.m[0], 0.0025f);
  EXPECT_EQ(projection.m[5], static_cast<float>(1.0 / 300.0));
  // 2 / (near - far) = 2 / -200. Depth covers -1 to 1 here, unlike the 0 to 1 of the perspective
  // matrix.
  EXPECT_EQ(projection.m[10], -0.01f);
  EXPECT_EQ(projection.m[15], 1.0f);
  for (const int zero : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14}) {
    EXPECT_EQ(projection.m[zero], 0.0f) << zero;
  }

  // An off-centre box: its corner (left, bottom) goes to clip (-1, -1).
  MakeOrthoProjection(projection, 0.0f, 3.0f, 0.0f, 7.0f, 1.0f, 11.0f);
  EXPECT_EQ(projection.m[0], static_cast<float>(2.0 / 3.0));
  EXPECT_EQ(projection.m[5], static_cast<float>(2.0 / 7.0));
  EXPECT_EQ(projection.m[10], -0.2f);
  EXPECT_EQ(projection.m[12], -1.0f);
  EXPECT_EQ(projection.m[13], -1.0f);
  // (far + near) / (near - far) = 12 / -10. A point at z = -1 gets depth 0.2 - 1.2 = -1, and one
  // at z = -11 gets 2.2 - 1.2 = 1.
  EXPECT_EQ(projection.m[14], static_cast<float>(12.0 / -10.0));
}

}  // namespace
}  // namespace lm3
