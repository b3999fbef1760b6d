#ifndef LUMORA_TOOLS_MODEL_FILE_WRITER_H
#define LUMORA_TOOLS_MODEL_FILE_WRITER_H

// Writes model files (".q3r") for tests, samples and fuzz seeds: materials,
// meshes drawn from memory or from buffers (with or without vertex colour
// and texture, skinned or not), a node hierarchy with keyframe animation and
// an optional skin. The writer keeps its own literal offsets of the format,
// so that tests compare two independent readings of it; any stored byte can
// be changed afterwards through the offsets the built file reports.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lm3::tools {

// Command tags.
constexpr std::uint32_t kModelMaterialTag = 1;
constexpr std::uint32_t kModelMemoryMeshTag = 6;
constexpr std::uint32_t kModelBufferMeshTag = 7;

// Mesh flags.
constexpr std::uint32_t kModelMeshVertexColor = 4;
constexpr std::uint32_t kModelMeshTextured = 8;

// Vertex strides of the layouts the renderer draws: position and normal;
// with a D3DCOLOR; with texture coordinates; both; and the skinned layout
// (position, normal, colour, coordinates, three blend weights, four joint
// bytes).
constexpr std::uint32_t kPlainVertexStride = 24;
constexpr std::uint32_t kColorVertexStride = 28;
constexpr std::uint32_t kTexturedVertexStride = 32;
constexpr std::uint32_t kColorTexturedVertexStride = 36;
constexpr std::uint32_t kSkinnedVertexStride = 52;

// Key interpolations.
constexpr std::uint32_t kModelKeyStep = 0;
constexpr std::uint32_t kModelKeyLinear = 1;
constexpr std::uint32_t kModelKeyBezier = 2;
constexpr std::uint32_t kModelKeyHermite = 3;

// Animation tracks of a record.
constexpr int kModelTranslationTrack = 0;  // x, y, z
constexpr int kModelRotationTrack = 3;     // x, y, z, degrees
constexpr int kModelScaleTrack = 6;        // x, y, z
constexpr int kModelMatrixTrack = 9;

using ModelMatrix = std::array<float, 16>;  // as stored, 16 floats
constexpr ModelMatrix kModelIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct ModelMaterialData {
  std::array<float, 4> diffuse{1, 1, 1, 1};
  std::array<float, 4> specular{0, 0, 0, 1};
  std::array<float, 4> emission{0, 0, 0, 1};
  float power = 0.0f;
};

// Vertex bytes, built value by value.
class ModelVertexData {
 public:
  ModelVertexData& Float(float value);
  ModelVertexData& Floats(std::initializer_list<float> values);
  ModelVertexData& Word(std::uint32_t value);  // a D3DCOLOR or four joint bytes
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

struct ModelMeshData {
  std::uint32_t tag = kModelBufferMeshTag;
  std::uint32_t flags = 0;
  std::uint32_t stride = kPlainVertexStride;
  // count x stride bytes; each vertex starts with its position and normal.
  std::vector<std::uint8_t> vertices;
  // count of them: the format stores one count for vertices and indices.
  std::vector<std::uint16_t> indices;
  std::string textureName;  // stored for a textured mesh
};

struct ModelKeyData {
  std::uint32_t interpolation = kModelKeyLinear;
  float time = 0.0f;
  float inTime = 0.0f;
  float inValue = 0.0f;
  float outTime = 0.0f;
  float outValue = 0.0f;
  ModelMatrix values{};  // a scalar key uses values[0]
};

// A node-animation record: curves by track index; a track not in the map is
// stored as absent, a track with no keys as present and empty.
struct ModelAnimationData {
  std::string target;
  std::map<int, std::vector<ModelKeyData>> tracks;
};

// Where the parts of a built file lie, as file offsets.
struct WrittenModelFile {
  std::vector<std::uint8_t> bytes;
  std::uint32_t commandListAt = 0;
  std::vector<std::uint32_t> commandAt;  // each command's tag word, in order
  std::vector<std::uint32_t> meshAt;     // each mesh's payload, in order
  std::uint32_t dataAreaAt = 0;
  std::uint32_t textureNameAreaAt = 0;
  std::uint32_t curveAreaAt = 0;
  std::vector<std::uint32_t> chunkAt;  // every curve chunk, in order
  std::uint32_t recordsAt = 0;
  std::uint32_t nodeTableAt = 0;
  std::vector<std::uint32_t> nodeIndex;  // node id -> index in the node table
  std::uint32_t skinAt = 0;

  std::uint32_t NodeAt(std::size_t node) const { return nodeTableAt + 464 * nodeIndex[node]; }
};

// Little-endian words in a byte buffer.
void PokeModelU32(std::vector<std::uint8_t>& bytes, std::uint32_t at, std::uint32_t value);
std::uint32_t PeekModelU32(const std::vector<std::uint8_t>& bytes, std::uint32_t at);
void PokeModelF32(std::vector<std::uint8_t>& bytes, std::uint32_t at, float value);

class ModelFileWriter {
 public:
  using NodeId = std::size_t;
  static constexpr NodeId kRoot = 0;

  // Starts with the root node, named "root".
  ModelFileWriter();

  void AddMaterial(const ModelMaterialData& material);
  void AddMesh(const ModelMeshData& mesh);
  // A command that the renderer skips (tags 2 to 5), with its payload.
  void AddSkippedCommand(std::uint32_t tag, const std::vector<std::uint32_t>& payload);

  // A child at the end of the parent's children. The file keeps each node's
  // children consecutive, so node ids and table indices may differ.
  NodeId AddNode(NodeId parent, const std::string& name, std::uint32_t kind = 0);
  void SetNodeDefaults(NodeId node, std::array<float, 3> translation, std::array<float, 3> rotation,
                       std::array<float, 3> scale);
  void AddAnimation(const ModelAnimationData& animation);

  // A skin over the given joints (at most 32), with the skeleton's root.
  void SetSkin(NodeId skeletonRoot, const ModelMatrix& bindShape,
               const std::vector<std::pair<NodeId, ModelMatrix>>& joints);

  WrittenModelFile Build() const;

 private:
  struct Command {
    std::uint32_t tag;
    std::vector<std::uint32_t> payload;  // materials and skipped commands
    std::size_t mesh;                    // index into meshes_ for mesh tags
  };
  struct Node {
    std::string name;
    std::uint32_t kind;
    std::array<float, 3> translation{0, 0, 0};
    std::array<float, 3> rotation{0, 0, 0};
    std::array<float, 3> scale{1, 1, 1};
    std::vector<NodeId> children;
  };
  struct Skin {
    NodeId root;
    ModelMatrix bindShape;
    std::vector<std::pair<NodeId, ModelMatrix>> joints;
  };

  std::vector<Command> commands_;
  std::vector<ModelMeshData> meshes_;
  std::vector<Node> nodes_;
  std::vector<ModelAnimationData> animations_;
  std::vector<Skin> skin_;  // empty or one
};

// A triangle-list cube of edge 2 around the origin (36 vertices and
// indices), in the given vertex layout: colour `color` when the stride
// carries one, texture coordinates (0..1 per face) when it carries them,
// full weight on joint 0 in the skinned layout.
ModelMeshData MakeCubeMesh(std::uint32_t tag, std::uint32_t flags, std::uint32_t stride,
                           std::uint32_t color = 0xFFFFFFFFu);

}  // namespace lm3::tools

#endif  // LUMORA_TOOLS_MODEL_FILE_WRITER_H
