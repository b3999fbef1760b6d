/*
 * Checks how a node's matrix is put together from its parent's under separate settings for
 * translation, rotation and scale. One form of ComposeNodeMatrix reduces a single matrix in place;
 * the other picks each part from the parent's current matrix or from the one kept from generation.
 * The second form returns a reference that may be a source rather than the output argument. Inputs
 * have different scales, turns and positions, so a part taken from the wrong source shows up in
 * the numbers.
 */
#include "core/node_matrix.h"

#include <gtest/gtest.h>

#include "float_bits.h"

namespace lm3 {
namespace {

constexpr auto kTOn = TranslateParentNodeInfluenceTypeConst_On;
constexpr auto kTGen = TranslateParentNodeInfluenceTypeConst_OnGenerateTime;
constexpr auto kROff = RotateParentNodeInfluenceTypeConst_Off;
constexpr auto kROn = RotateParentNodeInfluenceTypeConst_On;
constexpr auto kRGen = RotateParentNodeInfluenceTypeConst_OnGenerateTime;
constexpr auto kSOff = ScaleParentNodeInfluenceTypeConst_Off;
constexpr auto kSOn = ScaleParentNodeInfluenceTypeConst_On;
constexpr auto kSGen = ScaleParentNodeInfluenceTypeConst_OnGenerateTime;

// Scaled by (2, 3, 4), turned about z, moved to (5, 6, 7), with a fourth
// column that the generation form must leave alone.
Matrix44 ParentMatrix(float sx = 2.0f, float sy = 3.0f, float sz = 4.0f) {
  Matrix44 m;
  SetIdentityMatrix44(m);
  MakeScaleMatrix34(m, sx, sy, sz);
  RotateMatrixZ(m, 0.5f);
  // Set last and written straight into row 3, so the position stays exactly (5, 6, 7) whatever the
  // scale and turn are.
  SetMatrixTranslation(m, 5.0f, 6.0f, 7.0f);
  m(0, 3) = 0.25f;
  return m;
}

// The length of a row's first three elements is the scale along that axis, since turning does not
// change it. The fourth column is left out because its 0.25 would falsify the result.
float RowLength(const Matrix44& m, int r) {
  return LengthVector3(Vector3(m(r, 0), m(r, 1), m(r, 2)));
}

// Compares bit patterns rather than values, so 0.0 and -0.0 count as different and the slightest
// rounding is noticed.
void ExpectSameBits(const Matrix44& actual, const Matrix44& expected) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(BitsOf(actual.m[i]), BitsOf(expected.m[i])) << "element " << i;
  }
}

TEST(NodeMatrixTest, GenerationFormKeepsFullOrGenerationTimeInfluence) {
  // This form is given one matrix only, so full and generation-time influence have nothing to
  // differ in. Both must leave it untouched to the bit.
  for (const bool generationTime : {false, true}) {
    Matrix44 m = ParentMatrix();
    if (generationTime) {
      ComposeNodeMatrix(m, kTGen, kRGen, kSGen);
    } else {
      ComposeNodeMatrix(m, kTOn, kROn, kSOn);
    }
    ExpectSameBits(m, ParentMatrix());
  }
}

TEST(NodeMatrixTest, GenerationFormDropsScaleAndRotation) {
  Matrix44 noScale = ParentMatrix();
  ComposeNodeMatrix(noScale, kTOn, kROn, kSOff);
  for (int r = 0; r < 3; ++r) {
    // Rows of length 2, 3 and 4 are brought to length 1 while the turn stays. The fourth column
    // and the translation must not be scaled along with them.
    EXPECT_NEAR(RowLength(noScale, r), 1.0f, 1e-6f) << r;
  }
  EXPECT_EQ(noScale(0, 3), 0.25f);
  EXPECT_EQ(noScale(3, 0), 5.0f);

  Matrix44 neither = ParentMatrix();
  ComposeNodeMatrix(neither, kTOn, kROff, kSOff);
  Matrix44 expected;
  SetIdentityMatrix44(expected);
  SetMatrixTranslation(expected, 5.0f, 6.0f, 7.0f);
  expected(0, 3) = 0.25f;
  ExpectSameBits(neither, expected);

  Matrix44 scaleOnly = ParentMatrix();
  ComposeNodeMatrix(scaleOnly, kTGen, kROff, kSOn);
  // The scale moves onto the diagonal as measured row lengths, hence the tolerance. The elements
  // off the diagonal are compared exactly, as no trace of the turn may remain.
  EXPECT_NEAR(scaleOnly(0, 0), 2.0f, 1e-6f);
  EXPECT_NEAR(scaleOnly(1, 1), 3.0f, 1e-6f);
  EXPECT_NEAR(scaleOnly(2, 2), 4.0f, 1e-6f);
  EXPECT_EQ(scaleOnly(0, 1), 0.0f);
  EXPECT_EQ(scaleOnly(1, 0), 0.0f);
  EXPECT_EQ(scaleOnly(0, 3), 0.25f);
  EXPECT_EQ(scaleOnly(3, 2), 7.0f);
}

TEST(NodeMatrixTest, GenerationFormKeepsZeroRowsOfAVanishedParent) {
  Matrix44 m = ParentMatrix(0.0f, 0.0f, 0.0f);
  // Dropping the scale means dividing rows by their length, which is 0 here. The rows must stay
  // zero instead of turning into NaN.
  ComposeNodeMatrix(m, kTOn, kROn, kSOff);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(RowLength(m, r), 0.0f) << r;
  }
  Matrix44 rotateOff = ParentMatrix(0.0f, 0.0f, 0.0f);
  ComposeNodeMatrix(rotateOff, kTOn, kROff, kSOff);
  // With rotation off as well, the zero rows are not used at all and the unit matrix takes their
  // place.
  EXPECT_EQ(rotateOff(0, 0), 1.0f);
  EXPECT_EQ(rotateOff(1, 1), 1.0f);
  EXPECT_EQ(rotateOff(2, 2), 1.0f);
}

struct PerFrameInputs {
  Matrix44 parent = ParentMatrix();
  Vector3 parentScale;
  Matrix44 generation;
  Vector3 generationScale;

  // The scales are measured from the finished matrices, so each measurement has to follow the
  // steps that build its matrix. A test that replaces a matrix must measure its scale again.
  PerFrameInputs() {
    GetMatrixScale(parent, parentScale);
    SetIdentityMatrix44(generation);
    MakeScaleMatrix34(generation, 0.5f, 0.5f, 0.5f);
    RotateMatrixX(generation, 1.0f);
    SetMatrixTranslation(generation, -1.0f, -2.0f, -3.0f);
    GetMatrixScale(generation, generationScale);
  }
};

TEST(NodeMatrixTest, PerFrameFormReturnsTheSourceItselfWhenNothingIsReduced) {
  const PerFrameInputs in;
  Matrix44 out;
  SetIdentityMatrix44(out);
  // A marker value: if it is still there at the end, neither call wrote to out. Callers have to
  // use the returned reference, because out holds no result in these cases.
  out.m[0] = 42.0f;
  EXPECT_EQ(&ComposeNodeMatrix(out, in.parent, in.parentScale, in.generation, in.generationScale,
                               kTOn, kROn, kSOn),
            &in.parent);
  EXPECT_EQ(&ComposeNodeMatrix(out, in.parent, in.parentScale, in.generation, in.generationScale,
                               kTGen, kRGen, kSGen),
            &in.generation);
  EXPECT_EQ(out.m[0], 42.0f);
}

TEST(NodeMatrixTest, PerFrameFormCombinesTheChosenSources) {
  const PerFrameInputs in;
  Matrix44 out;

  // Rotation off, the parent's scale and translation: diag(2, 3, 4).
  const Matrix44& scaled = ComposeNodeMatrix(out, in.parent, in.parentScale, in.generation,
                                             in.generationScale, kTOn, kROff, kSOn);
  EXPECT_EQ(&scaled, &out);
  EXPECT_NEAR(out(0, 0), 2.0f, 1e-6f);
  EXPECT_NEAR(out(1, 1), 3.0f, 1e-6f);
  EXPECT_NEAR(out(2, 2), 4.0f, 1e-6f);
  EXPECT_EQ(out(0, 1), 0.0f);
  // The parent has 0.25 here, but rows built anew get 0, unlike in the generation form, which
  // keeps the column.
  EXPECT_EQ(out(0, 3), 0.0f);
  EXPECT_TRUE(EqualsVector4(GetMatrixRow(out, 3), Vector4(5.0f, 6.0f, 7.0f, 1.0f)));

  // The parent's rotation without its scale, the generation translation.
  ComposeNodeMatrix(out, in.parent, in.parentScale, in.generation, in.generationScale, kTGen, kROn,
                    kSOff);
  for (int r = 0; r < 3; ++r) {
    EXPECT_NEAR(RowLength(out, r), 1.0f, 1e-6f) << r;
  }
  // Removing the scale divides a whole row by one factor, which cancels in the ratio of two of its
  // elements. Equal ratios therefore show the same turn although the lengths are 2 and 1.
  EXPECT_NEAR(out(0, 1) / out(0, 0), in.parent(0, 1) / in.parent(0, 0), 1e-6f);
  EXPECT_TRUE(EqualsVector4(GetMatrixRow(out, 3), Vector4(-1.0f, -2.0f, -3.0f, 1.0f)));

  // The generation rotation at the generation scale, the parent's position.
  ComposeNodeMatrix(out, in.parent, in.parentScale, in.generation, in.generationScale, kTOn, kRGen,
                    kSGen);
  // The generation matrix is turned about x, so row 1 carries part of the turn in element (1, 2),
  // while its length shows the scale of 0.5 rather than the parent's 3.
  EXPECT_NEAR(RowLength(out, 1), 0.5f, 1e-6f);
  EXPECT_NEAR(out(1, 2), in.generation(1, 2), 1e-6f);
  EXPECT_EQ(out(3, 0), 5.0f);
}

TEST(NodeMatrixTest, PerFrameFormPassesNoRotationFromAVanishedParent) {
  PerFrameInputs in;
  in.parent = ParentMatrix(0.0f, 0.0f, 0.0f);
  // The constructor measured the parent scaled by (2, 3, 4), so the scale must be taken again to
  // match the new matrix.
  GetMatrixScale(in.parent, in.parentScale);
  ASSERT_TRUE(IsIdentityVector(in.parentScale));
  Matrix44 out;
  ComposeNodeMatrix(out, in.parent, in.parentScale, in.generation, in.generationScale, kTOn, kROn,
                    kSOff);
  Matrix44 expected;
  SetIdentityMatrix44(expected);
  SetMatrixTranslation(expected, 5.0f, 6.0f, 7.0f);
  // Rows 0 to 2 are rebuilt whole, the copied parent's fourth column too.
  ExpectSameBits(out, expected);
}

}  // namespace
}  // namespace lm3
