#ifndef LUMORA_RENDER_MODEL_FILE_VALIDATION_H
#define LUMORA_RENDER_MODEL_FILE_VALIDATION_H

// Load-time validation of a model file. A model file is outside input: the
// renderer reads it in place, follows its offsets and indices, and writes
// addresses and matrices into it, so the whole block is checked against its
// size before any of that. Arithmetic on stored values is done in 64 bits.

#include <cstddef>
#include <cstdint>

namespace lm3::model {

// Why a block was refused; None when it may be used.
enum class ModelFileFault : std::uint8_t {
  None,
  BlockMisaligned,          // the block's address is not a multiple of 4
  HeaderTruncated,          // shorter than the header
  CommandListOutsideFile,   // misaligned, or a tag or payload past the end before tag 0
  UnknownCommand,           // a tag above 7
  StrideInvalid,            // a vertex stride below 24 bytes or not a multiple of 4
  IndicesOutsideFile,       // count 16-bit indices not inside the file, or misaligned
  VerticesOutsideFile,      // count x stride bytes not inside the file, or misaligned
  IndexOutOfRange,          // an index not below its mesh's count
  SurfaceTableOutsideFile,  // a per-triangle table of count / 3 floats not inside the file
  TextureNameUnterminated,  // a textured mesh's name runs to the end of the file
  CurveChunkOutsideFile,    // a chunk header or its keys past the end, or misaligned
  CurveKeysOutsideChunk,    // more keys than the chunk's length holds
  AnimationRecordsOutsideFile,
  TrackNotOnChunk,   // a track offset that is not the start of a chunk
  NameUnterminated,  // a node or record name without a 0 in its 256 bytes
  NodeOutsideFile,   // the root or a child index outside the file
  NodeReachedTwice,  // the hierarchy is not a tree (a cycle or a shared child)
  HierarchyTooDeep,  // more than kMaxModelNodeDepth levels
  TooManyJoints,     // a joint count above 32 (or a negative one in the skin)
  SkinOutsideFile,
  SkinNodeNotInHierarchy,  // a skin node index the hierarchy does not reach
  WritesOverlap,           // bytes the renderer writes overlap another part of the file
};

// Deepest hierarchy accepted, the root being level 1. The node walks are
// recursive; the bound keeps their stack small.
constexpr std::uint32_t kMaxModelNodeDepth = 128;

// Checks a model file of `size` bytes as read, before it is prepared.
ModelFileFault ValidateModelFile(const void* bytes, std::size_t size);

// A short English description of the fault, for logs.
const char* DescribeModelFileFault(ModelFileFault fault);

}  // namespace lm3::model

#endif  // LUMORA_RENDER_MODEL_FILE_VALIDATION_H
