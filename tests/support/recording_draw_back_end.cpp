// The draw back end as tests see it: the draw walks are recorded; nothing
// is drawn.

#include "core/depth_sort_list.h"
#include "core/render_services.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {

void DrawNodes(DrawTableSet& set, DrawInfo& info, std::int32_t bufferIndex) {
  test::Recorder().Record("DrawNodes", &set, test::JoinArguments({bufferIndex}), &info);
}
void DrawNodesSorted(const DepthSortList<DepthSortEntry*>& merged, DrawTableSet& set,
                     DrawInfo& info, std::int32_t bufferIndex) {
  test::Recorder().Record("DrawNodesSorted", &set, test::JoinArguments({bufferIndex, merged.Count}),
                          &info);
}

}  // namespace lm3
