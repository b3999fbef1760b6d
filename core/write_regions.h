#ifndef LUMORA_CORE_WRITE_REGIONS_H
#define LUMORA_CORE_WRITE_REGIONS_H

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
  void Add(std::uint64_t begin, std::uint64_t end) { spans_.push_back({begin, end}); }

  // Drops empty regions and sorts the rest; false when two share a byte.
  bool Close();

  // Whether span shares a byte with a region; only after Close.
  bool Overlaps(const FileSpan& span) const;

  // Sorted and disjoint after Close, so their ends are sorted too.
  const std::vector<FileSpan>& Spans() const { return spans_; }

 private:
  std::vector<FileSpan> spans_;
};

}  // namespace lm3

#endif  // LUMORA_CORE_WRITE_REGIONS_H
