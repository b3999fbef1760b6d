/*
 * Checks the vector helpers with small whole-number inputs whose results can be worked out by
 * hand. Much of the attention goes to w, since some helpers keep the target's w and others set it
 * to 1. Other tests cover NaN and zero-length input, and the matrix tests use the elements 1 to 16
 * so that a swapped row or column changes the sums.
 */
#include "core/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/matrix.h"
#include "float_bits.h"

namespace lm3 {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Compares by value, so -0 matches 0 but a NaN component would fail even against NaN. Tests with a
// NaN component compare its bits instead.
void ExpectVector(const Vector3& v, float x, float y, float z, float w) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
  EXPECT_EQ(v.w, w);
}

TEST(VectorTest, DefaultsAndResets) {
  ExpectVector(Vector3(), 0.0f, 0.0f, 0.0f, 1.0f);
  Vector3 v(1.0f, 2.0f, 3.0f, 4.0f);
  ResetVector3(v);
  ExpectVector(v, 0.0f, 0.0f, 0.0f, 1.0f);
  Vector4 c;
  InitVector4Zero(c);
  EXPECT_TRUE(EqualsVector4(c, Vector4(0.0f, 0.0f, 0.0f, 0.0f)));
  EXPECT_FALSE(EqualsVector4(Vector4(kNaN, 0.0f, 0.0f, 0.0f), Vector4(kNaN, 0.0f, 0.0f, 0.0f)));
}

TEST(VectorTest, ComponentOperationsKeepOrSetW) {
  Vector3 v(1.0f, 2.0f, 3.0f, 7.0f);
  // The operand's w of 100 is a marker: if w took part in the sum, v.w would no longer be 7.
  AddVector3(v, Vector3(1.0f, 1.0f, 1.0f, 100.0f));
  ExpectVector(v, 2.0f, 3.0f, 4.0f, 7.0f);
  MultiplyVector3(v, Vector3(2.0f, 2.0f, 2.0f, 100.0f));
  ExpectVector(v, 4.0f, 6.0f, 8.0f, 7.0f);
  AddScaledVector3(v, Vector3(1.0f, -1.0f, 0.5f, 100.0f), 2.0f);
  ExpectVector(v, 6.0f, 4.0f, 9.0f, 7.0f);

  Vector3 out(0.0f, 0.0f, 0.0f, 5.0f);
  SubtractVector3To(out, Vector3(3.0f, 3.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
  ExpectVector(out, 2.0f, 1.0f, 0.0f, 5.0f);
  // Same difference as above, but out comes in with w = 5 and must leave with 1, so this variant
  // writes w and the one above leaves it.
  SubtractToVector3(Vector3(3.0f, 3.0f, 3.0f, 9.0f), out, Vector3(1.0f, 2.0f, 3.0f, 9.0f));
  ExpectVector(out, 2.0f, 1.0f, 0.0f, 1.0f);

  Vector3 cross(0.0f, 0.0f, 0.0f, 5.0f);
  CrossProduct(Vector3(1.0f, 0.0f, 0.0f), cross, Vector3(0.0f, 1.0f, 0.0f));
  ExpectVector(cross, 0.0f, 0.0f, 1.0f, 1.0f);
}

TEST(VectorTest, NormalizeAndSetLengthLeaveDegenerateVectorsUnchanged) {
  // One vector has length 0 and the other a NaN length; neither can be scaled to a given length.
  const Vector3 degenerate[] = {Vector3(0.0f, 0.0f, 0.0f, 3.0f), Vector3(kNaN, 1.0f, 0.0f, 3.0f)};
  for (const Vector3& d : degenerate) {
    Vector3 v = d;
    NormalizeVector3(v);
    EXPECT_EQ(BitsOf(v.x), BitsOf(d.x));
    EXPECT_EQ(v.y, d.y);
    EXPECT_EQ(v.w, 3.0f);
    v = d;
    SetLengthVector3(v, 2.0f);
    EXPECT_EQ(BitsOf(v.x), BitsOf(d.x));
    EXPECT_EQ(v.y, d.y);
  }
  Vector3 v(3.0f, 0.0f, 4.0f, 9.0f);
  NormalizeVector3(v);
  // The length is 5 from x, y and z alone; counting w = 9 would give other quotients.
  ExpectVector(v, 0.6f, 0.0f, 0.8f, 9.0f);
  v = Vector3(3.0f, 0.0f, 4.0f, 9.0f);
  SetLengthVector3(v, 10.0f);
  ExpectVector(v, 6.0f, 0.0f, 8.0f, 9.0f);
  EXPECT_EQ(LengthVector3(Vector3(3.0f, 0.0f, 4.0f)), 5.0f);
}

TEST(VectorTest, ClampsAndIdentityTest) {
  Vector3 v(-1.0f, kNaN, 2.0f, 7.0f);
  ClampVector3NonNegative(v);
  ExpectVector(v, 0.0f, 0.0f, 2.0f, 1.0f);

  Vector4 c(-1.0f, kNaN, 0.5f, 3.0f);
  ClampVector4(c, Vector4(0.0f, 0.0f, 0.0f, 0.0f), Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_TRUE(EqualsVector4(c, Vector4(0.0f, 0.0f, 0.5f, 1.0f)));

  EXPECT_TRUE(IsIdentityVector(Vector3()));
  // -0 counts as 0, so the test is by value and not by bits.
  EXPECT_TRUE(IsIdentityVector(Vector3(-0.0f, 0.0f, 0.0f, 1.0f)));
  EXPECT_FALSE(IsIdentityVector(Vector3(0.0f, 0.0f, 0.0f, 0.0f)));
  EXPECT_FALSE(IsIdentityVector(Vector3(1.0f, 0.0f, 0.0f, 1.0f)));

  Vector3 radians;
  Vector3DegreesToRadians(Vector3(180.0f, -90.0f, 0.0f, 5.0f), radians);
  EXPECT_EQ(BitsOf(radians.x), 0x40490fdbu);
  EXPECT_EQ(BitsOf(radians.y), 0xbfc90fdbu);
  EXPECT_EQ(radians.w, 5.0f);
}

TEST(VectorTest, TransformsByRowVectorConvention) {
  Matrix44 m;
  SetMatrix44Elements(m, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  Vector3 direction(1.0f, 1.0f, 1.0f, 5.0f);
  TransformDirection(direction, m);
  // x is 1 + 5 + 9 = 15: the fourth row is not added, although w is 5 on entry.
  ExpectVector(direction, 15.0f, 18.0f, 21.0f, 1.0f);

  Vector3 out;
  TransformDirectionByMatrix(out, Vector3(1.0f, 0.0f, 0.0f), m);
  ExpectVector(out, 1.0f, 2.0f, 3.0f, 1.0f);

  Vector3 corner(1.0f, 2.0f, 100.0f, 5.0f);
  TransformXYByMatrix(corner, m);
  // x is 1*1 + 2*5 = 11, so neither z = 100 nor the fourth row takes part.
  ExpectVector(corner, 11.0f, 14.0f, 17.0f, 1.0f);

  Vector3 point(1.0f, 1.0f, 1.0f, 1.0f);
  TransformVector4(point, m);
  // With w = 1 the fourth row is added, so x is 1 + 5 + 9 + 13 = 28, and w is computed as 4 + 8 +
  // 12 + 16 = 40.
  ExpectVector(point, 28.0f, 32.0f, 36.0f, 40.0f);

  Vector4 row;
  MultiplyVector4Matrix44(row, Vector4(0.0f, 0.0f, 0.0f, 1.0f), m);
  EXPECT_TRUE(EqualsVector4(row, Vector4(13.0f, 14.0f, 15.0f, 16.0f)));
}

}  // namespace
}  // namespace lm3
