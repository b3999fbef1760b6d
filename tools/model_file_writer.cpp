/*
 * Collects materials, meshes, nodes, animations and at most one skin, then lays them out as the
 * bytes of one model file. The Add and Set methods check their input and store copies; no file
 * byte is made until Build, which is const and works from those lists alone. Build writes the
 * parts in a fixed order, notes where each one starts, and fills in the header last, when the
 * offsets are known. The poke and peek helpers then read or change single words at the reported
 * offsets, and MakeCubeMesh supplies a ready mesh for AddMesh.
 */
#include "tools/model_file_writer.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace lm3::tools {
namespace {

// The file's fixed places, as this writer lays them out.
constexpr std::uint32_t kHeaderSize = 0x48;
// These are positions of words inside the header; Build pokes the offsets and counts there at the
// end. The last one, at 0x44, ends exactly at the header size.
constexpr std::uint32_t kCommandListWord = 0x0C;
constexpr std::uint32_t kDataAreaWord = 0x18;
constexpr std::uint32_t kTextureNameAreaWord = 0x1C;
constexpr std::uint32_t kCurveAreaWord = 0x28;
constexpr std::uint32_t kCurveChunkCountWord = 0x2C;
constexpr std::uint32_t kRecordsWord = 0x30;
constexpr std::uint32_t kRecordCountWord = 0x34;
constexpr std::uint32_t kNodeTableWord = 0x38;
constexpr std::uint32_t kSkinWord = 0x40;
constexpr std::uint32_t kJointCountWord = 0x44;

// Payload length in words by command tag, not counting the tag word. Build computes the size of
// the command list from this table, so each stored payload must have exactly this length or the
// data area offset would be wrong.
constexpr std::uint32_t kPayloadWords[8] = {0, 17, 7, 9, 8, 10, 9, 11};
constexpr std::uint32_t kMemoryMeshWords = 9;
constexpr std::uint32_t kBufferMeshWords = 11;

// A key is three words, five handle floats and sixteen values: 12 + 20 + 64 = 96 bytes.
constexpr std::uint32_t kKeySize = 96;
constexpr std::uint32_t kNameSize = 256;
// Four words, the bind shape, 32 matrices and 32 joint indices: 16 + 64 + 2048 + 128 = 2256 bytes,
// which is 0x8D0.
constexpr std::uint32_t kSkinSize = 0x8D0;
constexpr std::size_t kMaxJoints = 32;

// Copies the bit pattern, so a float can travel through the same word path as an integer without
// being converted.
std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// A growing byte buffer whose current size serves as the offset of whatever is appended next;
// Build relies on this to record positions before it writes.
class ByteBuilder {
 public:
  std::uint32_t Size() const { return static_cast<std::uint32_t>(bytes_.size()); }
  // Rounds the size up to a multiple of four with zero bytes: 5 becomes 8, and 8 stays 8.
  void Align() { bytes_.resize((bytes_.size() + 3) & ~std::size_t{3}, 0); }
  void U32(std::uint32_t value) { Append(&value, 4); }
  void F32(float value) { U32(Bits(value)); }
  void Floats(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) F32(values[i]);
  }
  void Append(const void* data, std::size_t size) {
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), begin, begin + size);
  }
  // The name in a zero-filled field of the file's name length.
  void Name(const std::string& name) {
    // A name of exactly 256 bytes is refused too, so at least one zero always ends the field; 255
    // is the longest that fits.
    if (name.size() >= kNameSize) throw std::length_error("model name too long");
    std::uint8_t field[kNameSize] = {};
    std::memcpy(field, name.data(), name.size());
    Append(field, kNameSize);
  }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads the first twelve bytes of the vertex. They are copied out because the byte buffer holds no
// float objects to point at.
std::array<float, 3> Position(const ModelMeshData& mesh, std::uint16_t index) {
  std::array<float, 3> p;
  std::memcpy(p.data(), mesh.vertices.data() + std::size_t{index} * mesh.stride, sizeof p);
  return p;
}

// Per triangle, its area (computed in double, stored as float).
std::vector<float> TriangleAreas(const ModelMeshData& mesh) {
  // Takes half the length of the cross product of two edges from the first corner. The loop
  // condition leaves out one or two indices that do not complete a triangle.
  std::vector<float> areas;
  for (std::size_t i = 0; i + 3 <= mesh.indices.size(); i += 3) {
    const auto a = Position(mesh, mesh.indices[i]);
    const auto b = Position(mesh, mesh.indices[i + 1]);
    const auto c = Position(mesh, mesh.indices[i + 2]);
    const double u[3] = {double{b[0]} - a[0], double{b[1]} - a[1], double{b[2]} - a[2]};
    const double v[3] = {double{c[0]} - a[0], double{c[1]} - a[1], double{c[2]} - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
    areas.push_back(static_cast<float>(0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2])));
  }
  return areas;
}

// Where one mesh's parts went. The texture name is an offset into the name area and the other
// offsets count from the start of the data area; the two tables stay 0 for a mesh drawn from
// memory.
struct MeshPlacement {
  std::uint32_t indices = 0;
  std::uint32_t vertices = 0;
  std::uint32_t areaTable = 0;
  std::uint32_t triangleTable = 0;
  std::uint32_t textureName = 0;
  float surfaceArea = 0.0f;
};

}  // namespace

ModelVertexData& ModelVertexData::Float(float value) { return Word(Bits(value)); }

ModelVertexData& ModelVertexData::Floats(std::initializer_list<float> values) {
  for (float value : values) Float(value);
  return *this;
}

// Appends the four bytes as they lie in memory. Float comes through here as well, so every value
// adds exactly four bytes, and returning the object lets calls be chained.
ModelVertexData& ModelVertexData::Word(std::uint32_t value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  bytes_.insert(bytes_.end(), bytes, bytes + 4);
  return *this;
}

void PokeModelU32(std::vector<std::uint8_t>& bytes, std::uint32_t at, std::uint32_t value) {
  // The size is compared first so that the subtraction cannot wrap. In an 8-byte buffer offset 4
  // is the last one accepted; offset 5 leaves three bytes and throws.
  if (at > bytes.size() || bytes.size() - at < 4) throw std::out_of_range("model file poke");
  std::memcpy(bytes.data() + at, &value, 4);
}

std::uint32_t PeekModelU32(const std::vector<std::uint8_t>& bytes, std::uint32_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) throw std::out_of_range("model file peek");
  std::uint32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

void PokeModelF32(std::vector<std::uint8_t>& bytes, std::uint32_t at, float value) {
  PokeModelU32(bytes, at, Bits(value));
}

ModelFileWriter::ModelFileWriter() {
  // The root takes id 0, which is kRoot, so Build has a node to start its walk from even if none
  // is added.
  nodes_.push_back({"root", 0, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {}});
}

void ModelFileWriter::AddMaterial(const ModelMaterialData& material) {
  // Four zero words come first, then three colours of four floats and the power: 4 + 12 + 1 = 17
  // words, the length the payload table gives for this tag.
  std::vector<std::uint32_t> payload(4, 0);
  for (const auto* colour : {&material.diffuse, &material.specular, &material.emission}) {
    for (float c : *colour) payload.push_back(Bits(c));
  }
  payload.push_back(Bits(material.power));
  commands_.push_back({kModelMaterialTag, payload, 0});
}

void ModelFileWriter::AddMesh(const ModelMeshData& mesh) {
  if (mesh.tag != kModelMemoryMeshTag && mesh.tag != kModelBufferMeshTag) {
    throw std::invalid_argument("a mesh is tag 6 or 7");
  }
  // The format has one count for both arrays, so unequal lengths could not be expressed in the
  // file.
  if (mesh.vertices.size() != mesh.indices.size() * mesh.stride) {
    throw std::invalid_argument("a mesh has as many vertices as indices");
  }
  // The command takes the index the mesh is about to get, so it must be stored before the mesh is.
  // Its payload stays empty because the offsets in it are known only in Build.
  commands_.push_back({mesh.tag, {}, meshes_.size()});
  meshes_.push_back(mesh);
}

void ModelFileWriter::AddSkippedCommand(std::uint32_t tag,
                                        const std::vector<std::uint32_t>& payload) {
  // The tag range is tested first, which keeps the table lookup within bounds.
  if (tag < 2 || tag > 5 || payload.size() != kPayloadWords[tag]) {
    throw std::invalid_argument("a skipped command is tag 2 to 5 with its payload length");
  }
  commands_.push_back({tag, payload, 0});
}

ModelFileWriter::NodeId ModelFileWriter::AddNode(NodeId parent, const std::string& name,
                                                 std::uint32_t kind) {
  // Ids are handed out in the order of the calls and stay valid, since no method removes a node.
  const NodeId id = nodes_.size();
  nodes_.push_back({name, kind, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {}});
  nodes_.at(parent).children.push_back(id);
  return id;
}

void ModelFileWriter::SetNodeDefaults(NodeId node, std::array<float, 3> translation,
                                      std::array<float, 3> rotation, std::array<float, 3> scale) {
  Node& n = nodes_.at(node);
  n.translation = translation;
  n.rotation = rotation;
  n.scale = scale;
}

void ModelFileWriter::AddAnimation(const ModelAnimationData& animation) {
  // All tracks are checked before the record is stored, so a refused animation leaves the writer
  // unchanged.
  for (const auto& [track, keys] : animation.tracks) {
    if (track < 0 || track >= 16) throw std::invalid_argument("a record has 16 tracks");
  }
  animations_.push_back(animation);
}

void ModelFileWriter::SetSkin(NodeId skeletonRoot, const ModelMatrix& bindShape,
                              const std::vector<std::pair<NodeId, ModelMatrix>>& joints) {
  if (joints.size() > kMaxJoints) throw std::invalid_argument("a skin has at most 32 joints");
  // Replaces an earlier skin, which keeps the list at no more than one entry. The node ids are
  // looked up later, in Build.
  skin_.assign(1, {skeletonRoot, bindShape, joints});
}

WrittenModelFile ModelFileWriter::Build() const {
  WrittenModelFile written;
  ByteBuilder file;
  file.Bytes().resize(kHeaderSize, 0);

  // Node table order: breadth first, so each node's children are
  // consecutive.
  std::vector<NodeId> order{kRoot};
  written.nodeIndex.assign(nodes_.size(), 0);
  // The list grows while it is walked, hence the index instead of an iterator. If A is added under
  // the root, then C under A, then B under the root, the ids are 1, 2 and 3 but the table order is
  // root, A, B, C, so nodeIndex becomes 0, 1, 3, 2.
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (NodeId child : nodes_[order[i]].children) {
      written.nodeIndex[child] = static_cast<std::uint32_t>(order.size());
      order.push_back(child);
    }
  }

  // The data area and the names first: the command list points into them.
  ByteBuilder data;
  std::string names;
  std::vector<MeshPlacement> placements;
  for (const ModelMeshData& mesh : meshes_) {
    MeshPlacement place;
    place.indices = data.Size();
    data.Append(mesh.indices.data(), 2 * mesh.indices.size());
    // An odd number of 16-bit indices ends in the middle of a word; the padding puts the vertices
    // on a word boundary.
    data.Align();
    place.vertices = data.Size();
    data.Append(mesh.vertices.data(), mesh.vertices.size());
    const std::vector<float> areas = TriangleAreas(mesh);
    std::vector<float> before;
    float total = 0.0f;
    for (float area : areas) {
      // Each entry is the sum of the areas before its triangle, so it is stored before the area is
      // added. Areas 2, 2, 2 give 0, 2, 4 and a total of 6.
      before.push_back(total);
      total += area;
    }
    place.surfaceArea = total;
    if (mesh.tag == kModelBufferMeshTag) {
      place.areaTable = data.Size();
      data.Floats(before.data(), before.size());
      place.triangleTable = data.Size();
      data.Floats(areas.data(), areas.size());
    }
    if ((mesh.flags & kModelMeshTextured) != 0) {
      // Names are packed with a closing zero and not shared: two meshes that both use "cube" get
      // offsets 0 and 5. An untextured mesh also stores 0, so the offset has meaning only with the
      // flag.
      place.textureName = static_cast<std::uint32_t>(names.size());
      names += mesh.textureName;
      names.push_back('\0');
    }
    placements.push_back(place);
  }

  written.commandListAt = file.Size();
  // Starts at 4 for the zero word that ends the list. One material and one buffer mesh give 4 + 72
  // + 48 = 124 bytes, so the data area starts at 72 + 124 = 196.
  std::uint32_t commandBytes = 4;
  for (const Command& command : commands_) commandBytes += 4 * (1 + kPayloadWords[command.tag]);
  written.dataAreaAt = written.commandListAt + commandBytes;
  for (const Command& command : commands_) {
    written.commandAt.push_back(file.Size());
    file.U32(command.tag);
    if (command.tag != kModelMemoryMeshTag && command.tag != kModelBufferMeshTag) {
      for (std::uint32_t word : command.payload) file.U32(word);
      continue;
    }
    const ModelMeshData& mesh = meshes_[command.mesh];
    const MeshPlacement& place = placements[command.mesh];
    written.meshAt.push_back(file.Size());
    const std::uint32_t words[kBufferMeshWords] = {mesh.flags,
                                                   static_cast<std::uint32_t>(mesh.indices.size()),
                                                   place.indices,
                                                   place.vertices,
                                                   mesh.stride,
                                                   place.textureName,
                                                   0,
                                                   0,
                                                   Bits(place.surfaceArea),
                                                   place.areaTable,
                                                   place.triangleTable};
    // Both mesh payloads share their first nine words; a mesh drawn from memory stops there,
    // without the two table offsets.
    const std::uint32_t count =
        command.tag == kModelBufferMeshTag ? kBufferMeshWords : kMemoryMeshWords;
    for (std::uint32_t i = 0; i < count; ++i) file.U32(words[i]);
  }
  // The closing zero tag. The data must follow it directly, because dataAreaAt was computed on
  // that basis.
  file.U32(0);
  file.Append(data.Bytes().data(), data.Bytes().size());

  written.textureNameAreaAt = file.Size();
  file.Append(names.data(), names.size());
  file.Align();

  // Curve chunks, one per track of every record, and the records.
  written.curveAreaAt = file.Size();
  std::vector<std::array<std::int32_t, 16>> trackOffsets;
  for (const ModelAnimationData& animation : animations_) {
    std::array<std::int32_t, 16> offsets;
    // Absent tracks hold -1 rather than 0, since 0 is the offset of the first chunk in the curve
    // area.
    offsets.fill(-1);
    for (const auto& [track, keys] : animation.tracks) {
      // A chunk is 16 bytes of header plus 96 per key, so after a first chunk with two keys the
      // next offset is 208. A track without keys still gets its header, with a count of 0.
      offsets[track] = static_cast<std::int32_t>(file.Size() - written.curveAreaAt);
      written.chunkAt.push_back(file.Size());
      file.U32(static_cast<std::uint32_t>(keys.size()));
      file.U32(static_cast<std::uint32_t>(kKeySize * keys.size()));
      file.U32(0);
      file.U32(0);
      for (const ModelKeyData& key : keys) {
        file.U32(key.interpolation);
        file.U32(0);
        file.U32(0);
        const float handles[5] = {key.time, key.inTime, key.inValue, key.outTime, key.outValue};
        file.Floats(handles, 5);
        file.Floats(key.values.data(), key.values.size());
      }
    }
    trackOffsets.push_back(offsets);
  }
  written.recordsAt = file.Size();
  for (std::size_t r = 0; r < animations_.size(); ++r) {
    for (std::int32_t offset : trackOffsets[r]) file.U32(static_cast<std::uint32_t>(offset));
    file.Name(animations_[r].target);
  }

  written.nodeTableAt = file.Size();
  for (NodeId id : order) {
    const Node& node = nodes_[id];
    file.U32(node.kind);
    file.U32(0);
    file.U32(0);
    // One index and a count describe all children, which works only because the table order keeps
    // siblings together. A leaf stores 0 for both.
    file.U32(node.children.empty() ? 0 : written.nodeIndex[node.children.front()]);
    file.U32(static_cast<std::uint32_t>(node.children.size()));
    for (int i = 0; i < 3; ++i) file.U32(0);
    // Each triple is padded to four floats, with 1 after translation and scale and 0 after
    // rotation. With the eight words before, the two matrices and the name, a node takes 464
    // bytes, the step that NodeAt uses.
    const float defaults[12] = {
        node.translation[0], node.translation[1], node.translation[2], 1.0f,
        node.rotation[0],    node.rotation[1],    node.rotation[2],    0.0f,
        node.scale[0],       node.scale[1],       node.scale[2],       1.0f};
    file.Floats(defaults, 12);
    file.Floats(kModelIdentity.data(), 16);  // local
    file.Floats(kModelIdentity.data(), 16);  // world
    file.Name(node.name);
  }

  std::uint32_t joints = 0;
  // Without a skin both skinAt and the joint count remain 0, and so do their header words.
  if (!skin_.empty()) {
    const Skin& skin = skin_.front();
    joints = static_cast<std::uint32_t>(skin.joints.size());
    written.skinAt = file.Size();
    file.U32(written.nodeIndex.at(skin.root));
    file.U32(joints);
    file.U32(0);
    file.U32(0);
    file.Floats(skin.bindShape.data(), 16);
    // The record has a fixed size, so all 32 slots are written: unused ones get an identity matrix
    // here and node index 0 below.
    for (std::size_t j = 0; j < kMaxJoints; ++j) {
      file.Floats(j < skin.joints.size() ? skin.joints[j].second.data() : kModelIdentity.data(),
                  16);
    }
    for (std::size_t j = 0; j < kMaxJoints; ++j) {
      file.U32(j < skin.joints.size() ? written.nodeIndex.at(skin.joints[j].first) : 0);
    }
    if (file.Size() - written.skinAt != kSkinSize) throw std::logic_error("skin record size");
  }

  std::vector<std::uint8_t>& bytes = file.Bytes();
  // The header was reserved as zeros at the start and can be filled only now. Words that are not
  // poked here stay zero.
  PokeModelU32(bytes, kCommandListWord, written.commandListAt);
  PokeModelU32(bytes, kDataAreaWord, written.dataAreaAt);
  PokeModelU32(bytes, kTextureNameAreaWord, written.textureNameAreaAt);
  PokeModelU32(bytes, kCurveAreaWord, written.curveAreaAt);
  PokeModelU32(bytes, kCurveChunkCountWord, static_cast<std::uint32_t>(written.chunkAt.size()));
  PokeModelU32(bytes, kRecordsWord, written.recordsAt);
  PokeModelU32(bytes, kRecordCountWord, static_cast<std::uint32_t>(animations_.size()));
  PokeModelU32(bytes, kNodeTableWord, written.nodeTableAt);
  PokeModelU32(bytes, kSkinWord, written.skinAt);
  PokeModelU32(bytes, kJointCountWord, joints);
  written.bytes = std::move(bytes);
  return written;
}

ModelMeshData MakeCubeMesh(std::uint32_t tag, std::uint32_t flags, std::uint32_t stride,
                           std::uint32_t color) {
  const bool hasColor = stride == kColorVertexStride || stride == kColorTexturedVertexStride ||
                        stride == kSkinnedVertexStride;
  const bool hasUv = stride == kTexturedVertexStride || stride == kColorTexturedVertexStride ||
                     stride == kSkinnedVertexStride;
  // Only the plain stride has neither colour nor coordinates, so any other stride without them is
  // unknown and refused.
  if (!hasColor && !hasUv && stride != kPlainVertexStride)
    throw std::invalid_argument("cube vertex layout");
  // Each face: its normal and two in-plane axes; corners at normal +- u +- v.
  struct Face {
    float n[3], u[3], v[3];
  };
  const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  // Two triangles per face, wound clockwise seen from outside (Direct3D's
  // default front face) as (u, v) corner signs.
  const float corners[6][2] = {{-1, 1}, {1, 1}, {-1, -1}, {-1, -1}, {1, 1}, {1, -1}};
  // Corners are not shared, because each face needs its own normal: six faces of two triangles
  // make 36 vertices. The first, on the +x face with corner (-1, 1), is (1, 0, 0) - (0, 0, -1) +
  // (0, 1, 0) = (1, 1, 1).
  ModelMeshData mesh;
  mesh.tag = tag;
  mesh.flags = flags;
  mesh.stride = stride;
  mesh.textureName = (flags & kModelMeshTextured) != 0 ? "cube" : "";
  ModelVertexData vertices;
  for (const Face& face : faces) {
    for (const auto& corner : corners) {
      for (int i = 0; i < 3; ++i)
        vertices.Float(face.n[i] + corner[0] * face.u[i] + corner[1] * face.v[i]);
      vertices.Floats({face.n[0], face.n[1], face.n[2]});
      if (hasColor) vertices.Word(color);
      // Maps the corner signs to 0..1 with the second coordinate running downwards: (-1, 1)
      // becomes (0, 0) and (1, -1) becomes (1, 1).
      if (hasUv) vertices.Floats({(corner[0] + 1) / 2, (1 - corner[1]) / 2});
      // Three weights and one word of joint bytes complete the 52-byte layout: 24 + 4 + 8 + 12 +
      // 4.
      if (stride == kSkinnedVertexStride) vertices.Floats({1, 0, 0}).Word(0);
      // The size before the push is the number of the vertex just written, so the indices simply
      // run from 0 to 35.
      mesh.indices.push_back(static_cast<std::uint16_t>(mesh.indices.size()));
    }
  }
  mesh.vertices = vertices.Bytes();
  return mesh;
}

}  // namespace lm3::tools
