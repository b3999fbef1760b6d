// The numbers the Quad's per-frame update computes, pinned: a hash of every
// primitive record (all but its four pointers) after 1, 50 and 400 updates,
// for each workload of the update benchmarks and one that cycles its slots
// through short lives. The file and the buffers sit at one fixed address, so
// the curve variation, seeded from addresses, is the same in every build;
// the values were recorded before the update was first optimised, and any
// change of result, however small, shows here.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "sim/primitive_records.h"
#include "tests/support/fixed_address_arena.h"
#include "tests/support/quad_update_scene.h"
#include "tools/quad_update_effects.h"

namespace lm3::test {
namespace {

using tools::QuadUpdateWorkload;

constexpr std::uint32_t kPrimitives = 1000;
constexpr std::uint32_t kArenaSize = 16u << 20;

// FNV-1a, 64 bits.
class ByteHash {
 public:
  void Add(const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
    }
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Every slot of the pool, live or not, from its life on: the parent and
// generation links before it are addresses of the run, not results.
std::uint64_t HashPrimitives(const obj::emitter::QuadEmitter& emitter) {
  constexpr std::size_t kFirstValue = offsetof(prim::quad::Primitive, Life);
  ByteHash hash;
  for (std::int32_t slot = 0; slot < emitter.PrimitiveCapacity; ++slot) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(emitter.Primitives + slot);
    hash.Add(bytes + kFirstValue, sizeof(prim::quad::Primitive) - kFirstValue);
  }
  return hash.Value();
}

std::string Hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
  return text;
}

struct PinnedRun {
  const char* name;
  QuadUpdateWorkload workload;
  std::uint64_t after1;
  std::uint64_t after50;
  std::uint64_t after400;
};

const PinnedRun kPinnedRuns[] = {
    {"Steady", QuadUpdateWorkload::Steady, 0x95e1e09621d58195, 0x1b5f9c1ef7faeda5,
     0xf4aa0cb210bb45a5},
    {"Varied", QuadUpdateWorkload::Varied, 0x52c17e93f256c145, 0xb19bb11408e64535,
     0x2ac27b7c9e177775},
    {"Cycling", QuadUpdateWorkload::Cycling, 0x07b2a4cb7d09e1c9, 0xf2973af9012aef8a,
     0xcaab6bb1c10e31e7},
};

void PrintTo(const PinnedRun& run, std::ostream* out) { *out << run.name; }

class QuadUpdateResults : public testing::TestWithParam<PinnedRun> {};

TEST_P(QuadUpdateResults, StayAsRecorded) {
  const PinnedRun& run = GetParam();
  FixedAddressArena arena(kArenaSize);
  ASSERT_TRUE(arena.Mapped()) << "the fixed address is taken in this process";
  QuadUpdateScene scene(tools::WriteQuadUpdateEffect(run.workload, kPrimitives), arena);
  ASSERT_TRUE(scene.Built());
  const struct {
    int updates;
    std::uint64_t expected;
  } checkpoints[] = {{1, run.after1}, {50, run.after50}, {400, run.after400}};
  int done = 0;
  for (const auto& checkpoint : checkpoints) {
    for (; done < checkpoint.updates; ++done) {
      scene.Update();
    }
    EXPECT_EQ(Hex(HashPrimitives(scene.Emitter())), Hex(checkpoint.expected))
        << "after " << checkpoint.updates << " updates";
  }
}

INSTANTIATE_TEST_SUITE_P(Workloads, QuadUpdateResults, testing::ValuesIn(kPinnedRuns),
                         [](const testing::TestParamInfo<PinnedRun>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lm3::test
