#include "render/model_file_validation.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "core/write_regions.h"
#include "render/model_file_layout.h"

namespace lm3::model {
namespace {

#define LM3_CHECK(expression)                          \
  do {                                                 \
    const ModelFileFault fault_ = (expression);        \
    if (fault_ != ModelFileFault::None) return fault_; \
  } while (false)

constexpr std::uint64_t kMinimumStride = 24;
constexpr std::uint64_t kNodeSize = sizeof(ModelNode);
constexpr std::uint64_t kRecordSize = sizeof(NodeAnimationRecord);
constexpr std::uint64_t kKeySize = sizeof(CurveKey);

// The 16-bit indices of one mesh: [begin, end) of the file and the count
// every one of them must stay below.
struct IndexRange {
  std::uint64_t begin;
  std::uint64_t end;
  std::uint64_t count;
};

// One pass over the block as read. Besides bounds it collects the regions
// that the renderer writes after loading (the header's flag byte, the buffer
// words of the command list, the chunks' key addresses, the records' track
// slots, the nodes' matrices) and the regions it only reads (indices,
// vertices, triangle tables, names, keys, the skin): the checked values hold
// at draw time only if no write lands on another write or on a read region.
class Validator {
 public:
  Validator(const std::uint8_t* file, std::uint64_t size) : file_(file), size_(size) {}

  ModelFileFault Run() {
    if (reinterpret_cast<std::uintptr_t>(file_) % 4 != 0) return ModelFileFault::BlockMisaligned;
    if (size_ < kModelHeaderSize) return ModelFileFault::HeaderTruncated;
    writes_.Add(0, kModelHeaderSize);
    LM3_CHECK(CheckCommandList());
    LM3_CHECK(CheckCurves());
    LM3_CHECK(CheckAnimationRecords());
    LM3_CHECK(CheckNodes());
    LM3_CHECK(CheckSkin());
    LM3_CHECK(CheckIndexValues());
    LM3_CHECK(CheckTextureNames());
    if (!writes_.Close()) return ModelFileFault::WritesOverlap;
    for (const FileSpan& read : reads_) {
      if (writes_.Overlaps(read)) return ModelFileFault::WritesOverlap;
    }
    return ModelFileFault::None;
  }

 private:
  std::uint32_t Word(std::uint64_t at) const {
    std::uint32_t value;
    std::memcpy(&value, file_ + at, sizeof value);
    return value;
  }
  std::int32_t SignedWord(std::uint64_t at) const { return static_cast<std::int32_t>(Word(at)); }

  // `length` bytes at `begin`, aligned and inside the file.
  bool Inside(std::uint64_t begin, std::uint64_t length, std::uint64_t alignment) const {
    return begin % alignment == 0 && begin <= size_ && length <= size_ - begin;
  }

  ModelFileFault CheckCommandList() {
    const std::uint64_t begin = Word(kCommandListAt);
    if (begin % 4 != 0) return ModelFileFault::CommandListOutsideFile;
    std::uint64_t at = begin;
    for (;;) {
      if (!Inside(at, 4, 4)) return ModelFileFault::CommandListOutsideFile;
      const std::uint32_t tag = Word(at);
      at += 4;
      if (tag == ModelCommand_End) break;
      if (tag >= kModelCommandTagCount) return ModelFileFault::UnknownCommand;
      const std::uint64_t payload = 4ull * kModelCommandPayloadWords[tag];
      if (!Inside(at, payload, 4)) return ModelFileFault::CommandListOutsideFile;
      if (IsModelMeshTag(tag)) LM3_CHECK(CheckMesh(tag, at));
      at += payload;
    }
    writes_.Add(begin, at);
    return ModelFileFault::None;
  }

  ModelFileFault CheckMesh(std::uint32_t tag, std::uint64_t at) {
    const std::uint64_t dataArea = Word(kDataAreaAt);
    const std::uint64_t count = Word(at + offsetof(ModelMesh, count));
    const std::uint64_t stride = Word(at + offsetof(ModelMesh, stride));
    if (stride < kMinimumStride || stride % 4 != 0) return ModelFileFault::StrideInvalid;

    const std::uint64_t indices = dataArea + Word(at + offsetof(ModelMesh, indexOffset));
    if (!Inside(indices, 2 * count, 2)) return ModelFileFault::IndicesOutsideFile;
    if (count != 0) indexRanges_.push_back({indices, indices + 2 * count, count});
    AddRead(indices, 2 * count);

    const std::uint64_t vertices = dataArea + Word(at + offsetof(ModelMesh, vertexOffset));
    if (!Inside(vertices, count * stride, 4)) return ModelFileFault::VerticesOutsideFile;
    AddRead(vertices, count * stride);

    if (tag == ModelCommand_BufferMesh) {
      // What the emission sampler reads: one float per whole triangle.
      const std::uint64_t tableBytes = 4 * (count / 3);
      for (const std::size_t word :
           {offsetof(ModelMesh, areaTableOffset), offsetof(ModelMesh, triangleTableOffset)}) {
        const std::uint64_t table = dataArea + Word(at + word);
        if (!Inside(table, tableBytes, 4)) return ModelFileFault::SurfaceTableOutsideFile;
        AddRead(table, tableBytes);
      }
    }

    // Only a textured mesh's name is read.
    if ((Word(at + offsetof(ModelMesh, flags)) & kMeshTextured) != 0) {
      const std::uint64_t name = std::uint64_t{Word(kTextureNameAreaAt)} +
                                 Word(at + offsetof(ModelMesh, textureNameOffset));
      if (name >= size_) return ModelFileFault::TextureNameUnterminated;
      textureNames_.push_back(name);
    }
    return ModelFileFault::None;
  }

  ModelFileFault CheckCurves() {
    const std::uint32_t chunks = Word(kCurveChunkCountAt);
    if (chunks == 0) return ModelFileFault::None;
    curveArea_ = Word(kCurveAreaAt);
    std::uint64_t at = curveArea_;
    // Each chunk takes at least its 16-byte header, so a count beyond the
    // file fails within size / 16 steps.
    for (std::uint32_t i = 0; i < chunks; ++i) {
      if (!Inside(at, sizeof(CurveChunk), 4)) return ModelFileFault::CurveChunkOutsideFile;
      const std::int32_t keys = SignedWord(at + offsetof(CurveChunk, keyCount));
      const std::uint64_t length = Word(at + offsetof(CurveChunk, byteLength));
      const std::uint64_t keysAt = at + sizeof(CurveChunk);
      if (!Inside(keysAt, length, 4) || length % 4 != 0)
        return ModelFileFault::CurveChunkOutsideFile;
      const std::uint64_t keyBytes = keys > 0 ? kKeySize * static_cast<std::uint64_t>(keys) : 0;
      if (keyBytes > length) return ModelFileFault::CurveKeysOutsideChunk;
      chunkStarts_.push_back(at - curveArea_);
      writes_.Add(at, keysAt);
      AddRead(keysAt, keyBytes);
      at = keysAt + length;
    }
    return ModelFileFault::None;
  }

  ModelFileFault CheckAnimationRecords() {
    const std::uint64_t count = Word(kAnimationRecordCountAt);
    if (count == 0) return ModelFileFault::None;
    const std::uint64_t begin = Word(kAnimationRecordsAt);
    if (!Inside(begin, kRecordSize * count, 4)) return ModelFileFault::AnimationRecordsOutsideFile;
    for (std::uint64_t record = begin; record < begin + kRecordSize * count;
         record += kRecordSize) {
      for (int track = 0; track < kTrackCount; ++track) {
        const std::int32_t offset = SignedWord(record + 4u * track);
        if (offset >= 0 && !std::binary_search(chunkStarts_.begin(), chunkStarts_.end(),
                                               static_cast<std::uint64_t>(offset))) {
          return ModelFileFault::TrackNotOnChunk;
        }
      }
      LM3_CHECK(CheckName(record + offsetof(NodeAnimationRecord, target)));
    }
    writes_.Add(begin, begin + kRecordSize * count);
    return ModelFileFault::None;
  }

  ModelFileFault CheckName(std::uint64_t at) const {
    return std::memchr(file_ + at, 0, kModelNameLength) != nullptr
               ? ModelFileFault::None
               : ModelFileFault::NameUnterminated;
  }

  // The hierarchy from node 0 must be a tree inside the file: every node
  // reached once, every child range inside the node table's room in the
  // file. Only the nodes reached are read or written.
  ModelFileFault CheckNodes() {
    nodeTable_ = Word(kNodeTableAt);
    if (!Inside(nodeTable_, kNodeSize, 4)) return ModelFileFault::NodeOutsideFile;
    const std::uint64_t room = (size_ - nodeTable_) / kNodeSize;
    reached_.assign(room, false);
    reached_[0] = true;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> pending{{0, 1}};
    while (!pending.empty()) {
      const auto [index, depth] = pending.back();
      pending.pop_back();
      const std::uint64_t node = nodeTable_ + kNodeSize * index;
      writes_.Add(node, node + kNodeSize);
      LM3_CHECK(CheckName(node + offsetof(ModelNode, name)));
      const std::int32_t first = SignedWord(node + offsetof(ModelNode, firstChild));
      const std::int32_t children = SignedWord(node + offsetof(ModelNode, childCount));
      // A count of 0 or below means no children, as the walks read it.
      if (children <= 0) continue;
      if (first < 0 ||
          static_cast<std::uint64_t>(first) + static_cast<std::uint64_t>(children) > room) {
        return ModelFileFault::NodeOutsideFile;
      }
      if (depth == kMaxModelNodeDepth) return ModelFileFault::HierarchyTooDeep;
      for (std::uint64_t child = static_cast<std::uint64_t>(first);
           child < static_cast<std::uint64_t>(first) + children; ++child) {
        if (reached_[child]) return ModelFileFault::NodeReachedTwice;
        reached_[child] = true;
        pending.push_back({child, depth + 1});
      }
    }
    return ModelFileFault::None;
  }

  bool Reached(std::uint32_t node) const { return node < reached_.size() && reached_[node]; }

  ModelFileFault CheckSkin() {
    const std::int32_t joints = SignedWord(kJointCountAt);
    if (joints <= 0) return ModelFileFault::None;
    if (static_cast<std::uint32_t>(joints) > kMaxJoints) return ModelFileFault::TooManyJoints;
    const std::uint64_t skin = Word(kSkinAt);
    if (!Inside(skin, sizeof(SkinRecord), 4)) return ModelFileFault::SkinOutsideFile;
    AddRead(skin, sizeof(SkinRecord));
    const std::int32_t skinJoints = SignedWord(skin + offsetof(SkinRecord, jointCount));
    if (skinJoints < 0 || static_cast<std::uint32_t>(skinJoints) > kMaxJoints)
      return ModelFileFault::TooManyJoints;
    if (!Reached(Word(skin + offsetof(SkinRecord, rootNode))))
      return ModelFileFault::SkinNodeNotInHierarchy;
    for (std::int32_t j = 0; j < skinJoints; ++j) {
      if (!Reached(Word(skin + offsetof(SkinRecord, jointNodes) + 4u * j))) {
        return ModelFileFault::SkinNodeNotInHierarchy;
      }
    }
    return ModelFileFault::None;
  }

  // Every index must be below the count of every mesh whose range holds it.
  // Meshes may share or overlap their index data, so the ranges are swept
  // once in address order, each position checked against the smallest count
  // among the ranges covering it: linear in the bytes covered, however many
  // meshes name them.
  ModelFileFault CheckIndexValues() {
    std::sort(indexRanges_.begin(), indexRanges_.end(),
              [](const IndexRange& a, const IndexRange& b) { return a.begin < b.begin; });
    // (count, end), smallest count on top; ranges that have ended are
    // dropped when they reach the top, which is enough: a range below the
    // top has a count no smaller than the top's.
    using Covering = std::pair<std::uint64_t, std::uint64_t>;
    std::priority_queue<Covering, std::vector<Covering>, std::greater<Covering>> covering;
    std::size_t next = 0;
    std::uint64_t at = 0;
    while (next < indexRanges_.size() || !covering.empty()) {
      if (covering.empty()) at = std::max(at, indexRanges_[next].begin);
      for (; next < indexRanges_.size() && indexRanges_[next].begin <= at; ++next) {
        covering.push({indexRanges_[next].count, indexRanges_[next].end});
      }
      while (!covering.empty() && covering.top().second <= at) covering.pop();
      if (covering.empty()) continue;
      std::uint16_t index;
      std::memcpy(&index, file_ + at, sizeof index);
      if (index >= covering.top().first) return ModelFileFault::IndexOutOfRange;
      at += 2;
    }
    return ModelFileFault::None;
  }

  // Each name needs its 0 inside the file. Names are visited in address
  // order so that each byte is scanned once however many meshes share it: a
  // name that starts inside the one before ends where that one ends.
  ModelFileFault CheckTextureNames() {
    std::sort(textureNames_.begin(), textureNames_.end());
    std::uint64_t end = 0;
    for (const std::uint64_t start : textureNames_) {
      if (start >= end) {
        const void* zero = std::memchr(file_ + start, 0, size_ - start);
        if (zero == nullptr) return ModelFileFault::TextureNameUnterminated;
        end = static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(zero) - file_) + 1;
      }
      AddRead(start, end - start);
    }
    return ModelFileFault::None;
  }

  void AddRead(std::uint64_t begin, std::uint64_t length) {
    if (length != 0) reads_.push_back({begin, begin + length});
  }

  const std::uint8_t* file_;
  std::uint64_t size_;
  std::uint64_t curveArea_ = 0;
  std::uint64_t nodeTable_ = 0;
  std::vector<std::uint64_t> chunkStarts_;  // ascending: chunks lie back to back
  std::vector<bool> reached_;
  std::vector<IndexRange> indexRanges_;
  std::vector<std::uint64_t> textureNames_;
  WriteRegions writes_;
  std::vector<FileSpan> reads_;
};

#undef LM3_CHECK

}  // namespace

ModelFileFault ValidateModelFile(const void* bytes, std::size_t size) {
  return Validator(static_cast<const std::uint8_t*>(bytes), size).Run();
}

const char* DescribeModelFileFault(ModelFileFault fault) {
  switch (fault) {
    case ModelFileFault::None: return "no fault";
    case ModelFileFault::BlockMisaligned: return "the file's memory is not 4-byte aligned";
    case ModelFileFault::HeaderTruncated: return "the file is shorter than its header";
    case ModelFileFault::CommandListOutsideFile:
      return "the command list runs past the end of the file";
    case ModelFileFault::UnknownCommand: return "the command list holds an unknown tag";
    case ModelFileFault::StrideInvalid:
      return "a mesh's vertex stride is below 24 bytes or not a multiple of 4";
    case ModelFileFault::IndicesOutsideFile: return "a mesh's indices lie outside the file";
    case ModelFileFault::VerticesOutsideFile: return "a mesh's vertices lie outside the file";
    case ModelFileFault::IndexOutOfRange:
      return "a mesh index is not below the mesh's vertex count";
    case ModelFileFault::SurfaceTableOutsideFile:
      return "a mesh's triangle tables lie outside the file";
    case ModelFileFault::TextureNameUnterminated:
      return "a texture name has no terminator inside the file";
    case ModelFileFault::CurveChunkOutsideFile:
      return "a curve chunk runs past the end of the file";
    case ModelFileFault::CurveKeysOutsideChunk:
      return "a curve chunk holds more keys than its length";
    case ModelFileFault::AnimationRecordsOutsideFile:
      return "the animation records lie outside the file";
    case ModelFileFault::TrackNotOnChunk:
      return "an animation track does not start at a curve chunk";
    case ModelFileFault::NameUnterminated: return "a node or animation name has no terminator";
    case ModelFileFault::NodeOutsideFile: return "a node of the hierarchy lies outside the file";
    case ModelFileFault::NodeReachedTwice: return "the node hierarchy is not a tree";
    case ModelFileFault::HierarchyTooDeep: return "the node hierarchy nests too deep";
    case ModelFileFault::TooManyJoints: return "the skin has more than 32 joints";
    case ModelFileFault::SkinOutsideFile: return "the skin record lies outside the file";
    case ModelFileFault::SkinNodeNotInHierarchy: return "a skin node is not part of the hierarchy";
    case ModelFileFault::WritesOverlap:
      return "parts of the file that the renderer writes overlap other parts";
  }
  return "unknown fault";
}

}  // namespace lm3::model
