/*
 * Picks a seed by the record's seed type and loads it into a generator. For the remaining types
 * SeedNodeRandom lets the sequence run on, while SeedEmitterRandom rewinds it to the kept seed.
 */
#include "core/node_random_seeding.h"

namespace lm3 {
namespace {

void ReplaceState(XorShiftRandom& generator, std::uint32_t seed) {
  CopyRandomState(generator, InitRandomFromSeed(seed));
}

}  // namespace

void SeedNodeRandom(XorShiftRandom& generator, RandomSeedTypeConst seedType,
                    std::uint32_t recordSeed) {
  if (seedType == RandomSeedTypeConst_RootNode) {
    ReplaceState(generator, NextRandomSeed());
  } else if (seedType == RandomSeedTypeConst_RootNodeSeedAssign) {
    ReplaceState(generator, recordSeed);
  }
}

void SeedEmitterRandom(XorShiftRandom& generator, std::uint32_t& keptSeed,
                       RandomSeedTypeConst seedType, std::uint32_t recordSeed) {
  if (seedType == RandomSeedTypeConst_RootNode) {
    keptSeed = NextRandomSeed();
  } else if (seedType == RandomSeedTypeConst_RootNodeSeedAssign) {
    keptSeed = recordSeed;
  }
  // Reads keptSeed even when neither branch set it, so the caller must have initialised it.
  ReplaceState(generator, keptSeed);
}

}  // namespace lm3
