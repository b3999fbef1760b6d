/*
 * Builds small valid model files, damages them and checks that the validator reports the matching
 * fault. SmallModel supplies the usual base file together with the positions at which the writer
 * put its parts; the tests poke words at those positions and pass the bytes to Validate. Other
 * tests cover truncation, hierarchy depth and meshes that share data. The loading tests go through
 * LoadWrittenModel instead, and check that a refused file keeps its bytes while an accepted one
 * has its saved buffer state cleared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model_file_test_util.h"
#include "render/model_file_validation.h"
#include "tools/model_file_writer.h"
#include "tools/sample_models.h"

namespace lm3::model::testing {
namespace {

using tools::ModelFileWriter;
using tools::PeekModelU32;
using tools::PokeModelU32;

// The file's places as the tests poke them.
constexpr std::uint32_t kHeaderFlags = 0x09;
// Mesh index, vertex and surface table offsets count from the data area, so changing this word
// moves all of them at once.
constexpr std::uint32_t kHeaderDataArea = 0x18;
constexpr std::uint32_t kHeaderCurveArea = 0x28;
constexpr std::uint32_t kHeaderRecordCount = 0x34;
constexpr std::uint32_t kHeaderNodeTable = 0x38;
constexpr std::uint32_t kHeaderSkin = 0x40;
constexpr std::uint32_t kHeaderJoints = 0x44;
// Byte offsets from the start of a mesh's payload. The words at 24 and 28 have no name here; the
// loading tests poke them as the buffer words.
constexpr std::uint32_t kMeshCount = 4, kMeshIndices = 8, kMeshVertices = 12, kMeshStride = 16,
                        kMeshTextureName = 20, kMeshAreaTable = 36, kMeshTriangleTable = 40;
// Byte offsets from the start of a node, used together with NodeAt.
constexpr std::uint32_t kNodeFirstChild = 0x0C, kNodeChildCount = 0x10, kNodeName = 0xD0;
// Byte offsets from the start of the skin. Its first word is the root node, which a case below
// pokes directly at skinAt.
constexpr std::uint32_t kSkinJoints = 0x04, kSkinJointNodes = 0x850;

// Set by each SmallModel call and read by the breaking functions, which are handed just the bytes
// and the written file. SmallModel therefore has to run before any of them.
ModelFileWriter::NodeId gBone = 0;

// Makes three vertices of the given stride with indices 0, 1 and 2. The stride has to be a
// multiple of 4 and at least 24, or the vertex bytes would not match it. The texture name is
// filled in whatever the flags say.
tools::ModelMeshData Triangle(std::uint32_t tag, std::uint32_t flags, std::uint32_t stride) {
  tools::ModelMeshData mesh;
  mesh.tag = tag;
  mesh.flags = flags;
  mesh.stride = stride;
  mesh.textureName = "tex";
  const float corners[3][2] = {{0, 0}, {1, 0}, {0, 1}};
  tools::ModelVertexData vertices;
  for (const auto& c : corners) {
    vertices.Floats({c[0], c[1], 0, 0, 0, 1});
    // The six floats above take 24 bytes; the rest of the stride is padded with 0.5, so a stride
    // of 32 gets two more floats.
    for (std::uint32_t extra = 24; extra < stride; extra += 4) vertices.Float(0.5f);
    // The size before the push is the next index, which gives 0, 1, 2.
    mesh.indices.push_back(static_cast<std::uint16_t>(mesh.indices.size()));
  }
  mesh.vertices = vertices.Bytes();
  return mesh;
}

// A small file that holds one of everything: a material, a mesh of each
// tag (the second textured), a two-node hierarchy, a record with a track,
// and a one-joint skin, which the writer puts last.
tools::WrittenModelFile SmallModel() {
  ModelFileWriter writer;
  // The order of the calls matters to the tests: the material is command 0, the memory mesh is
  // command 1 and mesh 0, and the buffer mesh is mesh 1, the one with surface tables and a
  // texture.
  writer.AddMaterial({});
  writer.AddMesh(Triangle(tools::kModelMemoryMeshTag, 0, tools::kPlainVertexStride));
  writer.AddMesh(Triangle(tools::kModelBufferMeshTag, tools::kModelMeshTextured,
                          tools::kTexturedVertexStride));
  gBone = writer.AddNode(ModelFileWriter::kRoot, "bone", 3);
  // The keys stand at times 0 and 1, so the chunk has room for two; a case below claims three.
  tools::ModelKeyData first, second;
  second.time = 1;
  second.values[0] = 2;
  writer.AddAnimation({"bone", {{tools::kModelRotationTrack, {first, second}}}});
  // The skin's root and its single joint are the same node, so the skin depends on the bone being
  // reachable from the root.
  writer.SetSkin(gBone, tools::kModelIdentity, {{gBone, tools::kModelIdentity}});
  return writer.Build();
}

ModelFileFault Validate(const std::vector<std::uint8_t>& bytes) {
  return ValidateModelFile(bytes.data(), bytes.size());
}

// The broken cases rely on this: if the base file already had a fault, a refusal would say nothing
// about the poke.
TEST(ModelFileValidationTest, WrittenFilesPass) {
  EXPECT_EQ(Validate(SmallModel().bytes), ModelFileFault::None);
  for (const auto& [name, written] : tools::WriteModelFuzzSeeds()) {
    EXPECT_EQ(Validate(written.bytes), ModelFileFault::None) << name;
  }
}

TEST(ModelFileValidationTest, EveryTruncationIsRefused) {
  const tools::WrittenModelFile small = SmallModel();
  // Starts at length 0, so an empty file is refused as well, and stops one byte short of the whole
  // file.
  for (std::size_t length = 0; length < small.bytes.size(); ++length) {
    // The copy has exactly the truncated length, so under an address sanitizer a read past the cut
    // is caught instead of finding the old bytes.
    std::vector<std::uint8_t> truncated(small.bytes.begin(), small.bytes.begin() + length);
    ASSERT_NE(Validate(truncated), ModelFileFault::None) << length;
  }
}

TEST(ModelFileValidationTest, BrokenFilesAreRefusedForTheirFault) {
  using Bytes = std::vector<std::uint8_t>;
  using W = tools::WrittenModelFile;
  struct Case {
    const char* what;
    // Receives the bytes to change and the layout of the unbroken file, whose positions are not
    // updated by the pokes.
    std::function<void(Bytes&, const W&)> breakIt;
    ModelFileFault fault;
  };
  const std::uint32_t memoryMesh = 1;  // the command index of the tag-6 mesh
  const Case cases[] = {
      {"command list past the end",
       [](Bytes& b, const W&) { PokeModelU32(b, 0x0C, static_cast<std::uint32_t>(b.size())); },
       ModelFileFault::CommandListOutsideFile},
      {"command list misaligned",
       [](Bytes& b, const W& w) { PokeModelU32(b, 0x0C, w.commandListAt + 2); },
       ModelFileFault::CommandListOutsideFile},
      {"command list without its end",
       [](Bytes& b, const W&) {
         // Moves the list to the last word of the file and puts a tag there that is not the end,
         // so reading on would leave the file.
         PokeModelU32(b, 0x0C, static_cast<std::uint32_t>(b.size()) - 4);
         PokeModelU32(b, static_cast<std::uint32_t>(b.size()) - 4, 2);
       },
       ModelFileFault::CommandListOutsideFile},
      {"unknown tag", [&](Bytes& b, const W& w) { PokeModelU32(b, w.commandAt[memoryMesh], 8); },
       ModelFileFault::UnknownCommand},
      {"stride below 24",
       [&](Bytes& b, const W& w) { PokeModelU32(b, w.meshAt[0] + kMeshStride, 20); },
       ModelFileFault::StrideInvalid},
      {"stride not a multiple of 4",
       [&](Bytes& b, const W& w) { PokeModelU32(b, w.meshAt[0] + kMeshStride, 26); },
       ModelFileFault::StrideInvalid},
      {"count beyond the file",
       [&](Bytes& b, const W& w) { PokeModelU32(b, w.meshAt[0] + kMeshCount, 0x80000000u); },
       ModelFileFault::IndicesOutsideFile},
      {"indices misaligned",
       [&](Bytes& b, const W& w) {
         // Indices are 16 bits wide, so adding 1 puts them at an odd position while they stay well
         // inside the file.
         PokeModelU32(b, w.meshAt[1] + kMeshIndices,
                      PeekModelU32(b, w.meshAt[1] + kMeshIndices) + 1);
       },
       ModelFileFault::IndicesOutsideFile},
      {"data area beyond the file",
       [](Bytes& b, const W&) { PokeModelU32(b, kHeaderDataArea, 0xFFFFFFF0u); },
       ModelFileFault::IndicesOutsideFile},
      {"vertices past the end",
       [&](Bytes& b, const W& w) {
         // The offset is added to the data area's position, so even the plain file size lands
         // beyond the end.
         PokeModelU32(b, w.meshAt[1] + kMeshVertices, static_cast<std::uint32_t>(b.size()));
       },
       ModelFileFault::VerticesOutsideFile},
      {"count x stride past the end",
       [&](Bytes& b, const W& w) { PokeModelU32(b, w.meshAt[0] + kMeshStride, 0x10000000u); },
       ModelFileFault::VerticesOutsideFile},
      {"an index equal to the count",
       [&](Bytes& b, const W& w) {
         // The second index starts 2 bytes in, and this is its low byte. It turns index 1 into 3,
         // one more than the highest valid index of a three-vertex mesh.
         b[w.dataAreaAt + PeekModelU32(b, w.meshAt[0] + kMeshIndices) + 2] = 3;
       },
       ModelFileFault::IndexOutOfRange},
      {"area table past the end",
       [&](Bytes& b, const W& w) {
         PokeModelU32(b, w.meshAt[1] + kMeshAreaTable, static_cast<std::uint32_t>(b.size()));
       },
       ModelFileFault::SurfaceTableOutsideFile},
      {"triangle table past the end",
       [&](Bytes& b, const W& w) {
         // The offset is a multiple of 4, so alignment is not at fault. Added in 32 bits it would
         // wrap to 4 bytes before the data area, which lies inside the file, so this case also
         // catches a bounds check whose sum wraps.
         PokeModelU32(b, w.meshAt[1] + kMeshTriangleTable, 0xFFFFFFFCu);
       },
       ModelFileFault::SurfaceTableOutsideFile},
      {"texture name beyond the file",
       [&](Bytes& b, const W& w) {
         PokeModelU32(b, w.meshAt[1] + kMeshTextureName, static_cast<std::uint32_t>(b.size()));
       },
       ModelFileFault::TextureNameUnterminated},
      {"texture name running to the end",
       [&](Bytes& b, const W& w) {
         const auto end = static_cast<std::uint32_t>(b.size());
         std::memset(b.data() + end - 4, 'a', 4);  // an unused joint slot
         // Texture name offsets count from the name area, so its position is subtracted. The name
         // then consists of the last four bytes, with no zero before the file ends.
         PokeModelU32(b, w.meshAt[1] + kMeshTextureName, end - 4 - w.textureNameAreaAt);
       },
       ModelFileFault::TextureNameUnterminated},
      {"more keys than the chunk holds",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.chunkAt[0], 3); },
       ModelFileFault::CurveKeysOutsideChunk},
      {"chunk length past the end",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.chunkAt[0] + 4, 0x7FFFFFF0u); },
       ModelFileFault::CurveChunkOutsideFile},
      {"chunk length not in words",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.chunkAt[0] + 4, 194); },
       ModelFileFault::CurveChunkOutsideFile},
      {"curve area past the end",
       [](Bytes& b, const W&) {
         // Leaves no byte of the file for the first chunk's header.
         PokeModelU32(b, kHeaderCurveArea, static_cast<std::uint32_t>(b.size()));
       },
       ModelFileFault::CurveChunkOutsideFile},
      {"track inside a chunk",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.recordsAt + 4 * 3, 16); },
       ModelFileFault::TrackNotOnChunk},
      {"track beyond the curves",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.recordsAt, 0x40000000u); },
       ModelFileFault::TrackNotOnChunk},
      {"records past the end",
       [](Bytes& b, const W&) { PokeModelU32(b, kHeaderRecordCount, 0x01000000u); },
       ModelFileFault::AnimationRecordsOutsideFile},
      {"record name unterminated",
       [](Bytes& b, const W& w) { std::memset(b.data() + w.recordsAt + 64, 'r', 256); },
       ModelFileFault::NameUnterminated},
      {"node name unterminated",
       [](Bytes& b, const W& w) { std::memset(b.data() + w.NodeAt(gBone) + kNodeName, 'n', 256); },
       ModelFileFault::NameUnterminated},
      {"node table past the end",
       [](Bytes& b, const W&) {
         // A node's name starts at 0xD0 and the name case above overwrites 256 bytes of it, so a
         // node is at least 464 bytes long and does not fit in the last 400.
         PokeModelU32(b, kHeaderNodeTable, static_cast<std::uint32_t>(b.size()) - 400);
       },
       ModelFileFault::NodeOutsideFile},
      {"negative first child",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.NodeAt(0) + kNodeFirstChild, 0xFFFFFFFFu); },
       ModelFileFault::NodeOutsideFile},
      {"children past the end",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.NodeAt(0) + kNodeChildCount, 9); },
       ModelFileFault::NodeOutsideFile},
      {"a cycle back to the root",
       [](Bytes& b, const W& w) {
         // Makes the root, node 0, a child of the bone. A walk without a record of visited nodes
         // would circle between the two.
         PokeModelU32(b, w.NodeAt(gBone) + kNodeFirstChild, 0);
         PokeModelU32(b, w.NodeAt(gBone) + kNodeChildCount, 1);
       },
       ModelFileFault::NodeReachedTwice},
      {"a node its own child",
       [](Bytes& b, const W& w) {
         // First-child values are positions in the file's node table, so the writer's id is
         // translated through nodeIndex first.
         PokeModelU32(b, w.NodeAt(gBone) + kNodeFirstChild, w.nodeIndex[gBone]);
         PokeModelU32(b, w.NodeAt(gBone) + kNodeChildCount, 1);
       },
       ModelFileFault::NodeReachedTwice},
      {"40 joints in the header", [](Bytes& b, const W&) { PokeModelU32(b, kHeaderJoints, 40); },
       ModelFileFault::TooManyJoints},
      {"40 joints in the skin",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.skinAt + kSkinJoints, 40); },
       ModelFileFault::TooManyJoints},
      {"a negative skin joint count",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.skinAt + kSkinJoints, 0xFFFFFFFFu); },
       ModelFileFault::TooManyJoints},
      {"skin past the end",
       [](Bytes& b, const W&) {
         // The joint node list alone starts 0x850 bytes into the skin, so 0x800 bytes cannot hold
         // it.
         PokeModelU32(b, kHeaderSkin, static_cast<std::uint32_t>(b.size()) - 0x800);
       },
       ModelFileFault::SkinOutsideFile},
      {"skin root outside the hierarchy",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.skinAt, 2); },
       ModelFileFault::SkinNodeNotInHierarchy},
      {"joint node outside the hierarchy",
       [](Bytes& b, const W& w) { PokeModelU32(b, w.skinAt + kSkinJointNodes, 0x7FFFFFFFu); },
       ModelFileFault::SkinNodeNotInHierarchy},
      {"indices inside the header",
       [&](Bytes& b, const W& w) {
         // With the data area at 0, mesh offsets count from the start of the file, so the indices
         // can be aimed at the header. The other offsets are set to the old data area position to
         // keep them inside the file, which leaves the overlap as the fault to report.
         PokeModelU32(b, kHeaderDataArea, 0);
         for (std::uint32_t mesh : {0u, 1u}) {
           PokeModelU32(b, w.meshAt[mesh] + kMeshIndices, 0x10);  // zeros, so valid indices
           PokeModelU32(b, w.meshAt[mesh] + kMeshVertices, w.dataAreaAt);
         }
         // Just the second mesh needs its tables moved, as it is the buffer mesh.
         PokeModelU32(b, w.meshAt[1] + kMeshAreaTable, w.dataAreaAt);
         PokeModelU32(b, w.meshAt[1] + kMeshTriangleTable, w.dataAreaAt);
       },
       ModelFileFault::WritesOverlap},
      // The root read from these places has no children, so the skin,
      // whose joint would not be reached, is switched off.
      {"nodes over the command list",
       [](Bytes& b, const W& w) {
         // The root node would now share bytes with the command list. Both ranges lie inside the
         // file, so bounds checks alone would not refuse this.
         PokeModelU32(b, kHeaderNodeTable, w.commandListAt);
         PokeModelU32(b, kHeaderJoints, 0);
       },
       ModelFileFault::WritesOverlap},
      {"nodes over the records",
       [](Bytes& b, const W& w) {
         PokeModelU32(b, kHeaderNodeTable, w.recordsAt);
         PokeModelU32(b, kHeaderJoints, 0);
       },
       ModelFileFault::WritesOverlap},
  };
  for (const Case& c : cases) {
    // A fresh file for each case keeps one case's damage out of the next.
    tools::WrittenModelFile written = SmallModel();
    c.breakIt(written.bytes, written);
    EXPECT_EQ(Validate(written.bytes), c.fault) << c.what;
  }
}

TEST(ModelFileValidationTest, TheHierarchyIsBoundedInDepth) {
  for (const std::uint32_t levels : {kMaxModelNodeDepth, kMaxModelNodeDepth + 1}) {
    ModelFileWriter writer;
    ModelFileWriter::NodeId node = ModelFileWriter::kRoot;
    // The root counts as level 1, so the loop adds one node fewer than levels: 3 levels take two
    // added nodes in a chain. A chain exactly at the limit passes and one node more is refused.
    for (std::uint32_t level = 1; level < levels; ++level) node = writer.AddNode(node, "n");
    const ModelFileFault expected =
        levels > kMaxModelNodeDepth ? ModelFileFault::HierarchyTooDeep : ModelFileFault::None;
    EXPECT_EQ(Validate(writer.Build().bytes), expected) << levels;
  }
}

TEST(ModelFileValidationTest, MeshesMaySharePartsButEveryIndexFitsEachMesh) {
  ModelFileWriter writer;
  tools::ModelMeshData six = Triangle(tools::kModelBufferMeshTag, 0, tools::kPlainVertexStride);
  // The first three indices also suit a mesh of three vertices, while the last three do not. The
  // sharing checks below depend on that split.
  six.indices = {0, 1, 2, 5, 4, 3};
  six.vertices.insert(six.vertices.end(), six.vertices.begin(), six.vertices.end());
  writer.AddMesh(six);
  writer.AddMesh(
      Triangle(tools::kModelMemoryMeshTag, tools::kModelMeshTextured, tools::kPlainVertexStride));
  writer.AddMesh(
      Triangle(tools::kModelBufferMeshTag, tools::kModelMeshTextured, tools::kPlainVertexStride));
  const tools::WrittenModelFile base = writer.Build();
  const std::uint32_t sixIndices = PeekModelU32(base.bytes, base.meshAt[0] + kMeshIndices);

  // The triangles share the six-index mesh's first indices, and the second
  // starts its name inside the first's: both are fine.
  std::vector<std::uint8_t> shared = base.bytes;
  for (std::uint32_t mesh : {1u, 2u})
    PokeModelU32(shared, base.meshAt[mesh] + kMeshIndices, sixIndices);
  // Offset 1 skips the first letter, so this mesh reads its name from the middle of the other one
  // up to the same ending zero.
  PokeModelU32(shared, base.meshAt[2] + kMeshTextureName, 1);
  EXPECT_EQ(Validate(shared), ModelFileFault::None);

  // Overlapping from the six-index mesh's fourth index on, the triangle
  // would read index 5 of its three vertices.
  std::vector<std::uint8_t> overlapping = base.bytes;
  // Three 16-bit indices take 6 bytes, so this mesh would read 5, 4 and 3, none of them below its
  // count of 3. The same bytes are valid for the six-index mesh, so passing for one mesh must not
  // count for another.
  PokeModelU32(overlapping, base.meshAt[1] + kMeshIndices, sixIndices + 6);
  EXPECT_EQ(Validate(overlapping), ModelFileFault::IndexOutOfRange);

  // Meshes without vertices, and nodes with a negative child count, have
  // nothing to check.
  std::vector<std::uint8_t> empty = base.bytes;
  PokeModelU32(empty, base.meshAt[2] + kMeshCount, 0);
  // Read as a signed number this is -1, which means no children rather than a huge count.
  PokeModelU32(empty, base.NodeAt(0) + kNodeChildCount, 0xFFFFFFFFu);
  EXPECT_EQ(Validate(empty), ModelFileFault::None);
}

TEST(ModelFileLoadingTest, ARefusedFileIsLoggedOnceAndLeftAsItWas) {
  tools::WrittenModelFile written = SmallModel();
  // Tag 8 is the unknown command that makes the loader refuse the file; the state set below is
  // there to show that refusal comes before any clearing.
  PokeModelU32(written.bytes, written.commandAt[1], 8);
  // Also carrying run-time state, which only a loaded file has cleared.
  written.bytes[kHeaderFlags] |= 1;
  PokeModelU32(written.bytes, written.meshAt[1] + 24, 0x12345678u);
  LoadedModel model = LoadWrittenModel(std::move(written));
  EXPECT_FALSE(model.loaded);
  // LoadWrittenModel copies the bytes into stored before it calls the loader, so equality here
  // means the loader wrote nothing.
  EXPECT_EQ(model.written.bytes, model.stored);
  ASSERT_EQ(model.log.size(), 1u);
  EXPECT_EQ(model.log[0], std::string("model file refused: ") +
                              DescribeModelFileFault(ModelFileFault::UnknownCommand));

  // A sink without a writer drops the line.
  EXPECT_FALSE(LoadModelFile(model.data(), model.written.bytes.size(), LogSink{}));
}

// A file saved from memory while its buffers existed: the buffers bit and
// the buffer words are set. It loads as a fresh file, without buffers; the
// other flag bits stay as saved.
TEST(ModelFileLoadingTest, RunTimeStateSavedInAFileIsClearedAtLoad) {
  // The values cover the buffers bit alone, with another bit beside it, and not set at all. In the
  // last case the buffer words are still filled and must be cleared although the bit does not
  // announce them.
  for (const std::uint8_t flags : {0x01, 0x03, 0x00}) {
    SCOPED_TRACE(static_cast<int>(flags));
    tools::WrittenModelFile written = SmallModel();
    written.bytes[kHeaderFlags] = flags;
    const std::uint32_t buffers = written.meshAt[1] + 24;
    PokeModelU32(written.bytes, buffers, 0x12345678u);
    PokeModelU32(written.bytes, buffers + 4, 0x9ABCDEF0u);
    // Saved run-time state is not a fault, so the validator accepts the file before the loader
    // clears anything.
    EXPECT_EQ(Validate(written.bytes), ModelFileFault::None);
    LoadedModel model = LoadWrittenModel(std::move(written));
    ASSERT_TRUE(model.loaded);
    EXPECT_TRUE(model.log.empty());
    // Only the lowest bit is dropped: 0x03 becomes 0x02, and 0x01 and 0x00 both end as 0.
    EXPECT_EQ(model.written.bytes[kHeaderFlags], flags & 0xFE);
    EXPECT_EQ(PeekModelU32(model.written.bytes, buffers), 0u);
    EXPECT_EQ(PeekModelU32(model.written.bytes, buffers + 4), 0u);
  }
}

}  // namespace
}  // namespace lm3::model::testing
