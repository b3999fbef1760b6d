/*
 * Builds small models with the file writer, loads them and checks how they are animated in place:
 * the addresses filled in at loading, the local matrices made from node defaults and tracks, the
 * world matrices passed down the hierarchy, and the search for nodes. AnimateModel has to run
 * first, because UpdateNodeWorldMatrices combines the local matrices it leaves in the nodes.
 * Matrices are written row by row with the translation in elements 12 to 14, so a child's matrix
 * stands to the left of its parent's.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model_file_test_util.h"
#include "render/model_animation.h"
#include "tools/model_file_writer.h"
#include "tools/sample_models.h"

namespace lm3::model::testing {
namespace {

using tools::ModelAnimationData;
using tools::ModelFileWriter;
using tools::ModelKeyData;

// Sets the first value only, which is enough for tracks that drive a single component; a matrix
// key needs all sixteen.
ModelKeyData Key(float time, float value) {
  ModelKeyData key;
  key.time = time;
  key.values[0] = value;
  return key;
}

// The low 32 bits of a pointer, the form in which a loaded model's chunks and tracks hold
// addresses.
std::uint32_t AddressOf(const void* p) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

tools::WrittenModelFile Seed(const std::string& name) {
  for (auto& [seedName, written] : tools::WriteModelFuzzSeeds()) {
    if (seedName == name) return written;
  }
  // The test is marked as failed here, and the caller still gets an empty file to carry on with.
  ADD_FAILURE() << "no seed " << name;
  return {};
}

Matrix44 Identity() {
  Matrix44 m;
  return SetIdentityMatrix44(m);
}

// The tolerance is there because the sine and cosine of 90 degrees don't come out as exact zeros
// and ones in floating point. `expected` must hold sixteen values.
void ExpectMatrixNear(const Matrix44& actual, const std::vector<float>& expected,
                      const char* what) {
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(actual.m[i], expected[i], 1e-6f) << what << " element " << i;
}

TEST(ModelAnimationTest, PreparationGivesChunksTheirKeysAndTracksTheirChunks) {
  LoadedModel model = LoadWrittenModel(Seed("hierarchy"));
  ASSERT_TRUE(model.loaded);
  const tools::WrittenModelFile& w = model.written;
  std::uint8_t* bytes = model.written.bytes.data();
  // The runtime points into the loaded bytes and keeps no copy, so that buffer must stay in place
  // for as long as the runtime is used.
  EXPECT_EQ(model.runtime.data, bytes);
  EXPECT_EQ(model.runtime.curveArea, bytes + w.curveAreaAt);
  EXPECT_EQ(static_cast<void*>(model.runtime.records), bytes + w.recordsAt);
  EXPECT_EQ(static_cast<void*>(model.runtime.nodes), bytes + w.nodeTableAt);
  ASSERT_FALSE(w.chunkAt.empty());
  for (std::uint32_t chunk : w.chunkAt) {
    // The word at offset 12 of a chunk receives the address of its keys, which start right after
    // the 16-byte header.
    EXPECT_EQ(tools::PeekModelU32(w.bytes, chunk + 12), AddressOf(bytes + chunk + 16)) << chunk;
  }
  for (std::uint32_t record = 0; record < 3; ++record) {
    for (int track = 0; track < kTrackCount; ++track) {
      // Records are 320 bytes apart and begin with one 4-byte word for each track.
      const std::uint32_t at = w.recordsAt + 320 * record + 4 * track;
      // Read from the bytes as they were before loading, since preparation overwrites these words.
      // A negative word means no track and becomes a null address; others, 0 included, are offsets
      // into the curve area.
      const auto stored = static_cast<std::int32_t>(tools::PeekModelU32(model.stored, at));
      const std::uint32_t expected = stored < 0 ? 0 : AddressOf(bytes + w.curveAreaAt + stored);
      EXPECT_EQ(tools::PeekModelU32(w.bytes, at), expected) << record << " " << track;
    }
  }
}

// root (scaled by 2 through its record) -> arm (x moving 0 to 4 over a
// second) -> hand (a quarter turn about z, 2 up, from its defaults).
TEST(ModelAnimationTest, WorldMatricesRunFromTheRootDownTheHierarchy) {
  ModelFileWriter writer;
  const auto arm = writer.AddNode(ModelFileWriter::kRoot, "arm");
  const auto hand = writer.AddNode(arm, "hand");
  // The defaults are translation, rotation in degrees and scale, in that order.
  writer.SetNodeDefaults(ModelFileWriter::kRoot, {0, 0, 0}, {0, 0, 0}, {2, 2, 2});
  writer.SetNodeDefaults(hand, {0, 2, 0}, {0, 0, 90}, {1, 1, 1});
  // A record without tracks is still needed: it makes AnimateModel build the node's local matrix
  // from its defaults, while a node without a record is left untouched.
  writer.AddAnimation({"root", {}});
  writer.AddAnimation({"arm", {{tools::kModelTranslationTrack, {Key(0, 0), Key(1, 4)}}}});
  writer.AddAnimation({"hand", {}});
  LoadedModel model = LoadWrittenModel(writer.Build());
  ASSERT_TRUE(model.loaded);

  // Halfway between the keys at 0 and 1 second, x is 2, which the root's scale turns into 4 in the
  // world.
  AnimateModel(model.runtime, 0.5f);
  UpdateNodeWorldMatrices(model.runtime, GetRootNode(model.runtime), Identity());
  ExpectMatrixNear(model.Node(arm).local, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1},
                   "arm local");
  ExpectMatrixNear(model.Node(arm).world, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 4, 0, 0, 1},
                   "arm world");
  // The hand turns, moves up 2 and then with the arm 2 along x; the root
  // doubles it all: hand local x arm world, not the other way round.
  ExpectMatrixNear(model.Node(hand).world, {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 4, 4, 0, 1},
                   "hand world");

  // A parent handed in comes last.
  Matrix44 lifted = Identity();
  // Applied last, the lift adds a plain 10 to the hand's y of 4. Applied before the root's scale,
  // it would give (2 + 10) x 2 = 24.
  lifted.m[13] = 10;
  // The local matrices are still those of the last AnimateModel call, and the world matrices are
  // worked out anew from them, not added to.
  UpdateNodeWorldMatrices(model.runtime, GetRootNode(model.runtime), lifted);
  EXPECT_NEAR(model.Node(hand).world.m[13], 14.0f, 1e-6f);
}

TEST(ModelAnimationTest, TheLocalMatrixTurnsXYZThenMovesThenScales) {
  ModelFileWriter writer;
  const auto node = writer.AddNode(ModelFileWriter::kRoot, "node");
  // Three different scales tell the orders apart: the translation (1, 2, 3) comes out as (2, 6,
  // 12), and would stay as it is if it were applied after the scale.
  writer.SetNodeDefaults(node, {1, 2, 3}, {90, 90, 0}, {2, 3, 4});
  writer.AddAnimation({"node", {}});
  LoadedModel model = LoadWrittenModel(writer.Build());
  ASSERT_TRUE(model.loaded);
  AnimateModel(model.runtime, 0.0f);
  // RotX(90) x RotY(90) has rows (0, 0, -1), (1, 0, 0), (0, -1, 0); the
  // scale then stretches every column, the translation row included.
  ExpectMatrixNear(model.Node(node).local, {0, 0, -4, 0, 2, 0, 0, 0, 0, -3, 0, 0, 2, 6, 12, 1},
                   "local");
}

TEST(ModelAnimationTest, TracksOverrideTheDefaultsThatEmptyOrAbsentTracksKeep) {
  ModelFileWriter writer;
  const auto node = writer.AddNode(ModelFileWriter::kRoot, "node");
  writer.SetNodeDefaults(node, {5, 6, 7}, {0, 0, 0}, {1, 1, 1});
  ModelAnimationData animation{"node", {}};
  animation.tracks[tools::kModelTranslationTrack] = {};                    // present, no keys
  animation.tracks[tools::kModelTranslationTrack + 1] = {Key(0, -8)};      // one key
  animation.tracks[tools::kModelScaleTrack + 2] = {Key(0, 1), Key(2, 3)};  // 2 at t = 1
  animation.tracks[tools::kModelMatrixTrack] = {};  // present, no keys: absent
  writer.AddAnimation(animation);
  LoadedModel model = LoadWrittenModel(writer.Build());
  ASSERT_TRUE(model.loaded);
  // Each component is settled by itself: x keeps its default 5, y takes -8 from its only key, and
  // z keeps 7, which the interpolated scale of 2 turns into 14.
  AnimateModel(model.runtime, 1.0f);
  ExpectMatrixNear(model.Node(node).local, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 5, -8, 14, 1},
                   "local");
}

TEST(ModelAnimationTest, AMatrixTrackGivesTheTransposedLocalMatrix) {
  ModelFileWriter writer;
  const auto node = writer.AddNode(ModelFileWriter::kRoot, "node");
  writer.SetNodeDefaults(node, {5, 6, 7}, {0, 0, 0}, {1, 1, 1});
  ModelKeyData stored;
  // Numbering the values shows where each one goes: element 1 of the local matrix must be stored
  // value 4, and element 4 must be stored value 1.
  for (int i = 0; i < 16; ++i) stored.values[i] = static_cast<float>(i);
  ModelAnimationData animation{"node", {}};
  animation.tracks[tools::kModelMatrixTrack] = {stored};
  animation.tracks[tools::kModelTranslationTrack] = {Key(0, 100)};  // not read beside a matrix
  writer.AddAnimation(animation);
  LoadedModel model = LoadWrittenModel(writer.Build());
  ASSERT_TRUE(model.loaded);
  AnimateModel(model.runtime, 3.0f);
  ExpectMatrixNear(model.Node(node).local, {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15},
                   "local");
}

TEST(ModelAnimationTest, ARecordForNoNodeChangesNothing) {
  ModelFileWriter writer;
  writer.AddNode(ModelFileWriter::kRoot, "node");
  writer.AddAnimation({"nobody", {{tools::kModelRotationTrack, {Key(0, 30)}}}});
  // A prefix of "node", so names have to match over their whole length.
  writer.AddAnimation({"nod", {}});
  LoadedModel model = LoadWrittenModel(writer.Build());
  ASSERT_TRUE(model.loaded);
  // Copied after loading, which itself changes the bytes. The node table lies in this buffer, so
  // the comparison covers the matrices as well.
  const std::vector<std::uint8_t> prepared = model.written.bytes;
  AnimateModel(model.runtime, 0.5f);
  EXPECT_EQ(model.written.bytes, prepared);
}

// The table holds root, a, b, a1 (breadth first); depth first visits root,
// a, a1, b.
TEST(ModelAnimationTest, NodesAreFoundDepthFirst) {
  ModelFileWriter writer;
  const auto a = writer.AddNode(ModelFileWriter::kRoot, "a");
  // Both nodes named "x" also share the number 3, so whichever one a search returns shows the
  // order it went in.
  const auto b = writer.AddNode(ModelFileWriter::kRoot, "x", 3);
  const auto a1 = writer.AddNode(a, "x", 3);
  LoadedModel model = LoadWrittenModel(writer.Build());
  ASSERT_TRUE(model.loaded);
  // Makes sure that b comes before a1 in the table; otherwise a plain scan of the table would pass
  // as well.
  ASSERT_LT(model.written.nodeIndex[b], model.written.nodeIndex[a1]);
  ModelAnimationRuntime& runtime = model.runtime;
  ModelNode& root = GetRootNode(runtime);
  EXPECT_EQ(FindModelNodeByName(runtime, root, "x"), &model.Node(a1));
  EXPECT_EQ(FindModelNodeByName(runtime, root, "root"), &root);
  EXPECT_EQ(FindModelNodeByName(runtime, model.Node(a), "a"), &model.Node(a));
  // A search covers the node it starts from and those below it, never its parents.
  EXPECT_EQ(FindModelNodeByName(runtime, model.Node(a), "root"), nullptr);
  EXPECT_EQ(FindModelNodeByName(runtime, root, "x "), nullptr);
  EXPECT_EQ(FindModelNode(runtime, root, 0, 3), &model.Node(a1));
  EXPECT_EQ(FindModelNode(runtime, root, -1, 0), &root);
  EXPECT_EQ(FindModelNode(runtime, root, 1, 3), nullptr);
  EXPECT_EQ(FindModelNode(runtime, root, 0, 4), nullptr);
}

}  // namespace
}  // namespace lm3::model::testing
