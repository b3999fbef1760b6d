#ifndef LUMORA_CORE_NODE_RANDOM_SEEDING_H
#define LUMORA_CORE_NODE_RANDOM_SEEDING_H

#include <cstdint>

#include "core/enumerations.h"
#include "core/xorshift_random.h"

namespace lm3 {

// Seeding of a node's generator at every start of its effect instance, by
// the seed type and seed of its record. The state is replaced through a
// temporary generator, so the node generator's advance flag stays set.

// Root and ControlNull nodes: RootNode takes the next value of the global
// seed counter, RootNodeSeedAssign the record's seed; any other type keeps
// the generator's state.
void SeedNodeRandom(XorShiftRandom& generator, RandomSeedTypeConst seedType,
                    std::uint32_t recordSeed);

// Emitters keep the seed they last used: RootNode replaces it by the next
// counter value, RootNodeSeedAssign by the record's seed, any other type
// keeps it; the generator is then seeded from the kept seed in every case.
void SeedEmitterRandom(XorShiftRandom& generator, std::uint32_t& keptSeed,
                       RandomSeedTypeConst seedType, std::uint32_t recordSeed);

}  // namespace lm3

#endif  // LUMORA_CORE_NODE_RANDOM_SEEDING_H
