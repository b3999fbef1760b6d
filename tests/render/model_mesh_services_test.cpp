/*
 * Builds model files in memory, loads them and checks which mesh VisitModelMesh hands to its
 * callback and where the description points. Expected addresses are worked out from the offsets
 * stored in the written bytes, so the checks also require the loaded model to be used in place
 * rather than copied.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/render_services.h"
#include "model_file_test_util.h"
#include "tools/model_file_writer.h"

namespace lm3::model::testing {
namespace {

std::vector<ModelMeshDescription> Visits(const void* data) {
  std::vector<ModelMeshDescription> visits;
  // The lambda captures nothing, so the result vector travels through the void pointer.
  // Descriptions are copied, but their pointers still lead into the model, which must outlive
  // them.
  VisitModelMesh(
      data,
      [](const ModelMeshDescription& mesh, void* out) {
        static_cast<std::vector<ModelMeshDescription>*>(out)->push_back(mesh);
      },
      &visits);
  return visits;
}

TEST(VisitModelMeshTest, ReportsTheLastMeshOnce) {
  tools::ModelFileWriter writer;
  writer.AddMesh(tools::MakeCubeMesh(tools::kModelBufferMeshTag, 0, tools::kPlainVertexStride));
  writer.AddMaterial({});
  tools::ModelMeshData last = tools::MakeCubeMesh(
      tools::kModelBufferMeshTag, tools::kModelMeshVertexColor, tools::kColorVertexStride);
  // Two triangles remain, so a report of the first, full cube would fail the count and area
  // checks.
  last.indices.resize(6);
  last.vertices.resize(6 * tools::kColorVertexStride);
  writer.AddMesh(last);
  LoadedModel model = LoadWrittenModel(writer.Build());
  ASSERT_TRUE(model.loaded);

  const std::vector<ModelMeshDescription> visits = Visits(model.data());
  ASSERT_EQ(visits.size(), 1u);
  const ModelMeshDescription& mesh = visits[0];
  const std::uint8_t* bytes = model.written.bytes.data();
  const std::uint32_t at = model.written.meshAt[1];
  const std::uint8_t* dataArea = bytes + model.written.dataAreaAt;
  // Reads the i-th 32-bit word of the second mesh's record; the words used below are offsets from
  // the data area.
  const auto word = [&](std::uint32_t i) {
    return tools::PeekModelU32(model.written.bytes, at + 4 * i);
  };
  EXPECT_EQ(mesh.IndexCount, 6);
  EXPECT_EQ(static_cast<const void*>(mesh.Indices), dataArea + word(2));
  EXPECT_EQ(mesh.Positions, dataArea + word(3));
  EXPECT_EQ(mesh.PositionStride, 28);
  // Positions and normals are interleaved: the normal starts 12 bytes into each 28-byte vertex.
  EXPECT_EQ(mesh.Normals, dataArea + word(3) + 12);
  EXPECT_EQ(mesh.NormalStride, 28);
  EXPECT_EQ(mesh.SurfaceArea, 4.0f);  // one face of the cube
  EXPECT_EQ(static_cast<const void*>(mesh.CumulativeAreas), dataArea + word(9));
  // The face's two triangles have area 2 each, so entry 1 is the sum before the second triangle,
  // not after it.
  EXPECT_EQ(mesh.CumulativeAreas[1], 2.0f);
  EXPECT_EQ(mesh.TriangleTable, dataArea + word(10));
}

TEST(VisitModelMeshTest, AMeshDrawnFromMemoryHasNoTriangleTables) {
  tools::ModelFileWriter writer;
  writer.AddMesh(tools::MakeCubeMesh(tools::kModelMemoryMeshTag, 0, tools::kPlainVertexStride));
  LoadedModel model = LoadWrittenModel(writer.Build());
  ASSERT_TRUE(model.loaded);
  const std::vector<ModelMeshDescription> visits = Visits(model.data());
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].IndexCount, 36);
  // The area is reported even without tables: six faces of 4 each.
  EXPECT_EQ(visits[0].SurfaceArea, 24.0f);
  EXPECT_EQ(visits[0].CumulativeAreas, nullptr);
  EXPECT_EQ(visits[0].TriangleTable, nullptr);
}

TEST(VisitModelMeshTest, NeverCallsBackWithoutAMesh) {
  tools::ModelFileWriter writer;
  writer.AddMaterial({});
  writer.AddSkippedCommand(2, std::vector<std::uint32_t>(7, 0));
  LoadedModel model = LoadWrittenModel(writer.Build());
  ASSERT_TRUE(model.loaded);
  EXPECT_TRUE(Visits(model.data()).empty());
  // Null data is accepted and gives no callback.
  EXPECT_TRUE(Visits(nullptr).empty());
}

}  // namespace
}  // namespace lm3::model::testing
