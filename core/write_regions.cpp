#include "core/write_regions.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace lm3 {
namespace {

bool BeginsBefore(const FileSpan& a, const FileSpan& b) { return a.begin < b.begin; }

// A validating walk adds regions of a few kinds, each kind in file order
// (records, then the tables the writer laid out after them), so the list is
// a handful of interleaved ascending runs. They are dealt out, each region
// to the first run it extends, and merged: linear in the count. A list that
// needs more runs is sorted.
constexpr std::size_t kMaxRuns = 4;

void SortByBegin(std::vector<FileSpan>& spans) {
  std::array<std::vector<FileSpan>, kMaxRuns> runs;
  std::size_t used = 0;
  for (const FileSpan& span : spans) {
    std::size_t run = 0;
    while (run != used && BeginsBefore(span, runs[run].back())) ++run;
    if (run == kMaxRuns) {
      std::stable_sort(spans.begin(), spans.end(), BeginsBefore);
      return;
    }
    if (run == used) runs[used++].reserve(spans.size());
    runs[run].push_back(span);
  }
  // Each run merges into the first.
  std::vector<FileSpan> merged;
  merged.reserve(spans.size());
  for (std::size_t run = 1; run != used; ++run) {
    merged.clear();
    std::merge(runs[0].begin(), runs[0].end(), runs[run].begin(), runs[run].end(), std::back_inserter(merged),
               BeginsBefore);
    runs[0].swap(merged);
  }
  spans.swap(runs[0]);
}

}  // namespace

bool WriteRegions::Close() {
  spans_.erase(std::remove_if(spans_.begin(), spans_.end(),
                              [](const FileSpan& s) { return s.begin == s.end; }),
               spans_.end());
  if (!std::is_sorted(spans_.begin(), spans_.end(), BeginsBefore)) SortByBegin(spans_);
  for (std::size_t i = 1; i < spans_.size(); ++i) {
    if (spans_[i].begin < spans_[i - 1].end) return false;
  }
  return true;
}

bool WriteRegions::Overlaps(const FileSpan& span) const {
  const auto first = std::partition_point(
      spans_.begin(), spans_.end(), [&](const FileSpan& write) { return write.end <= span.begin; });
  return first != spans_.end() && first->begin < span.end;
}

}  // namespace lm3
