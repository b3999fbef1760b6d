#include "core/write_regions.h"

#include <algorithm>

namespace lm3 {

bool WriteRegions::Close() {
  spans_.erase(std::remove_if(spans_.begin(), spans_.end(),
                              [](const FileSpan& s) { return s.begin == s.end; }),
               spans_.end());
  const auto byBegin = [](const FileSpan& a, const FileSpan& b) { return a.begin < b.begin; };
  if (!std::is_sorted(spans_.begin(), spans_.end(), byBegin)) {
    std::stable_sort(spans_.begin(), spans_.end(), byBegin);
  }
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
