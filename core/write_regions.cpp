/*
 * Turns the runs that Add dealt out into one list ordered by begin, then checks neighbours for
 * shared bytes. Overlaps binary-searches that list, so it needs a Close that returned true: its
 * search relies on sorted ends, which only disjoint regions guarantee.
 */
#include "core/write_regions.h"

#include <algorithm>
#include <iterator>

namespace lm3 {
namespace {

bool BeginsBefore(const FileSpan& a, const FileSpan& b) { return a.begin < b.begin; }

}  // namespace

bool WriteRegions::Close() {
  if (!unordered_.empty()) {
    for (const std::vector<FileSpan>& run : runs_) unordered_.insert(unordered_.end(), run.begin(), run.end());
    std::stable_sort(unordered_.begin(), unordered_.end(), BeginsBefore);
    spans_.swap(unordered_);
  } else {
    // The two shortest runs merge first, so that a run of a region or two
    // does not cost a copy of the long ones.
    std::array<std::vector<FileSpan>*, kMaxRuns> runs;
    std::size_t count = 0;
    for (std::vector<FileSpan>& run : runs_) {
      if (!run.empty()) runs[count++] = &run;
    }
    std::vector<FileSpan> merged;
    for (; count > 1; --count) {
      for (std::size_t shortest = 0; shortest != 2; ++shortest) {
        for (std::size_t run = shortest + 1; run != count; ++run) {
          if (runs[run]->size() < runs[shortest]->size()) std::swap(runs[run], runs[shortest]);
        }
      }
      merged.clear();
      merged.reserve(runs[0]->size() + runs[1]->size());
      std::merge(runs[0]->begin(), runs[0]->end(), runs[1]->begin(), runs[1]->end(), std::back_inserter(merged),
                 BeginsBefore);
      runs[1]->swap(merged);
      // The merged run stays in slot 1 and the last run fills slot 0. Sizes 1, 2, 5 become 5, 3;
      // with two runs left, the last one is the merged run itself.
      runs[0] = runs[count - 1];
    }
    if (count == 1) spans_.swap(*runs[0]);
  }
  for (std::size_t i = 1; i < spans_.size(); ++i) {
    if (spans_[i].begin < spans_[i - 1].end) return false;
  }
  return true;
}

bool WriteRegions::Overlaps(const FileSpan& span) const {
  // Skips the regions that end at or before span.begin. Testing the first one left is enough,
  // since later ones begin no earlier.
  const auto first = std::partition_point(
      spans_.begin(), spans_.end(), [&](const FileSpan& write) { return write.end <= span.begin; });
  return first != spans_.end() && first->begin < span.end;
}

}  // namespace lm3
