// The device memory a MassParticle emitter holds back before it makes its
// resources, and the texel centres its particles are addressed by.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/mass_particle_record.h"
#include "render/mass_particle_gpu_state.h"
#include "render/mass_particle_pass_values.h"
#include "tests/support/generation_record_writer.h"
#include "tests/support/registered_model.h"
#include "tools/effect_file_writer.h"
#include "tools/model_file_writer.h"

namespace lm3 {
namespace {

using Writer = tools::EffectFileWriter;

// A registered model whose mesh has `indices` indices of the cube.
std::unique_ptr<test::RegisteredModel> RegisterCube(const std::u16string& name,
                                                    std::size_t indices) {
  tools::ModelMeshData mesh =
      tools::MakeCubeMesh(tools::kModelBufferMeshTag, 0, tools::kPlainVertexStride);
  // The vertices are resized along with the indices, to one stride for each index, so the two stay
  // in step at any count.
  mesh.indices.resize(indices);
  mesh.vertices.resize(indices * tools::kPlainVertexStride);
  tools::ModelFileWriter model;
  model.AddMesh(mesh);
  auto registered = std::make_unique<test::RegisteredModel>(name, model.Build().bytes);
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void.
  EXPECT_TRUE(registered->Loaded());
  return registered;
}

// One emitter and its expected charge: the fields down to modelIndices set up the record, the
// build context and the registered model, and the last three are results.
struct BudgetCase {
  const char* what;
  std::uint32_t particleCount;
  float capacityScale;
  std::uint32_t shape;
  // Indices of the model registered under the emission shape's model name;
  // 0 for none.
  std::size_t modelIndices;
  std::int32_t side;
  // The side squared. It can be less than the particle count: 10 particles give a side of 3 and so
  // 9 texels.
  std::int32_t capacity;
  std::int32_t bytes;
};

// The charge is 72 bytes for each texel of the particle map plus a fixed 1280, so 9 texels come to
// 1928. A model adds to it only when the shape is Model, the name is registered and the mesh has a
// whole triangle. The capacity scale acts on the side: 100 particles give 10, halved to 5, so 25
// texels and not 50. A total beyond 32 bits is held at INT32_MAX.
TEST(MassParticleBudgetTest, ChargesTheMapsLookupsBufferAndEmissionModel) {
  constexpr std::uint32_t kPoint = GenerateShapeTypeConst_Point;
  constexpr std::uint32_t kModel = GenerateShapeTypeConst_Model;
  // The cube's textures: 8 x 3 x 3 bytes of index texture, 2 x 16 x 7 x 7 of
  // position and normal texture.
  const BudgetCase cases[] = {
      {"ten particles", 10, 1.0f, kPoint, 0, 3, 9, 72 * 9 + 1280},
      {"half the capacity", 100, 0.5f, kPoint, 0, 5, 25, 72 * 25 + 1280},
      {"the cube", 10, 1.0f, kModel, 36, 3, 9, 1928 + 72 + 1568},
      {"the cube named by a point emitter", 10, 1.0f, kPoint, 36, 3, 9, 1928},
      {"no such model", 10, 1.0f, kModel, 0, 3, 9, 1928},
      {"a mesh without a triangle", 10, 1.0f, kModel, 2, 3, 9, 1928},
      {"no particle", 0, 1.0f, kPoint, 0, 0, 0, 1280},
      {"beyond 32 bits", 0x7FFFFFFFu, 4.0f, kPoint, 0, kMaxParticleMapSide,
       kMaxParticleMapSide * kMaxParticleMapSide, INT32_MAX},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Lives until the end of this turn of the loop. A later case without a model uses the same
    // name and expects no charge for it, so the registration must not outlast the object.
    const auto model = c.modelIndices != 0 ? RegisterCube(u"model", c.modelIndices) : nullptr;
    Writer writer;
    const Writer::NodeId node = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterMassParticle);
    writer.SetU32(node, writer.FieldAt(node, "ParticleCount"), c.particleCount);
    writer.SetU32(node, writer.FieldAt(node, "GenerateShapeType"), c.shape);
    // The name is written in every case, so the point emitter with a registered cube shows that
    // the shape type decides, not the name.
    writer.SetString(node, writer.FieldAt(node, "ShapeModelName"), u"model");
    const test::LoadedFile file(writer);
    const auto* record = file.RecordOf<res::MassParticle>(node);

    MassParticleGpuState state;
    InitMassParticleGpuState(state, record, DrawTableBuildContext{nullptr, c.capacityScale});
    EXPECT_EQ(state.Side, c.side);
    EXPECT_EQ(state.Capacity, c.capacity);
    EXPECT_EQ(MassParticleGpuBytes(state, record), c.bytes);
  }
}

TEST(MassParticleBudgetTest, ModelSurfaceBytesFollowTheMapSideAndTheMesh) {
  MassParticleGpuState state;
  state.Side = 5;
  {
    const auto cube = RegisterCube(u"cube", 36);
    // 25 map texels at 8 bytes are 200, and two 7 x 7 textures at 16 bytes a texel are 1568, which
    // makes 1768.
    EXPECT_EQ(ModelSurfaceBytes(state, cube->NameField()), 8 * 25 + 32 * 49);
    const char16_t* missing = u"missing";
    // The name is passed as a 32-bit address, so the string must lie where its address fits in 32
    // bits.
    const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(missing));
    EXPECT_EQ(ModelSurfaceBytes(state, &address), 0);
  }
  const auto line = RegisterCube(u"line", 2);
  EXPECT_EQ(ModelSurfaceBytes(state, line->NameField()), 0);
}

// The last two codes have no size and give 0, the negative one included.
TEST(MassParticleBudgetTest, ElementSizesOfTheFormatCodes) {
  const std::pair<std::int32_t, std::int32_t> sizes[] = {{0, 4},  {7, 1},  {15, 8}, {92, 8},
                                                         {93, 4}, {95, 16}, {1, 0}, {-1, 0}};
  for (const auto& [format, size] : sizes) EXPECT_EQ(ElementSizeOfFormat(format), size) << format;
}

// Row by row, x fastest: (1/6, 1/6), (1/2, 1/6), (5/6, 1/6), (1/6, 1/2), ...
TEST(MassParticleBudgetTest, TexelCoordinatesAreTheCentresOfTheMapsTexels) {
  std::vector<float> coordinates(2 * 9);
  WriteTexelCoordinates(coordinates.data(), 3);
  // Texel i of 3 has its centre at (i + 0.5) / 3. For x = 2, y = 1 the pair sits at floats 10 and
  // 11 and holds (5/6, 1/2).
  const float centres[3] = {1.0f / 6.0f, 0.5f, 5.0f / 6.0f};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_FLOAT_EQ(coordinates[2 * (3 * y + x)], centres[x]) << x << ", " << y;
      EXPECT_FLOAT_EQ(coordinates[2 * (3 * y + x) + 1], centres[y]) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace lm3
