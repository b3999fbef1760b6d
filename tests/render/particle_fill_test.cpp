// What the Particle fill writes for one run, byte for byte: the record
// layout of each draw type, the corner writer the DrawFlags choose, the
// colours of both fill sets, which particles are tracked, and a run without
// memory.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/particle_record.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "render/particle_fill.h"
#include "render/vertex_layout.h"
#include "sim/primitive_records.h"
#include "tests/render/particle_scene.h"
#include "tests/render/vertex_color_cases.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using Particle = prim::particle::Primitive;
using Scene = test::PrimitiveScene<Particle>;
using test::VertexMemory;
using Bgra = std::array<std::uint8_t, 4>;

// sin and cos of pi/4 as floats.
constexpr float kH = 0x1.6a09e6p-1f;
constexpr float kQuarterTurn = 1.57079637f;

// The corners of an unturned unit particle at the origin seen by the
// scene's camera (right +y, up -x): upper left, lower left, lower right,
// upper right, then the copies of vertices 0 and 2.
const float kUnitCorners[kQuadVertexCount][3] = {
    {-kH, -kH, 0.0f}, {kH, -kH, 0.0f}, {kH, kH, 0.0f},
    {-kH, kH, 0.0f},  {-kH, -kH, 0.0f}, {kH, kH, 0.0f},
};
// The texture's unit square on those corners.
const float kUnitSquareUv[kQuadVertexCount][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {1, 1}};

Particle& AddUnitParticle(Scene& scene) {
  Particle& particle = scene.Add();
  particle.ScaleValue = Vector3(1.0f, 1.0f, 1.0f);
  particle.Color = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
  return particle;
}

// The scene's particles, in order, as one run.
void FillRun(Scene& scene, const res::Particle* record, std::uint8_t modeByte,
             VertexMemory& memory) {
  const std::vector<std::int32_t> list = scene.List();
  FillContext context;
  context.RunCount = static_cast<std::uint32_t>(list.size());
  context.ParentColor = &scene.ParentColor;
  QuadDrawState drawState;
  drawState.VertexStride = memory.Stride;
  FillParticleVertices(drawState, scene.Primitives.data(), static_cast<std::int32_t>(list.size()),
                       list.data(), scene.Info, context, record, memory.Region(), modeByte);
}

// A vertex image: every byte of the pattern but the fields put in.
struct ExpectedVertices {
  ExpectedVertices(std::int32_t stride, std::int32_t vertices)
      : Stride(stride),
        Bytes(static_cast<std::size_t>((vertices + 1) * stride), test::kUnwrittenByte) {}

  void Put(std::int32_t vertex, std::int32_t offset, const void* data, std::size_t size) {
    std::memcpy(Bytes.data() + vertex * Stride + offset, data, size);
  }
  // The unit particle's corners, white, and layer 0 showing the whole
  // texture, in each of the six vertices.
  void PutUnitParticle() {
    const Bgra white = {255, 255, 255, 255};
    for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
      Put(n, kVertexPositionOffset, kUnitCorners[n], sizeof(kUnitCorners[n]));
      Put(n, kVertexColorOffset, white.data(), white.size());
      Put(n, kVertexLayerUvOffsets[0], kUnitSquareUv[n], sizeof(kUnitSquareUv[n]));
    }
  }

  std::int32_t Stride;
  std::vector<std::uint8_t> Bytes;
};

TEST(ParticleFill, EachDrawTypeWritesItsVertexLayoutAndNothingMore) {
  const float layer1[kQuadVertexCount][2] = {{0.0f, 0.5f}, {0.0f, 1.0f}, {0.5f, 1.0f},
                                             {0.5f, 0.5f}, {0.0f, 0.5f}, {0.5f, 1.0f}};
  // The camera's frame: tangent -up, binormal right, normal -back (-0
  // where the back axis has 0).
  const float frame[9] = {1, 0, 0, 0, 1, 0, -0.0f, -0.0f, -1};
  struct LayoutCase {
    std::string name;
    TextureDrawTypeConst drawType;
    std::int32_t stride;
  };
  const std::vector<LayoutCase> cases = {
      {"Basic", TextureDrawTypeConst_Basic, kBasicVertexStride},
      {"Add", TextureDrawTypeConst_Add, kTwoLayerVertexStride},
      {"Normalmapping", TextureDrawTypeConst_Normalmapping, kNormalMappedVertexStride},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Layer 1 shows cell 2 of a 2x2 division, from its own frame index.
    test::EmitterRecordFile file(NodeTypeConst_EmitterParticle);
    file.U32("TextureDrawType", c.drawType)
        .U32("Layer0AnimationType", TextureAnimationTypeConst_Transform)
        .U32("Layer1AnimationType", TextureAnimationTypeConst_Crop)
        .U32("Layer1PatternDivision", TextureCropAnimationTypeConst_2x2);
    const auto* record = file.Load<res::Particle>();
    Scene scene;
    AddUnitParticle(scene).TextureLayer[1].Frame = 6;
    VertexMemory memory(c.stride, kQuadVertexCount);
    FillRun(scene, record, 1, memory);

    ExpectedVertices expected(c.stride, kQuadVertexCount);
    expected.PutUnitParticle();
    for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
      if (c.stride == kTwoLayerVertexStride) {
        expected.Put(n, kVertexLayerUvOffsets[1], layer1[n], sizeof(layer1[n]));
      } else if (c.stride == kNormalMappedVertexStride) {
        expected.Put(n, kVertexTangentFrameOffset, frame, sizeof(frame));
      }
    }
    EXPECT_EQ(memory.Bytes, expected.Bytes);
  }
}

// Two particles in a run: an unturned one of size 1 at the origin, then one
// turned a quarter turn, of size 2, at (4, 0, 0) and displaced by (0, 0, 5).
TEST(ParticleFill, TheWholeDrawFlagsWordChoosesTheRotationAndTheFieldOffset) {
  struct HintCase {
    std::string name;
    std::uint32_t drawFlags;
    TextureDrawTypeConst drawType;
    bool ownRotation;
    bool fieldOffset;
  };
  const std::vector<HintCase> cases = {
      {"None", 0, TextureDrawTypeConst_Basic, true, true},
      {"NoFieldOffset", 1, TextureDrawTypeConst_Basic, true, false},
      {"SharedRotation", 4, TextureDrawTypeConst_Basic, false, true},
      {"Both", 5, TextureDrawTypeConst_Basic, false, false},
      // Other combinations of bits are neither.
      {"OffsetBitWithNoFieldOffset", 0x11, TextureDrawTypeConst_Basic, true, true},
      {"OffsetBitWithSharedRotation", 0x14, TextureDrawTypeConst_Basic, true, true},
      {"Two", 2, TextureDrawTypeConst_Basic, true, true},
      {"NormalMappedIgnoresTheWord", 5, TextureDrawTypeConst_Normalmapping, true, true},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterParticle);
    file.U32("DrawFlags", c.drawFlags).U32("TextureDrawType", c.drawType);
    const auto* record = file.Load<res::Particle>();
    Scene scene;
    AddUnitParticle(scene);
    Particle& turned = AddUnitParticle(scene);
    turned.ScaleValue = Vector3(2.0f, 1.0f, 1.0f);
    turned.RotateValue = Vector3(0.0f, 0.0f, kQuarterTurn);
    turned.TranslateValue = Vector3(4.0f, 0.0f, 0.0f);
    turned.FieldOffset = Vector3(0.0f, 0.0f, 5.0f);
    const std::int32_t stride = c.drawType == TextureDrawTypeConst_Basic
                                    ? kBasicVertexStride
                                    : kNormalMappedVertexStride;
    VertexMemory memory(stride, 2 * kQuadVertexCount);
    FillRun(scene, record, 1, memory);

    // Upper left turned a quarter turn on is lower left: -right - up.
    const Vector3 a = c.ownRotation ? Vector3(kH, -kH, 0.0f) : Vector3(-kH, -kH, 0.0f);
    const Vector3 centre(4.0f, 0.0f, c.fieldOffset ? 5.0f : 0.0f);
    const Vector3 upperLeft = memory.Position(kQuadVertexCount);
    EXPECT_NEAR(upperLeft.x, centre.x + 2.0f * a.x, 1e-6f);
    EXPECT_NEAR(upperLeft.y, centre.y + 2.0f * a.y, 1e-6f);
    EXPECT_NEAR(upperLeft.z, centre.z + 2.0f * a.z, 1e-6f);
    EXPECT_TRUE(memory.TailUntouched());
  }
}

TEST(ParticleFill, ColoursBlendWithTheParentAndOnlyAdditiveMode1FillsPremultiply) {
  for (const test::VertexColorCase& c : test::VertexColorCases()) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterParticle);
    test::SetColorFields(file, c);
    const auto* record = file.Load<res::Particle>();
    Scene scene;
    AddUnitParticle(scene).Color = c.own;
    scene.ParentColor = c.parent;
    VertexMemory memory(kBasicVertexStride, kQuadVertexCount);
    FillRun(scene, record, c.modeByte, memory);
    for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
      EXPECT_EQ(memory.Color(n, kVertexColorOffset), c.expected) << "vertex " << n;
    }
  }
}

TEST(ParticleFill, ParticlesAreTrackedOnlyWhenACollisionFieldWatchesThemAndTheRunWasWritten) {
  test::ExpectTrackedOnlyWhenWatchedAndWritten<res::Particle, Particle>(
      NodeTypeConst_EmitterParticle, kQuadVertexCount * kBasicVertexStride,
      [](Scene& scene, const res::Particle* record, std::uint8_t* region) {
        scene.Primitives[0].ScaleValue = Vector3(1.0f, 1.0f, 1.0f);
        const std::int32_t list[1] = {0};
        FillContext context;
        context.ParentColor = &scene.ParentColor;
        QuadDrawState drawState;
        drawState.VertexStride = kBasicVertexStride;
        FillParticleVertices(drawState, scene.Primitives.data(), 1, list, scene.Info, context,
                             record, region, 1);
      });
}

}  // namespace
}  // namespace lm3
