// The draw calls of an instance. None are issued yet: an instance fills its
// vertices each frame and draws nothing until the per-kind draws are built
// here.
#include "core/depth_sort_list.h"
#include "core/render_services.h"

namespace lm3 {

void DrawNodes(DrawTableSet& /*set*/, DrawInfo& /*info*/, std::int32_t /*bufferIndex*/) {}

void DrawNodesSorted(const DepthSortList<DepthSortEntry*>& /*merged*/, DrawTableSet& /*set*/,
                     DrawInfo& /*info*/, std::int32_t /*bufferIndex*/) {}

}  // namespace lm3
