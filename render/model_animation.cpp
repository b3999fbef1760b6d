/*
 * Turns the offsets stored in a validated model file into addresses once, then poses the nodes
 * inside that same file block for each draw. SetupModelAnimation comes first and runs once per
 * block, because the track slots it rewrites are later read back as addresses. AnimateModel then
 * writes local matrices, and UpdateNodeWorldMatrices has to follow it, since it multiplies those
 * locals down the hierarchy. The pose lives in the nodes themselves, so a new evaluation
 * overwrites the previous one.
 */
#include "render/model_animation.h"

#include <cstring>

#include "core/relocated_pointer.h"
#include "core/scalar_math.h"
#include "render/model_curves.h"

namespace lm3::model {
namespace {

// The chunk of a prepared track slot, or null for no track.
const CurveChunk* TrackChunk(const NodeAnimationRecord& record, int track) {
  // The slot is signed for the file's negative offsets, but after setup it holds an address bit
  // pattern. A high address reads as a negative number there, so test the pointer for null, not
  // the slot for its sign.
  return reinterpret_cast<const CurveChunk*>(
      static_cast<std::uintptr_t>(static_cast<std::uint32_t>(record.tracks[track])));
}

// The address a header offset names. Parts a file does not use (no chunks,
// no records, no skin) may hold any offset, so the address is formed in
// 32-bit integer arithmetic rather than as a pointer sum beyond the file.
template <typename T>
T* PartAt(void* data, std::uint32_t headerWordAt) {
  return reinterpret_cast<T*>(
      static_cast<std::uintptr_t>(res::AddressOf(data) + ReadModelWord(data, headerWordAt)));
}

bool HasKeys(const CurveChunk* chunk) { return chunk != nullptr && chunk->keyCount > 0; }

float TrackValue(const NodeAnimationRecord& record, int track, float t, float fallback) {
  const CurveChunk* chunk = TrackChunk(record, track);
  // The key test comes before the evaluation because a curve without keys evaluates to 0, which as
  // a scale would flatten the node instead of leaving its default.
  return HasKeys(chunk) ? EvaluateScalarCurve(*chunk, t) : fallback;
}

// The node's children are consecutive in the node table; the validated
// hierarchy keeps the range inside it. A count of 0 or below has none.
template <typename Visit>
ModelNode* ForEachChild(ModelAnimationRuntime& runtime, ModelNode& node, Visit&& visit) {
  for (std::int32_t i = 0; i < node.childCount; ++i) {
    if (ModelNode* found = visit(runtime.nodes[node.firstChild + i])) return found;
  }
  return nullptr;
}

}  // namespace

void SetupModelAnimation(ModelAnimationRuntime& runtime, void* data) {
  runtime.data = data;
  runtime.header = data;
  runtime.recorded = PartAt<const void>(data, kRecordedOffsetAt);
  runtime.curveArea = PartAt<std::uint8_t>(data, kCurveAreaAt);
  runtime.records = PartAt<NodeAnimationRecord>(data, kAnimationRecordsAt);
  runtime.nodes = PartAt<ModelNode>(data, kNodeTableAt);
  runtime.skin = PartAt<const SkinRecord>(data, kSkinAt);

  std::uint8_t* at = runtime.curveArea;
  for (std::uint32_t i = ReadModelWord(data, kCurveChunkCountAt); i != 0; --i) {
    CurveChunk& chunk = *reinterpret_cast<CurveChunk*>(at);
    chunk.keys = res::AddressOf(at + sizeof(CurveChunk));
    // The stride is the stored byte length, not the key count, as a chunk may be longer than its
    // keys: with byteLength 96 the next header lies 16 + 96 = 112 bytes on.
    at += sizeof(CurveChunk) + chunk.byteLength;
  }
  const std::uint32_t records = ReadModelWord(data, kAnimationRecordCountAt);
  for (std::uint32_t r = 0; r < records; ++r) {
    for (std::int32_t& track : runtime.records[r].tracks) {
      // Offset 0 is a real track on the first chunk, so only negative values become null. A second
      // pass would add the curve area to slots that are already addresses.
      track = track < 0 ? 0 : static_cast<std::int32_t>(res::AddressOf(runtime.curveArea + track));
    }
  }
}

ModelNode& GetRootNode(const ModelAnimationRuntime& runtime) { return runtime.nodes[0]; }

void AnimateModel(ModelAnimationRuntime& runtime, float t) {
  const std::uint32_t records = ReadModelWord(runtime.header, kAnimationRecordCountAt);
  for (std::uint32_t r = 0; r < records; ++r) {
    AnimateModelNode(runtime, runtime.records[r], t);
  }
}

void AnimateModelNode(ModelAnimationRuntime& runtime, const NodeAnimationRecord& record, float t) {
  // If names repeat, only the first node in search order is animated. If several records name one
  // node, the last record wins, since each writes the whole local matrix.
  ModelNode* node = FindModelNodeByName(runtime, GetRootNode(runtime), record.target);
  if (node == nullptr) return;
  const CurveChunk* matrixTrack = TrackChunk(record, kMatrixTrack);
  if (HasKeys(matrixTrack)) {
    EvaluateMatrixTrack(*matrixTrack, t, node->local);
    TransposeMatrix44(node->local);
    return;
  }
  const float defaults[9] = {node->translation.x, node->translation.y, node->translation.z,
                             node->rotation.x,    node->rotation.y,    node->rotation.z,
                             node->scale.x,       node->scale.y,       node->scale.z};
  float c[9];
  // Track numbers 0 to 8 index the defaults directly, so the array must keep the order
  // translation, rotation, scale that the track constants define.
  for (int track = 0; track < 9; ++track) c[track] = TrackValue(record, track, t, defaults[track]);

  Matrix44 rotateX, rotateY, rotateZ, translate, scale;
  MakeRotationXMatrix34(SetIdentityMatrix44(rotateX), DegreesToRadians(c[kRotationTrack]));
  MakeRotationYMatrix34(SetIdentityMatrix44(rotateY), DegreesToRadians(c[kRotationTrack + 1]));
  MakeRotationZMatrix34(SetIdentityMatrix44(rotateZ), DegreesToRadians(c[kRotationTrack + 2]));
  SetMatrixTranslation(SetIdentityMatrix44(translate), c[kTranslationTrack],
                       c[kTranslationTrack + 1], c[kTranslationTrack + 2]);
  MakeScaleMatrix34(SetIdentityMatrix44(scale), c[kScaleTrack], c[kScaleTrack + 1],
                    c[kScaleTrack + 2]);
  Matrix44 local;
  // The parent stands on the right in world products, so the leftmost factor acts first. Scale
  // comes last and stretches the translation too: translation x 5 with scale x 2 puts the node's
  // origin at 10.
  MultiplyMatrix44(local, rotateX, rotateY);
  MultiplyMatrix44(local, local, rotateZ);
  MultiplyMatrix44(local, local, translate);
  MultiplyMatrix44(node->local, local, scale);
}

void UpdateNodeWorldMatrices(ModelAnimationRuntime& runtime, ModelNode& node,
                             const Matrix44& parentWorld) {
  // This node's world must be finished before the descent, because the children read it by
  // reference as their parent matrix.
  MultiplyMatrix44(node.world, node.local, parentWorld);
  ForEachChild(runtime, node, [&](ModelNode& child) -> ModelNode* {
    UpdateNodeWorldMatrices(runtime, child, node.world);
    // Null keeps ForEachChild going; a node returned here would end the walk and leave the later
    // siblings with old world matrices.
    return nullptr;
  });
}

ModelNode* FindModelNodeByName(ModelAnimationRuntime& runtime, ModelNode& node, const char* name) {
  if (std::strcmp(node.name, name) == 0) return &node;
  return ForEachChild(runtime, node,
                      [&](ModelNode& child) { return FindModelNodeByName(runtime, child, name); });
}

ModelNode* FindModelNode(ModelAnimationRuntime& runtime, ModelNode& node, std::int32_t skip,
                         std::uint32_t kind) {
  if (node.kind == kind && skip <= 0) return &node;
  return ForEachChild(runtime, node,
                      [&](ModelNode& child) { return FindModelNode(runtime, child, skip, kind); });
}

}  // namespace lm3::model
