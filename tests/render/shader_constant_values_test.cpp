// The constants the upload derives: the fog band, the view-space light
// direction and the clip-to-texture matrix.
#include <gtest/gtest.h>

#include "core/matrix.h"
#include "core/vector.h"
#include "render/shader_constant_values.h"

namespace lm3 {
namespace {

TEST(ShaderConstantValues, FogAreaFallsFromOneAtTheStartToZeroAtTheEnd) {
  struct Case {
    Vector4 parameters;
    float factor;
    float start;
    float end;
  };
  const Case cases[] = {
      // The full factor keeps the band where the parameters put it.
      {{0.0f, 1.0f, 10.0f, 110.0f}, 1.0f, 10.0f, 110.0f},
      // A factor of 0 moves it out by its own width.
      {{0.0f, 1.0f, 10.0f, 110.0f}, 0.0f, 110.0f, 210.0f},
      // A part of the range, half faded in.
      {{0.25f, 0.75f, 0.0f, 200.0f}, 0.5f, 100.0f, 200.0f},
  };
  for (const Case& c : cases) {
    const Vector4 area = ComputeFogArea(c.parameters, c.factor);
    EXPECT_FLOAT_EQ(area.x + area.y * c.start, 1.0f) << c.factor;
    EXPECT_NEAR(area.x + area.y * c.end, 0.0f, 1e-6f) << c.factor;
    EXPECT_EQ(area.z, 0.0f);
    EXPECT_EQ(area.w, 0.0f);
  }
  const Vector4 area = ComputeFogArea(Vector4(0.0f, 1.0f, 10.0f, 110.0f), 1.0f);
  EXPECT_EQ(area.x, 1.1f);
  EXPECT_EQ(area.y, -0.01f);
}

TEST(ShaderConstantValues, FogBandOfNoWidthMeansNoFog) {
  // Equal parameters, or equal near and far fog distances: start == end.
  for (const Vector4& parameters :
       {Vector4(0.5f, 0.5f, 10.0f, 110.0f), Vector4(0.0f, 1.0f, 50.0f, 50.0f)}) {
    const Vector4 area = ComputeFogArea(parameters, 1.0f);
    EXPECT_EQ(area.x, 1.0f);
    EXPECT_EQ(area.y, 0.0f);
    EXPECT_EQ(area.z, 0.0f);
    EXPECT_EQ(area.w, 0.0f);
  }
}

TEST(ShaderConstantValues, LightDirectionPointsTowardsTheLightInViewSpace) {
  Matrix44 view;
  SetIdentityMatrix44(view);
  SetMatrixTranslation(view, 5.0f, 6.0f, 7.0f);
  Vector4 towards = ComputeViewLightDirection(Vector4(0.0f, -1.0f, 0.0f, 0.0f), view);
  // A direction: the view's translation does not move it, and w is 0 whatever the input's w.
  EXPECT_EQ(towards.x, 0.0f);
  EXPECT_EQ(towards.y, 1.0f);
  EXPECT_EQ(towards.z, 0.0f);
  EXPECT_EQ(towards.w, 0.0f);

  // A view turned a quarter about Y maps world +x to view -z, so a light
  // shining along world -x is found along view -z.
  Matrix44 turned;
  SetIdentityMatrix44(turned);
  MakeRotationYMatrix34(turned, 1.5707963705062866f);
  towards = ComputeViewLightDirection(Vector4(-1.0f, 0.0f, 0.0f, 1.0f), turned);
  EXPECT_NEAR(towards.x, 0.0f, 1e-7f);
  EXPECT_EQ(towards.y, 0.0f);
  EXPECT_EQ(towards.z, -1.0f);
  EXPECT_EQ(towards.w, 0.0f);
}

TEST(ShaderConstantValues, ClipToTextureMapsClipCornersToTextureCorners) {
  Matrix44 projection;
  SetIdentityMatrix44(projection);
  SetMatrixTranslation(projection, 0.0f, 0.0f, 0.5f);
  Matrix44 toTexture;
  ComputeClipToTextureMatrix(toTexture, projection);
  struct Case {
    Vector4 position;
    float u;
    float v;
  };
  // Clip (-1, 1) is the top left of the target, texture (0, 0).
  const Case cases[] = {{{-1.0f, 1.0f, 0.0f, 1.0f}, 0.0f, 0.0f},
                        {{1.0f, -1.0f, 0.0f, 1.0f}, 1.0f, 1.0f},
                        {{0.0f, 0.0f, 0.0f, 1.0f}, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    Vector4 mapped;
    MultiplyVector4Matrix44(mapped, c.position, toTexture);
    EXPECT_EQ(mapped.x / mapped.w, c.u);
    EXPECT_EQ(mapped.y / mapped.w, c.v);
    // Depth passes through the projection unchanged.
    EXPECT_EQ(mapped.z, 0.5f);
  }
}

}  // namespace
}  // namespace lm3
