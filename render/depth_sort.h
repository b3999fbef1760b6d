#ifndef LUMORA_RENDER_DEPTH_SORT_H
#define LUMORA_RENDER_DEPTH_SORT_H

// The depth ordering that an emitter's draw entry prepares just before it
// writes its vertices. An emitter whose record asks for it sorts its live
// primitives from back to front, so that they are written in that order.
// In a depth-sorted effect every emitter sorts, and registers one
// depth-sort entry per primitive at the place where its vertices will be
// written; after the fill the effect merges the emitters' entries by depth
// and draws them run by run.
//
// The steps are templates over the primitive kind (every kind with a depth
// key keeps it as DepthKey); the Quad's are named below, the other kinds'
// fills name theirs beside their own.

#include <algorithm>
#include <cstdint>

#include "core/depth_sort_list.h"
#include "core/draw_info.h"
#include "core/emitter_common_record.h"
#include "core/quad_record.h"
#include "render/world_positions.h"

namespace lm3 {

// What the draw entry hands its prepare step.
struct PrepareContext {
  // The effect's depth-sort flag.
  std::uint8_t DepthSortOn;
  // The emitter's write position in its sub-buffer: where the first
  // primitive's vertices go. Null when the emitter got no memory this frame.
  std::uint8_t* BaseVertex;
  // Bytes one primitive's vertices take.
  std::int32_t BytesPerPrimitive;
  std::uint32_t NodeIndex;
};

// Orders primitive indices by ascending depth key: the most distant first,
// since the camera looks down -z. Equal keys are equivalent. A NaN key (a
// primitive at a NaN position) counts as beyond every number, so such
// primitives come last and the ordering stays one that a sort can rely on.
template <typename Primitive>
class ComparePrimitiveDepth {
 public:
  explicit ComparePrimitiveDepth(const Primitive* primitives) : primitives_(primitives) {}

  bool operator()(std::int32_t a, std::int32_t b) const {
    const float keyA = primitives_[a].DepthKey;
    const float keyB = primitives_[b].DepthKey;
    return keyA < keyB || (keyA == keyA && keyB != keyB);
  }

 private:
  const Primitive* primitives_;
};

// The key of a world position: its view-space z less the camera's world z
// (the same offset for every primitive of the frame, so the order is that
// of view-space z).
float ComputeDepthKey(const Vector3& world, const DrawInfo& info);

// The key pass: every live primitive's key, then the live-index list
// (all generator runs together) sorted by ComparePrimitiveDepth. The sort
// is not stable.
template <typename Primitive>
void ComputeAndSortDepth(Primitive* primitives, std::int32_t liveCount, std::int32_t* liveIndices,
                         const DrawInfo& info) {
  for (std::int32_t i = 0; i < liveCount; ++i) {
    Primitive& primitive = primitives[liveIndices[i]];
    Vector3 world;
    ComputeWorldPosition(world, primitive, *primitive.ParentMatrix);
    primitive.DepthKey = ComputeDepthKey(world, info);
  }
  if (liveCount > 1) {
    std::sort(liveIndices, liveIndices + liveCount, ComparePrimitiveDepth<Primitive>(primitives));
  }
}

// Where the i-th primitive of the sorted list will be written; null when
// the emitter has no memory this frame.
std::uint8_t* GetRegisteredVertex(const PrepareContext& context, std::int32_t i);

// One entry {node index, run of 1, vertex address, key} per live primitive
// in list order. The list holds as many entries as the emitter has
// primitives; once it is full the remaining primitives go unregistered.
template <typename Primitive>
void RegisterDepthEntries(const Primitive* primitives, std::int32_t liveCount,
                          const std::int32_t* liveIndices, EmitterDepthList& list,
                          const PrepareContext& context) {
  for (std::int32_t i = 0; i < liveCount; ++i) {
    DepthSortEntry* entry = PushDepthSortEntry(list);
    if (entry == nullptr) {
      return;
    }
    *entry = DepthSortEntry{context.NodeIndex, 1, GetRegisteredVertex(context, i),
                            primitives[liveIndices[i]].DepthKey};
  }
}

// With the effect's sort on: the key pass and the registration. Otherwise,
// when the emitter's own flag is set, the key pass alone. Otherwise the
// primitives keep the order of the live-index list.
template <typename Primitive, typename Record>
void PrepareDepthSort(Primitive* primitives, std::int32_t liveCount, std::int32_t* liveIndices,
                      const DrawInfo& info, const Record* resource, const PrepareContext& context,
                      EmitterDepthList& list) {
  if (liveCount <= 0) {
    return;
  }
  if (context.DepthSortOn != 0) {
    ComputeAndSortDepth(primitives, liveCount, liveIndices, info);
    RegisterDepthEntries(primitives, liveCount, liveIndices, list, context);
  } else if (res::IsDepthSorted(resource)) {
    ComputeAndSortDepth(primitives, liveCount, liveIndices, info);
  }
}

inline void ComputeAndSortQuadDepth(prim::quad::Primitive* primitives, std::int32_t liveCount,
                                    std::int32_t* liveIndices, const DrawInfo& info) {
  ComputeAndSortDepth(primitives, liveCount, liveIndices, info);
}
inline void RegisterQuadDepthEntries(const prim::quad::Primitive* primitives,
                                     std::int32_t liveCount, const std::int32_t* liveIndices,
                                     EmitterDepthList& list, const PrepareContext& context) {
  RegisterDepthEntries(primitives, liveCount, liveIndices, list, context);
}
inline void PrepareQuadDepthSort(prim::quad::Primitive* primitives, std::int32_t liveCount,
                                 std::int32_t* liveIndices, const DrawInfo& info,
                                 const res::Quad* resource, const PrepareContext& context,
                                 EmitterDepthList& list) {
  PrepareDepthSort(primitives, liveCount, liveIndices, info, resource, context, list);
}

}  // namespace lm3

#endif  // LUMORA_RENDER_DEPTH_SORT_H
