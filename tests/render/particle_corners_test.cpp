// Where a particle's six vertices go: a camera-facing square around the
// particle's world position, turned by its rotation z (or its run's first
// particle's), its diagonals as long as its size.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "render/particle_corners.h"
#include "render/vertex_layout.h"
#include "sim/primitive_records.h"
#include "tests/render/particle_scene.h"

namespace lm3 {
namespace {

using Particle = prim::particle::Primitive;
using test::PrimitiveScene;
using test::VertexMemory;

// sin and cos of pi/4 as floats.
constexpr float kH = 0x1.6a09e6p-1f;
constexpr float kQuarterTurn = 1.57079637f;

Particle& AddUnitParticle(PrimitiveScene<Particle>& scene) {
  Particle& particle = scene.Add();
  particle.ScaleValue = Vector3(1.0f, 1.0f, 1.0f);
  return particle;
}

template <ParticleCornerVariant Variant>
void WriteCorners(VertexMemory& memory, const Particle& particle, const DrawInfo& info,
                  const ParticleDiagonals& run) {
  WriteParticleCorners<Variant>(memory.Region(), particle, info, run, memory.Stride);
}

void WriteCorners(ParticleCornerVariant variant, VertexMemory& memory, const Particle& particle,
                  const DrawInfo& info, const ParticleDiagonals& run) {
  switch (variant) {
    case ParticleCornerVariant::General:
      return WriteCorners<ParticleCornerVariant::General>(memory, particle, info, run);
    case ParticleCornerVariant::WithoutFieldOffset:
      return WriteCorners<ParticleCornerVariant::WithoutFieldOffset>(memory, particle, info, run);
    case ParticleCornerVariant::SharedRotation:
      return WriteCorners<ParticleCornerVariant::SharedRotation>(memory, particle, info, run);
    case ParticleCornerVariant::SharedRotationWithoutFieldOffset:
      return WriteCorners<ParticleCornerVariant::SharedRotationWithoutFieldOffset>(memory, particle,
                                                                                 info, run);
  }
}

TEST(ParticleCorners, AnUnturnedUnitParticleLiesAtDistanceOneAlongTheCameraDiagonals) {
  PrimitiveScene<Particle> scene;
  const Particle& particle = AddUnitParticle(scene);
  VertexMemory memory(kBasicVertexStride, kQuadVertexCount);
  WriteCorners(ParticleCornerVariant::General, memory, particle, scene.Info, {});

  // The camera's right is +y and its up -x: upper left is -right + up.
  const float expected[kQuadVertexCount][3] = {
      {-kH, -kH, 0.0f},  // upper left: h x (-right + up)
      {kH, -kH, 0.0f},   // lower left
      {kH, kH, 0.0f},    // lower right
      {-kH, kH, 0.0f},   // upper right
      {-kH, -kH, 0.0f},  // copy of vertex 0
      {kH, kH, 0.0f},    // copy of vertex 2
  };
  std::vector<std::uint8_t> bytes(memory.Bytes.size(), test::kUnwrittenByte);
  for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
    std::memcpy(bytes.data() + n * memory.Stride, expected[n], sizeof(expected[n]));
  }
  EXPECT_EQ(memory.Bytes, bytes);
}

struct CornerCase {
  std::string name;
  ParticleCornerVariant variant;
  Vector3 centre;
  // The diagonals for size 1, in the world.
  Vector3 a;
  Vector3 b;
};

// A particle of size 6 (scale x 2 times parent scale x 3; the other
// components do not count), a quarter turn about the view axis, at (1, 0, 0)
// under a parent that moves it by (1, 2, 3), displaced by (0, 0, 5) by the
// fields. The run's diagonals are those of an unturned particle.
TEST(ParticleCorners, EachVariantPlacesTurnsAndSizesTheSquareAsItsHintsSay) {
  const Vector3 unturnedA(-kH, -kH, 0.0f);
  const Vector3 unturnedB(kH, -kH, 0.0f);
  const Vector3 turnedA(kH, -kH, 0.0f);  // a quarter turn on: lower left
  const Vector3 turnedB(kH, kH, 0.0f);   // lower right
  const Vector3 displaced(2.0f, 2.0f, 8.0f);
  const Vector3 undisplaced(2.0f, 2.0f, 3.0f);
  const std::vector<CornerCase> cases = {
      {"General", ParticleCornerVariant::General, displaced, turnedA, turnedB},
      {"WithoutFieldOffset", ParticleCornerVariant::WithoutFieldOffset, undisplaced, turnedA,
       turnedB},
      {"SharedRotation", ParticleCornerVariant::SharedRotation, displaced, unturnedA, unturnedB},
      {"SharedRotationWithoutFieldOffset", ParticleCornerVariant::SharedRotationWithoutFieldOffset,
       undisplaced, unturnedA, unturnedB},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    PrimitiveScene<Particle> scene;
    SetMatrixTranslation(scene.Parent, 1.0f, 2.0f, 3.0f);
    scene.ParentScale = Vector3(3.0f, 100.0f, 100.0f);
    Particle& particle = scene.Add();
    particle.ScaleValue = Vector3(2.0f, 50.0f, 50.0f);
    particle.RotateValue = Vector3(0.0f, 0.0f, kQuarterTurn);
    particle.TranslateValue = Vector3(1.0f, 0.0f, 0.0f);
    particle.FieldOffset = Vector3(0.0f, 0.0f, 5.0f);
    const ParticleDiagonals run =
        ComputeParticleDiagonals(0.0f, 1.0f, *scene.Info.GetInverseViewMatrix());
    VertexMemory memory(kTwoLayerVertexStride, kQuadVertexCount);
    WriteCorners(c.variant, memory, particle, scene.Info, run);

    const float size = 6.0f;
    const float signs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // +A, +B, -A, -B
    for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
      const std::int32_t corner = n < 4 ? n : (n == 4 ? 0 : 2);
      const float sa = signs[corner][0] * size;
      const float sb = signs[corner][1] * size;
      const Vector3 at = memory.Position(n);
      EXPECT_NEAR(at.x, c.centre.x + sa * c.a.x + sb * c.b.x, 1e-5f) << "vertex " << n;
      EXPECT_NEAR(at.y, c.centre.y + sa * c.a.y + sb * c.b.y, 1e-5f) << "vertex " << n;
      EXPECT_NEAR(at.z, c.centre.z + sa * c.a.z + sb * c.b.z, 1e-5f) << "vertex " << n;
    }
    // Only the position fields are written.
    for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
      for (std::int32_t i = 12; i < memory.Stride; ++i) {
        ASSERT_EQ(memory.Vertex(n)[i], test::kUnwrittenByte) << "vertex " << n << " byte " << i;
      }
    }
    EXPECT_TRUE(memory.TailUntouched());
  }
}

}  // namespace
}  // namespace lm3
