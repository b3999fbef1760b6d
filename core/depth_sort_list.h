#ifndef LUMORA_CORE_DEPTH_SORT_LIST_H
#define LUMORA_CORE_DEPTH_SORT_LIST_H

#include <cstdint>

namespace lm3 {

// One drawn primitive in depth order: pushed by an emitter's vertex fill
// into the emitter's own list. Count is 1 when pushed; merging folds runs of
// one owner into their first entry.
struct DepthSortEntry {
  // Node index of the emitter that pushed the entry, also the index of its
  // draw-table entry.
  std::uint32_t Owner;
  std::uint32_t Count;
  // First vertex of the primitive in the vertex buffer.
  void* Vertex;
  float Depth;
};

static_assert(sizeof(DepthSortEntry) == 16, "depth-sort entry layout");

// An emitter's own list holds DepthSortEntry records (capacity = its
// primitive capacity); the effect's two merge lists hold pointers to them
// (capacity = all emitters' primitive capacities together).
template <typename Item>
struct DepthSortList {
  std::uint32_t Count;
  std::uint32_t Capacity;
  Item* Entries;
};

using EmitterDepthList = DepthSortList<DepthSortEntry>;
using MergedDepthList = DepthSortList<DepthSortEntry*>;

static_assert(sizeof(EmitterDepthList) == 12, "depth-sort list layout");

// The entry at the list's count, which then grows by one; null once the
// list is full, so a fill that pushes more than it sized for loses the extra
// entries instead of writing past the storage.
template <typename Item>
Item* PushDepthSortEntry(DepthSortList<Item>& list) {
  if (list.Entries == nullptr || list.Count >= list.Capacity) {
    return nullptr;
  }
  return &list.Entries[list.Count++];
}

}  // namespace lm3

#endif  // LUMORA_CORE_DEPTH_SORT_LIST_H
