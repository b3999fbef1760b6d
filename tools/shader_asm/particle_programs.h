#ifndef LUMORA_SHADER_ASM_PARTICLE_PROGRAMS_H
#define LUMORA_SHADER_ASM_PARTICLE_PROGRAMS_H

// The 21 programs of the MassParticle path, which keeps every particle in one
// texel of a position map (xyz, age) and a velocity map (xyz, life):
// category 0 writes initial states, 1 advances the particles by one step into
// both maps at once, 2 draws them as point sprites read in the vertex stage.

#include <cstdint>
#include <vector>

#include "tools/shader_asm/stage_builder.h"

namespace lm3::shader_asm {

struct ParticleProgramSource {
  uint8_t category;
  uint8_t index;
  ProgramSource program;
};

// Category 0 indices 0 to 12, category 1 indices 0 to 3, category 2 indices
// 0 to 3, in that order.
std::vector<ParticleProgramSource> ParticleProgramSources();

}  // namespace lm3::shader_asm

#endif  // LUMORA_SHADER_ASM_PARTICLE_PROGRAMS_H
