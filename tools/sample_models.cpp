/*
 * Builds whole model files in memory, each through its own ModelFileWriter: nodes, meshes,
 * materials, a skin and animation records go in, and Build() returns the finished file. Ids from
 * AddNode serve as parents and skin bones, so a parent is added before its children, while
 * animation records refer to their node by name. The seeds are small and varied; the large model
 * grows with its two arguments.
 */
#include "tools/sample_models.h"

namespace lm3::tools {
namespace {

constexpr std::uint32_t kMeshNodeKind = 3;

// Fills only the first of the key's values, which is what a single-number curve needs; MatrixKey
// replaces the whole array.
ModelKeyData Key(std::uint32_t interpolation, float time, float value) {
  ModelKeyData key;
  key.interpolation = interpolation;
  key.time = time;
  key.values[0] = value;
  return key;
}

ModelKeyData MatrixKey(std::uint32_t interpolation, float time, const ModelMatrix& matrix) {
  ModelKeyData key;
  key.interpolation = interpolation;
  key.time = time;
  key.values = matrix;
  return key;
}

WrittenModelFile WriteHierarchySeed() {
  ModelFileWriter writer;
  const auto arm = writer.AddNode(ModelFileWriter::kRoot, "arm", kMeshNodeKind);
  const auto hand = writer.AddNode(arm, "hand");
  writer.AddNode(arm, "thumb");
  writer.AddNode(hand, "finger");
  writer.SetNodeDefaults(hand, {0, 2, 0}, {0, 0, 45}, {1, 1, 1});
  writer.AddMesh(MakeCubeMesh(kModelBufferMeshTag, 0, kPlainVertexStride));
  ModelAnimationData armAnimation{"arm", {}};
  armAnimation.tracks[kModelTranslationTrack] = {Key(kModelKeyLinear, 0, 0),
                                                 Key(kModelKeyLinear, 1, 4)};
  armAnimation.tracks[kModelTranslationTrack + 1] = {Key(kModelKeyStep, 0, 1),
                                                     Key(kModelKeyStep, 1, 2)};
  // The control points lie at absolute times within the segment: (0, 0), (0.25, 30), (0.75, 60),
  // (1, 90). The values are evenly spaced but the times are not, so the curve differs from a
  // linear one.
  ModelKeyData bezier = Key(kModelKeyBezier, 0, 0);
  bezier.outTime = 0.25f;
  bezier.outValue = 30;
  ModelKeyData bezierEnd = Key(kModelKeyBezier, 1, 90);
  bezierEnd.inTime = 0.75f;
  bezierEnd.inValue = 60;
  armAnimation.tracks[kModelRotationTrack + 2] = {bezier, bezierEnd};
  ModelKeyData hermite = Key(kModelKeyHermite, 0, 1);
  hermite.outTime = 1;
  hermite.outValue = 2;
  ModelKeyData hermiteEnd = Key(kModelKeyHermite, 2, 3);
  hermiteEnd.inTime = 1;
  hermiteEnd.inValue = -1;
  armAnimation.tracks[kModelScaleTrack] = {hermite, hermiteEnd};
  armAnimation.tracks[kModelScaleTrack + 1] = {};  // present, without keys
  writer.AddAnimation(armAnimation);
  ModelMatrix moved = kModelIdentity;
  moved[3] = 5;  // stored transposed: the translation's x
  ModelAnimationData handAnimation{"finger", {}};
  handAnimation.tracks[kModelMatrixTrack] = {MatrixKey(kModelKeyLinear, 0, kModelIdentity),
                                             MatrixKey(kModelKeyStep, 1, moved),
                                             MatrixKey(7, 2, moved)};
  writer.AddAnimation(handAnimation);
  // No node added here is called "nobody", so this record names a target that the hierarchy lacks.
  writer.AddAnimation({"nobody", {{kModelRotationTrack, {Key(kModelKeyLinear, 0, 10)}}}});
  return writer.Build();
}

WrittenModelFile WriteMeshLayoutsSeed() {
  ModelFileWriter writer;
  writer.AddMesh(MakeCubeMesh(kModelMemoryMeshTag, 0, kPlainVertexStride));
  writer.AddMaterial({{1, 0, 0, 1}, {1, 1, 1, 1}, {0.5f, 0, 0, 1}, 8});
  writer.AddMesh(
      MakeCubeMesh(kModelMemoryMeshTag, kModelMeshVertexColor, kColorVertexStride, 0xFF00FF00u));
  // The four payloads differ in length, 7, 9, 8 and 10 words, and more meshes are added after
  // them, so a reader must step over each by its own length.
  writer.AddSkippedCommand(2, std::vector<std::uint32_t>(7, 0));
  writer.AddSkippedCommand(3, std::vector<std::uint32_t>(9, 0));
  writer.AddSkippedCommand(4, std::vector<std::uint32_t>(8, 0));
  writer.AddSkippedCommand(5, std::vector<std::uint32_t>(10, 0));
  writer.AddMesh(MakeCubeMesh(kModelBufferMeshTag, kModelMeshTextured, kTexturedVertexStride));
  ModelMeshData both = MakeCubeMesh(kModelBufferMeshTag, kModelMeshVertexColor | kModelMeshTextured,
                                    kColorTexturedVertexStride, 0x80FF0000u);
  both.textureName = "wood";
  writer.AddMesh(both);
  return writer.Build();
}

WrittenModelFile WriteSkinnedSeed() {
  ModelFileWriter writer;
  const auto hip = writer.AddNode(ModelFileWriter::kRoot, "hip");
  const auto knee = writer.AddNode(hip, "knee");
  writer.SetNodeDefaults(knee, {0, -1, 0}, {0, 0, 0}, {1, 1, 1});
  writer.AddMesh(MakeCubeMesh(kModelBufferMeshTag, kModelMeshVertexColor | kModelMeshTextured,
                              kSkinnedVertexStride));
  // Cancels knee's default offset: knee sits at y = -1 under hip, and adding 1 brings it back to
  // the origin. Index 13 holds the y translation here, whereas the transposed key matrix in
  // WriteHierarchySeed keeps x at index 3.
  ModelMatrix down = kModelIdentity;
  down[13] = 1;
  writer.SetSkin(hip, kModelIdentity, {{hip, kModelIdentity}, {knee, down}});
  writer.AddAnimation(
      {"knee", {{kModelRotationTrack, {Key(kModelKeyLinear, 0, 0), Key(kModelKeyLinear, 1, 90)}}}});
  return writer.Build();
}

}  // namespace

WrittenModelFile WriteSampleModel() {
  ModelFileWriter writer;
  const auto cube = writer.AddNode(ModelFileWriter::kRoot, "cube", kMeshNodeKind);
  writer.SetNodeDefaults(cube, {0, 0, 0}, {20, 0, 0}, {1, 1, 1});
  writer.AddMaterial({{1.0f, 0.6f, 0.2f, 1.0f}, {1, 1, 1, 1}, {0.1f, 0.05f, 0.0f, 1.0f}, 16});
  writer.AddMesh(
      MakeCubeMesh(kModelBufferMeshTag, kModelMeshVertexColor, kColorVertexStride, 0xFFFFFFFFu));
  // The linear run passes 90 at 0.5 seconds and ends in the pose it began with, so repeating it
  // shows no jump.
  writer.AddAnimation(
      {"cube",
       {{kModelRotationTrack + 1, {Key(kModelKeyLinear, 0, 0), Key(kModelKeyLinear, 2, 360)}}}});
  return writer.Build();
}

WrittenModelFile WriteLargeModel(std::size_t meshes, std::size_t nodes) {
  ModelFileWriter writer;
  for (std::size_t i = 0; i < meshes; ++i) {
    ModelMeshData cube =
        MakeCubeMesh(kModelBufferMeshTag, kModelMeshTextured, kTexturedVertexStride);
    cube.textureName = "texture" + std::to_string(i);
    writer.AddMesh(cube);
  }
  std::vector<ModelFileWriter::NodeId> ids{ModelFileWriter::kRoot};
  // The root counts as one of the nodes. With 64 nodes the step is 8: nodes 1 to 8 hang from the
  // root and node 9 from node 1. Below 16 nodes the step is 1, giving a single chain; a step of 0
  // would index ids one past its end.
  const std::size_t fanOut = nodes / 8 > 0 ? nodes / 8 : 1;
  for (std::size_t i = 1; i < nodes; ++i) {
    const ModelFileWriter::NodeId parent = ids[i >= fanOut ? i - fanOut : 0];
    ids.push_back(
        writer.AddNode(parent, "node" + std::to_string(i), i % 2 == 0 ? kMeshNodeKind : 0));
  }
  for (std::size_t i = 0; i < nodes; ++i) {
    ModelAnimationData animation{i == 0 ? "root" : "node" + std::to_string(i), {}};
    for (int track = kModelTranslationTrack; track < kModelScaleTrack; ++track) {
      std::vector<ModelKeyData> keys;
      // Key 7 on track t gets time 1.75 and value 7t, so the slope changes from track to track.
      for (int k = 0; k < 8; ++k)
        keys.push_back(Key(kModelKeyLinear, 0.25f * k, static_cast<float>(k * track)));
      animation.tracks[track] = keys;
    }
    writer.AddAnimation(animation);
  }
  return writer.Build();
}

// The names become file stems in one directory, so they must stay distinct or a later seed
// overwrites an earlier one.
std::vector<std::pair<std::string, WrittenModelFile>> WriteModelFuzzSeeds() {
  return {{"sample", WriteSampleModel()},
          {"no_meshes", ModelFileWriter().Build()},
          {"mesh_layouts", WriteMeshLayoutsSeed()},
          {"hierarchy", WriteHierarchySeed()},
          {"skinned", WriteSkinnedSeed()}};
}

}  // namespace lm3::tools
