#ifndef LUMORA_CORE_WRITE_REGIONS_H
#define LUMORA_CORE_WRITE_REGIONS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lm3 {

// A byte range of a loaded file, [begin, end), in 64 bits so that sums of
// stored values cannot wrap.
struct FileSpan {
  std::uint64_t begin;
  std::uint64_t end;
};

// The regions of a file that its loader or renderer writes into, collected
// while the file is validated. Work that trusts checked values is sound only
// if no write lands on another write or on bytes read elsewhere.
class WriteRegions {
 public:
  // A validating walk adds regions of a few kinds, each kind in file order
  // (records, then the tables the writer laid out after them), so the
  // regions form a handful of interleaved ascending runs. Each region is
  // dealt to the first run it extends as it comes, and Close merges the
  // runs: linear in the count. Regions that need more runs are sorted.
  static constexpr std::size_t kMaxRuns = 4;

  // An empty region writes nothing and is not kept.
  void Add(std::uint64_t begin, std::uint64_t end) {
    if (begin == end) return;
    for (std::vector<FileSpan>& run : runs_) {
      if (run.empty() || run.back().begin <= begin) {
        run.push_back({begin, end});
        return;
      }
    }
    unordered_.push_back({begin, end});
  }

  // Puts the regions in order of begin; false when two share a byte.
  bool Close();

  // Whether span shares a byte with a region; only after Close.
  bool Overlaps(const FileSpan& span) const;

  // Sorted and disjoint after Close, so their ends are sorted too.
  const std::vector<FileSpan>& Spans() const { return spans_; }

 private:
  std::array<std::vector<FileSpan>, kMaxRuns> runs_;
  std::vector<FileSpan> unordered_;
  std::vector<FileSpan> spans_;
};

}  // namespace lm3

#endif  // LUMORA_CORE_WRITE_REGIONS_H
