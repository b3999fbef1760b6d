// What the SimpleParticle fill writes: the point vertex of each particle,
// byte for byte (its world position, its size and its colour in both fill
// sets), one after the other in list order, and which runs are tracked.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/simple_particle_record.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "render/simple_particle_fill.h"
#include "render/simple_particle_vertex.h"
#include "render/vertex_layout.h"
#include "sim/primitive_records.h"
#include "tests/render/particle_scene.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using SimpleParticle = prim::simpleparticle::Primitive;
using Bgra = std::array<std::uint8_t, 4>;

// Turns a run-time flag into the template argument, so that one table of cases can reach both
// instantiations.
void WriteVertex(bool premultiplied, std::uint8_t* vertex, const SimpleParticle& particle) {
  if (premultiplied) {
    WriteSimpleParticleVertex<true>(vertex, particle);
  } else {
    WriteSimpleParticleVertex<false>(vertex, particle);
  }
}

// The parent moves by (1, 2, 3) and the particle sits at (1, 0, 0), which gives (2, 2, 3); the
// field offset then lifts z to 3.5. The size is ScaleValue times the parent's x scale, 2 * 3 = 6.
TEST(SimpleParticleVertex, HoldsTheWorldPositionTheSizeAndTheColourAndNothingElse) {
  test::PrimitiveScene<SimpleParticle> scene;
  SetMatrixTranslation(scene.Parent, 1.0f, 2.0f, 3.0f);
  // The y and z scales differ from x so that a size taken from the wrong component shows up, as 14
  // instead of 6.
  scene.ParentScale = Vector3(3.0f, 7.0f, 7.0f);
  SimpleParticle& particle = scene.Add();
  particle.ScaleValue = 2.0f;
  particle.TranslateValue = Vector3(1.0f, 0.0f, 0.0f);
  particle.FieldOffset = Vector3(0.0f, 0.0f, 0.5f);
  particle.Color = Vector4(1.0f, 0.5f, 0.0f, 1.0f);
  test::VertexMemory memory(kSimpleParticleVertexBytes, 1);
  WriteSimpleParticleVertex<false>(memory.Region(), particle);

  const float head[4] = {2.0f, 2.0f, 3.5f, 6.0f};
  // Starting from the fill pattern over the whole memory, the slack after the vertex included,
  // makes the final comparison fail on a stray write as well as on a wrong value.
  std::vector<std::uint8_t> expected(memory.Bytes.size(), test::kUnwrittenByte);
  std::memcpy(expected.data(), head, sizeof(head));
  // Bytes run blue, green, red, alpha. Green 0.5 is 127.5 and truncates to 127; rounding would
  // give 128.
  const std::uint8_t bgra[4] = {0, 127, 255, 255};
  std::memcpy(expected.data() + kPointColorOffset, bgra, sizeof(bgra));
  EXPECT_EQ(memory.Bytes, expected);
}

// Expected bytes are in memory order, blue first, while color is red first.
struct ColorCase {
  std::string name;
  bool premultiplied;
  Vector4 color;
  Bgra expected;
};

// Mode1 multiplies red, green and blue by alpha before the conversion to bytes and leaves alpha
// itself alone. With alpha at 256/255 the red product is 256 and wraps to 0, while green is 128
// and survives.
TEST(SimpleParticleVertex, Mode1PremultipliesByAlphaAndMode0ConvertsEachChannel) {
  const std::vector<ColorCase> cases = {
      // a = 127.5: R 127.5, G 63.75, B 0, A 127.5, each truncated.
      {"Mode1HalfAlpha", true, {1.0f, 0.5f, 0.0f, 0.5f}, {0, 63, 127, 127}},
      {"Mode0HalfAlpha", false, {1.0f, 0.5f, 0.0f, 0.5f}, {0, 127, 255, 127}},
      {"Mode1Opaque", true, {1.0f, 0.5f, 0.25f, 1.0f}, {63, 127, 255, 255}},
      // Neither set clamps: 256 wraps to 0.
      {"Mode1AlphaWraps", true, {1.0f, 0.5f, 0.0f, 256.0f / 255.0f}, {0, 128, 0, 0}},
      {"Mode0ChannelWraps", false, {256.0f / 255.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0, 255}},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::PrimitiveScene<SimpleParticle> scene;
    SimpleParticle& particle = scene.Add();
    particle.Color = c.color;
    test::VertexMemory memory(kSimpleParticleVertexBytes, 1);
    WriteVertex(c.premultiplied, memory.Region(), particle);
    EXPECT_EQ(memory.Color(0, kPointColorOffset), c.expected);
  }
}

// The scene's particles in the order of list as one run.
void FillRun(test::PrimitiveScene<SimpleParticle>& scene, const std::vector<std::int32_t>& list,
             const res::SimpleParticle* record, std::uint8_t modeByte, std::uint8_t* region) {
  FillContext context;
  // The run length reaches the fill twice, here and as the count argument, and both come from the
  // list so they cannot disagree.
  context.RunCount = static_cast<std::uint32_t>(list.size());
  // The context borrows the scene's colour by address, so the scene has to outlive the call.
  context.ParentColor = &scene.ParentColor;
  SimpleParticleDrawState drawState;
  FillSimpleParticleVertices(drawState, scene.Primitives.data(),
                             static_cast<std::int32_t>(list.size()), list.data(), scene.Info,
                             context, record, region, modeByte);
}

// Two particles of different colours written in the list's order, by the
// set of the mode byte: only 1 is Mode1.
TEST(SimpleParticleFill, WritesOnePointPerParticleInListOrderInTheModeBytesSet) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterSimpleParticle);
  const auto* record = file.Load<res::SimpleParticle>();
  // 2 is in the list to show that the byte is compared with 1 and not merely tested for being
  // nonzero.
  for (const std::uint8_t modeByte : {std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(modeByte));
    test::PrimitiveScene<SimpleParticle> scene;
    SimpleParticle& first = scene.Add();
    first.TranslateValue = Vector3(1.0f, 0.0f, 0.0f);
    // Half alpha is what separates the two sets: red becomes 127 premultiplied and 255 plain. The
    // second particle is opaque, so its bytes are the same in both.
    first.Color = Vector4(1.0f, 0.5f, 0.0f, 0.5f);
    SimpleParticle& second = scene.Add();
    second.TranslateValue = Vector3(2.0f, 0.0f, 0.0f);
    second.Color = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    test::VertexMemory memory(kSimpleParticleVertexBytes, 2);
    // The list reverses the storage order, so vertex 0 must hold the particle with x = 2; a fill
    // that ignored the list would put x = 1 there.
    FillRun(scene, {1, 0}, record, modeByte, memory.Region());

    EXPECT_EQ(memory.Position(0).x, 2.0f);
    EXPECT_EQ(memory.Color(0, kPointColorOffset), (Bgra{255, 0, 0, 255}));
    EXPECT_EQ(memory.Position(1).x, 1.0f);
    const Bgra premultiplied = {0, 63, 127, 127};
    const Bgra plain = {0, 127, 255, 127};
    EXPECT_EQ(memory.Color(1, kPointColorOffset), modeByte == 1 ? premultiplied : plain);
    EXPECT_TRUE(memory.TailUntouched());
  }
}

// The shared check supplies the record and the region; the lambda passes both on unchanged and
// fills a run of the single particle 0.
TEST(SimpleParticleFill, PointsAreTrackedOnlyWhenACollisionFieldWatchesThemAndTheRunWasWritten) {
  test::ExpectTrackedOnlyWhenWatchedAndWritten<res::SimpleParticle, SimpleParticle>(
      NodeTypeConst_EmitterSimpleParticle, kSimpleParticleVertexBytes,
      [](test::PrimitiveScene<SimpleParticle>& scene, const res::SimpleParticle* record,
         std::uint8_t* region) { FillRun(scene, {0}, record, 1, region); });
}

}  // namespace
}  // namespace lm3
