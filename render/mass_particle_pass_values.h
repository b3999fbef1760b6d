#ifndef LUMORA_RENDER_MASS_PARTICLE_PASS_VALUES_H
#define LUMORA_RENDER_MASS_PARTICLE_PASS_VALUES_H

// What the MassParticle passes hand the graphics card, worked out without
// the device: the texel coordinates that address the particles, and the
// constants of the initial-state passes and the simulation step.

#include <cstdint>

namespace lm3 {

// Two floats per particle, row by row, x fastest: the centre of texel
// (x, y) of a side x side map, (x / side + 0.5 / side, y / side + 0.5 /
// side) as x x step + half with step = 1 / side and half = 0.5 / side.
void WriteTexelCoordinates(float* coordinates, std::int32_t side);

}  // namespace lm3

#endif  // LUMORA_RENDER_MASS_PARTICLE_PASS_VALUES_H
