#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/write_regions.h"

namespace lm3::testing {
namespace {

struct Verdict {
  bool disjoint;
  std::vector<FileSpan> spans;
};

Verdict CloseWith(const std::vector<FileSpan>& added) {
  WriteRegions regions;
  for (const FileSpan& span : added) regions.Add(span.begin, span.end);
  const bool disjoint = regions.Close();
  return {disjoint, regions.Spans()};
}

// What Close must agree with: the non-empty regions sorted by begin, and
// whether any two of them share a byte.
Verdict Expected(std::vector<FileSpan> spans) {
  spans.erase(std::remove_if(spans.begin(), spans.end(), [](const FileSpan& s) { return s.begin == s.end; }),
              spans.end());
  std::stable_sort(spans.begin(), spans.end(), [](const FileSpan& a, const FileSpan& b) { return a.begin < b.begin; });
  bool disjoint = true;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    for (std::size_t j = i + 1; j < spans.size(); ++j) {
      if (spans[j].begin < spans[i].end && spans[i].begin < spans[j].end) disjoint = false;
    }
  }
  return {disjoint, spans};
}

void ExpectSameVerdict(const std::vector<FileSpan>& added) {
  const Verdict got = CloseWith(added);
  const Verdict want = Expected(added);
  ASSERT_EQ(got.disjoint, want.disjoint);
  if (!want.disjoint) return;  // the order of regions is only kept for a file that passes
  ASSERT_EQ(got.spans.size(), want.spans.size());
  for (std::size_t i = 0; i < want.spans.size(); ++i) {
    EXPECT_EQ(got.spans[i].begin, want.spans[i].begin) << i;
    EXPECT_EQ(got.spans[i].end, want.spans[i].end) << i;
  }
}

// Regions added as `runs` interleaved ascending sequences, as a walk adds
// one kind of table after another; a few shuffled lists as well.
TEST(WriteRegionsTest, CloseSortsAndChecksInterleavedRunsAsAFullSortWould) {
  std::mt19937 random(7);
  for (int runs = 1; runs <= 7; ++runs) {
    for (int trial = 0; trial < 40; ++trial) {
      const bool overlapping = trial % 4 == 3;
      std::vector<std::vector<FileSpan>> sequences(runs);
      std::uint64_t at = 0;
      for (int i = 0; i < 60; ++i) {
        const std::uint64_t length = random() % 3 == 0 ? 0 : 4 + random() % 12;
        const std::uint64_t begin = overlapping && random() % 16 == 0 && at >= 8 ? at - 8 : at;
        sequences[random() % runs].push_back({begin, begin + length});
        at = begin + length + random() % 8;
      }
      std::vector<FileSpan> added;
      std::vector<std::size_t> next(runs, 0);
      for (bool left = true; left;) {
        left = false;
        for (int run = 0; run < runs; ++run) {
          const std::size_t take = random() % 3;
          for (std::size_t k = 0; k < take && next[run] < sequences[run].size(); ++k) {
            added.push_back(sequences[run][next[run]++]);
          }
          left = left || next[run] < sequences[run].size();
        }
      }
      if (trial % 10 == 9) std::shuffle(added.begin(), added.end(), random);
      SCOPED_TRACE(::testing::Message() << runs << " runs, trial " << trial);
      ExpectSameVerdict(added);
    }
  }
}

TEST(WriteRegionsTest, RegionsSharingABeginOrTouchingEnds) {
  const std::vector<std::vector<FileSpan>> cases = {
      {},
      {{10, 20}, {0, 10}, {20, 30}},            // touching, out of order: disjoint
      {{10, 20}, {0, 4}, {10, 12}},             // same begin in two runs
      {{10, 20}, {0, 4}, {15, 15}, {19, 21}},   // an empty region inside another is dropped; 19 overlaps
      {{40, 50}, {30, 40}, {20, 30}, {10, 20}, {0, 10}, {50, 60}},  // descending: more runs than dealt
      {{40, 50}, {30, 40}, {20, 30}, {10, 20}, {0, 11}},
  };
  for (const std::vector<FileSpan>& added : cases) ExpectSameVerdict(added);
}

}  // namespace
}  // namespace lm3::testing
