/*
 * Checks where nodes and emitters get their random state: from an assigned seed, from a shared
 * counter, or from what they already hold. Nodes leave their state alone for other seed types,
 * while emitters reseed from the seed they kept. The expected states come from SeededWith, so the
 * tests compare whole generator states and not just a few drawn numbers.
 */
#include "core/node_random_seeding.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace lm3 {
namespace {

void ExpectSameState(const XorShiftRandom& a, const XorShiftRandom& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_EQ(a.w, b.w);
}

XorShiftRandom SeededWith(std::uint32_t seed) {
  XorShiftRandom generator;
  SeedRandom(generator, seed);
  return generator;
}

TEST(NodeRandomSeedingTest, AssignedSeedReplaysOnEveryStart) {
  XorShiftRandom node;
  for (int start = 0; start < 2; ++start) {
    SeedNodeRandom(node, RandomSeedTypeConst_RootNodeSeedAssign, 7u);
    ExpectSameState(node, SeededWith(7u));
    EXPECT_EQ(node.advance, 1);
    // Drawing also moves the state on, so the second pass only succeeds if seeding starts it over.
    EXPECT_EQ(RandomIntBelow(node, 0xffffffffu), 6604286u);
  }
}

TEST(NodeRandomSeedingTest, RootNodeTakesTheNextCounterValue) {
  XorShiftRandom first, second;
  SeedNodeRandom(first, RandomSeedTypeConst_RootNode, 7u);
  SeedNodeRandom(second, RandomSeedTypeConst_RootNode, 7u);
  // This call takes a value from the counter as well. If it returns 12, the two nodes before it
  // got 10 and 11.
  const std::uint32_t next = NextRandomSeed();
  ExpectSameState(first, SeededWith(next - 2u));
  ExpectSameState(second, SeededWith(next - 1u));
}

TEST(NodeRandomSeedingTest, OtherSeedTypesKeepTheState) {
  XorShiftRandom node = SeededWith(3u);
  // Moves the state away from a freshly seeded one, so that a needless reseed would be noticed.
  NextRandom(node);
  const XorShiftRandom before = node;
  SeedNodeRandom(node, static_cast<RandomSeedTypeConst>(2u), 7u);
  ExpectSameState(node, before);
}

TEST(NodeRandomSeedingTest, EmittersReseedFromTheKeptSeed) {
  XorShiftRandom emitter;
  std::uint32_t kept = 0;
  SeedEmitterRandom(emitter, kept, RandomSeedTypeConst_RootNodeSeedAssign, 7u);
  EXPECT_EQ(kept, 7u);
  ExpectSameState(emitter, SeededWith(7u));

  // Another type keeps the seed but still reseeds, so the emitter replays.
  NextRandom(emitter);
  SeedEmitterRandom(emitter, kept, static_cast<RandomSeedTypeConst>(5u), 99u);
  EXPECT_EQ(kept, 7u);
  ExpectSameState(emitter, SeededWith(7u));
  EXPECT_EQ(emitter.advance, 1);

  SeedEmitterRandom(emitter, kept, RandomSeedTypeConst_RootNode, 7u);
  // The value drawn from the counter is stored in kept, so the next one is exactly one higher.
  EXPECT_EQ(kept + 1u, NextRandomSeed());
  ExpectSameState(emitter, SeededWith(kept));
}

}  // namespace
}  // namespace lm3
