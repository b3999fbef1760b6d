#ifndef LUMORA_RENDER_MODEL_FILE_LAYOUT_H
#define LUMORA_RENDER_MODEL_FILE_LAYOUT_H

// The model file (".q3r") as the renderer reads it in place: a header of
// offsets, a tagged command list of materials and meshes, a data area of
// 16-bit indices, vertices and per-triangle tables, a texture-name area, and
// the animated node hierarchy with its curves and an optional skin. Offsets
// are bytes from the start of the file; numbers are little-endian. Slots
// that the renderer turns into addresses hold 32-bit addresses, which every
// build (all 32-bit) stores exactly.

#include <cstdint>

#include "core/matrix.h"
#include "core/vector.h"

namespace lm3::model {

static_assert(sizeof(void*) == 4, "model files hold 32-bit addresses in 32-bit slots");

// Header.
constexpr std::uint32_t kModelHeaderSize = 0x48;
constexpr std::uint32_t kModelFlagsAt = 0x09;
// Set while the meshes' index and vertex buffers exist. A file may have been
// saved from memory with it set; the loader clears it.
constexpr std::uint8_t kModelBuffersBit = 0x01;
constexpr std::uint32_t kCommandListAt = 0x0C;
constexpr std::uint32_t kDataAreaAt = 0x18;
constexpr std::uint32_t kTextureNameAreaAt = 0x1C;
constexpr std::uint32_t kRecordedOffsetAt = 0x20;
constexpr std::uint32_t kCurveAreaAt = 0x28;
constexpr std::uint32_t kCurveChunkCountAt = 0x2C;
constexpr std::uint32_t kAnimationRecordsAt = 0x30;
constexpr std::uint32_t kAnimationRecordCountAt = 0x34;
constexpr std::uint32_t kNodeTableAt = 0x38;
constexpr std::uint32_t kSkinAt = 0x40;
constexpr std::uint32_t kJointCountAt = 0x44;

// Command tags; every walker skips a tag by its fixed payload length.
enum ModelCommandTag : std::uint32_t {
  ModelCommand_End = 0,
  ModelCommand_Material = 1,
  ModelCommand_MemoryMesh = 6,  // drawn from the file's own bytes
  ModelCommand_BufferMesh = 7,  // drawn from index and vertex buffers
};
constexpr std::uint32_t kModelCommandTagCount = 8;
constexpr std::uint32_t kModelCommandPayloadWords[kModelCommandTagCount] = {0, 17, 7, 9,
                                                                            8, 10, 9, 11};

inline bool IsModelMeshTag(std::uint32_t tag) {
  return tag == ModelCommand_MemoryMesh || tag == ModelCommand_BufferMesh;
}

// Tag 1.
struct ModelMaterial {
  std::uint32_t unread[4];
  Vector4 diffuse;
  Vector4 specular;
  Vector4 emission;
  float power;
};
static_assert(sizeof(ModelMaterial) == 17 * 4, "material payload");

// Mesh flags.
constexpr std::uint32_t kMeshVertexColor = 4;
constexpr std::uint32_t kMeshTextured = 8;

// Tags 6 and 7; a tag-6 payload ends after surfaceArea.
struct ModelMesh {
  std::uint32_t flags;
  // Vertices and also 16-bit indices: a list of count / 3 triangles.
  std::uint32_t count;
  std::uint32_t indexOffset;   // in the data area
  std::uint32_t vertexOffset;  // in the data area
  std::uint32_t stride;
  std::uint32_t textureNameOffset;  // in the texture-name area, 8-bit text
  std::uint32_t indexBuffer;        // tag 7: the index buffer while it exists
  std::uint32_t vertexBuffer;       // tag 7: the vertex buffer while it exists
  float surfaceArea;
  std::uint32_t areaTableOffset;      // tag 7: per triangle, the area before it
  std::uint32_t triangleTableOffset;  // tag 7: a further per-triangle table
};
static_assert(sizeof(ModelMesh) == 11 * 4, "mesh payload");
constexpr std::uint32_t kMemoryMeshBytes = 9 * 4;

// A vertex starts with its position and normal; 52 bytes is the skinned
// layout (blend weights and joint indices follow).
constexpr std::uint32_t kVertexNormalAt = 12;
constexpr std::uint32_t kSkinnedVertexStride = 52;

// Curve area: chunks back to back, each a header and its keys.
struct CurveChunk {
  std::int32_t keyCount;
  std::uint32_t byteLength;  // of the keys that follow
  std::uint32_t unread;
  std::uint32_t keys;  // the first key's address, written at preparation
};
static_assert(sizeof(CurveChunk) == 16, "curve chunk header");

enum CurveInterpolation : std::uint32_t {
  CurveInterpolation_Step = 0,
  CurveInterpolation_Linear = 1,
  CurveInterpolation_Bezier = 2,
  CurveInterpolation_Hermite = 3,
};

struct CurveKey {
  std::uint32_t interpolation;  // towards the next key
  std::uint32_t unread[2];
  float time;  // seconds
  // Bezier: handle time and value components; Hermite: tangents.
  float inTime;
  float inValue;
  float outTime;
  float outValue;
  // A scalar curve's value is values[0]; a matrix curve holds 16 floats.
  float values[16];
};
static_assert(sizeof(CurveKey) == 96, "curve key");

// Tracks of a node-animation record.
constexpr int kTrackCount = 16;
constexpr int kTranslationTrack = 0;  // x, y, z
constexpr int kRotationTrack = 3;     // x, y, z, degrees
constexpr int kScaleTrack = 6;        // x, y, z
constexpr int kMatrixTrack = 9;       // a whole local matrix
constexpr std::uint32_t kModelNameLength = 256;

struct NodeAnimationRecord {
  // Stored: offsets in the curve area, negative for no track. Prepared:
  // chunk addresses, 0 for no track.
  std::int32_t tracks[kTrackCount];
  char target[kModelNameLength];
};
static_assert(sizeof(NodeAnimationRecord) == 320, "node-animation record");

// The kind of node whose world matrix places the meshes drawn from buffers.
constexpr std::uint32_t kMeshNodeKind = 3;

struct ModelNode {
  std::uint32_t kind;
  std::uint32_t unread[2];
  std::int32_t firstChild;  // in the node table
  std::int32_t childCount;  // consecutive from firstChild
  std::uint32_t unread2[3];
  Vector4 translation;
  Vector4 rotation;  // degrees
  Vector4 scale;
  Matrix44 local;  // written by the animation
  Matrix44 world;  // written by the animation
  char name[kModelNameLength];
};
static_assert(sizeof(ModelNode) == 464, "model node");

constexpr std::uint32_t kMaxJoints = 32;

struct SkinRecord {
  std::uint32_t rootNode;
  std::int32_t jointCount;
  std::uint32_t unread[2];
  Matrix44 bindShape;
  Matrix44 inverseBind[kMaxJoints];
  std::uint32_t jointNodes[kMaxJoints];
};
static_assert(sizeof(SkinRecord) == 0x8D0, "skin record");

// Readers of a file that has passed validation.
inline std::uint32_t ReadModelWord(const void* data, std::uint32_t at) {
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data) + at);
}
inline std::uint32_t* ModelWordForUpdate(void* data, std::uint32_t at) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data) + at);
}
inline const std::uint8_t* ModelBytesAt(const void* data, std::uint32_t headerWordAt,
                                        std::uint32_t offset) {
  return static_cast<const std::uint8_t*>(data) + ReadModelWord(data, headerWordAt) + offset;
}

// Calls visit(tag, payload words) for each command before tag 0.
template <typename Visit>
void ForEachModelCommand(const void* data, Visit&& visit) {
  const std::uint32_t* word = reinterpret_cast<const std::uint32_t*>(
      static_cast<const std::uint8_t*>(data) + ReadModelWord(data, kCommandListAt));
  for (std::uint32_t tag = *word; tag != ModelCommand_End; tag = *word) {
    visit(tag, word + 1);
    word += 1 + kModelCommandPayloadWords[tag];
  }
}

// Calls visit(tag, mesh) for each mesh record. A tag-6 record ends after
// surfaceArea: only the words of the record's own tag may be read.
template <typename Visit>
void ForEachModelMesh(const void* data, Visit&& visit) {
  ForEachModelCommand(data, [&](std::uint32_t tag, const std::uint32_t* payload) {
    if (IsModelMeshTag(tag)) {
      visit(tag, *reinterpret_cast<const ModelMesh*>(payload));
    }
  });
}

// The same with write access, for the buffer words of tag-7 records.
template <typename Visit>
void ForEachModelMeshForUpdate(void* data, Visit&& visit) {
  ForEachModelMesh(data, [&](std::uint32_t tag, const ModelMesh& mesh) {
    visit(tag, const_cast<ModelMesh&>(mesh));
  });
}

// The header's buffers bit.
inline void SetModelBuffersBit(void* data, bool set) {
  std::uint8_t& flags = static_cast<std::uint8_t*>(data)[kModelFlagsAt];
  flags = set ? static_cast<std::uint8_t>(flags | kModelBuffersBit)
              : static_cast<std::uint8_t>(flags & ~kModelBuffersBit);
}

}  // namespace lm3::model

#endif  // LUMORA_RENDER_MODEL_FILE_LAYOUT_H
