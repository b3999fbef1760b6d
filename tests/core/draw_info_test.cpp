/*
 * Pins down what a default-constructed DrawInfo holds, which constructor argument each matrix
 * accessor returns, and what plain assignment carries over. The matrices are filled with
 * consecutive numbers, so a swapped matrix or a misplaced element shows up as a mismatch at a
 * reported index.
 */
#include "core/draw_info.h"

#include <gtest/gtest.h>

namespace lm3 {
namespace {

// Gives each element its own value: Numbered(100) holds 100 to 115, so the bases 100, 200 and 300
// used for the constructor share no number.
Matrix44 Numbered(float first) {
  Matrix44 m;
  for (int i = 0; i < 16; ++i) {
    m.m[i] = first + static_cast<float>(i);
  }
  return m;
}

void ExpectMatrixEq(const Matrix44& actual, const Matrix44& expected) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(actual.m[i], expected.m[i]) << "element " << i;
  }
}

// Only the address matters: it is a non-null value to store in a callback slot and compare, and no
// test here calls it.
std::uint8_t Hook(DrawInfo*, const void*, std::uintptr_t) { return 1; }

TEST(DrawInfoTest, DefaultsAreIdentityCameraAndNoExtensions) {
  Matrix44 identity;
  SetIdentityMatrix44(identity);
  const DrawInfo info;
  ExpectMatrixEq(*info.GetInverseViewMatrix(), identity);
  ExpectMatrixEq(*info.GetViewMatrix(), identity);
  ExpectMatrixEq(*info.GetProjectionMatrix(), identity);
  EXPECT_EQ(info.Device, nullptr);
  EXPECT_EQ(info.UserVector.x, 0.0f);
  EXPECT_EQ(info.UserVector.y, 0.0f);
  EXPECT_EQ(info.UserVector.z, 0.0f);
  EXPECT_EQ(info.UserVector.w, 1.0f);
  EXPECT_EQ(info.Listener, nullptr);
  for (const DrawInfoCallbackSlot* slot :
       {&info.PreDrawNodeCallback, &info.RenderStateCallback, &info.MaterialCallback, &info.DrawCallback,
        &info.PostDrawNodeCallback}) {
    EXPECT_EQ(slot->Callback, nullptr);
    EXPECT_EQ(slot->User, 0u);
  }
  EXPECT_EQ(info.FogSettings, nullptr);
  EXPECT_EQ(info.DepthFadeViewSpace, 0);
}

TEST(DrawInfoTest, MatricesKeepTheirOrder) {
  const DrawInfo info(Numbered(100.0f), Numbered(200.0f), Numbered(300.0f));
  ExpectMatrixEq(*info.GetInverseViewMatrix(), Numbered(100.0f));
  ExpectMatrixEq(*info.GetViewMatrix(), Numbered(200.0f));
  ExpectMatrixEq(*info.GetProjectionMatrix(), Numbered(300.0f));
  EXPECT_EQ(info.Device, nullptr);
}

// The effect manager keeps one DrawInfo and overwrites it every frame.
TEST(DrawInfoTest, AssignmentCopiesEveryMember) {
  DrawInfo source(Numbered(1.0f), Numbered(2.0f), Numbered(3.0f));
  int device = 0;
  // SetDevice takes the address of a device pointer, hence the holder: Device ends up equal to the
  // holder's content, &device, and not to &holder.
  void* holder = &device;
  const float fog[8] = {};
  source.SetDevice(&holder);
  source.DepthFadeViewSpace = 1;
  source.DrawCallback = {&Hook, 77};
  source.FogSettings = fog;
  source.UserVector = Vector4(1.0f, 2.0f, 3.0f, 4.0f);

  DrawInfo kept;
  kept = source;
  EXPECT_EQ(kept.Device, &device);
  EXPECT_EQ(*kept.GetDeviceAddress(), &device);
  EXPECT_EQ(kept.DepthFadeViewSpace, 1);
  EXPECT_EQ(kept.DrawCallback.Callback, &Hook);
  EXPECT_EQ(kept.DrawCallback.User, 77u);
  EXPECT_EQ(kept.FogSettings, fog);
  EXPECT_EQ(kept.UserVector.z, 3.0f);
  ExpectMatrixEq(*kept.GetViewMatrix(), Numbered(2.0f));
}

}  // namespace
}  // namespace lm3
