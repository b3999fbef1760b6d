// Particles on screen through the script classes: a Particle's two
// triangles, filled by the effect's own fill walk, show in the Layer of a
// D3D target as a square facing the camera where the particle stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "core/node_header.h"
#include "effect_player_fixture.h"
#include "host/layer_class.h"

namespace lm3::test {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;

// One opaque red particle of scale 8 at (-12, 4, 0): its corners lie 8
// units from its centre along the camera's diagonals, so it covers the
// square 5.66 units either side of the centre.
Writer RedParticleEffect(std::uint8_t depthSort) {
  Writer writer;
  writer.SetDepthSort(depthSort);
  ShowRoot(writer);
  const Writer::NodeId particle = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterParticle);
  WriteGenerationFields(writer, particle, NodeTypeConst_EmitterParticle, Burst(1, 1000));
  writer.SetU8(particle, res::kEnabledAt, 1);
  writer.SetU8(particle, writer.FieldAt(particle, "ScaleUniform"), 1);
  writer.SetVec4(particle, writer.FieldAt(particle, "ScaleValue"), 8, 8, 8, 1);
  writer.SetVec4(particle, writer.FieldAt(particle, "TranslateValue"), -12, 4, 0, 1);
  writer.SetVec4(particle, writer.FieldAt(particle, "Color"), 1, 0, 0, 1);
  writer.SetF32(particle, writer.FieldAt(particle, "Alpha"), 1);
  writer.SetU32(particle, writer.FieldAt(particle, "DepthTestType"),
                DepthTestTypeConst_LessEqual);
  return writer;
}

class ParticlePixelsTest : public FlatCameraPixelsTest {};

// The square covers its centre and, just inside, its four corners, and
// nothing just outside its edges; alone and through the depth-sorted draw.
TEST_F(ParticlePixelsTest, AParticleShowsAsASquareOfItsSizeFacingTheCamera) {
  Write(L"particle.lmb", RedParticleEffect(0));
  Write(L"sorted_particle.lmb", RedParticleEffect(1));
  for (const wchar_t* file : {L"particle.lmb", L"sorted_particle.lmb"}) {
    SCOPED_TRACE(testing::Message() << file);
    players_.clear();
    Play(file, 3);
    for (const auto& [x, y] : {std::pair{-11.5f, 4.5f}, {-16.5f, 8.5f}, {-7.5f, 8.5f},
                               {-16.5f, -0.5f}, {-7.5f, -0.5f}})
      EXPECT_EQ(At(x, y), kRed) << x << "," << y;
    for (const auto& [x, y] : {std::pair{-18.5f, 4.5f}, {-5.5f, 4.5f}, {-11.5f, 10.5f},
                               {-11.5f, -2.5f}, {0.5f, 0.5f}})
      EXPECT_EQ(At(x, y), kClear) << x << "," << y;
  }
}

}  // namespace
}  // namespace lm3::test
