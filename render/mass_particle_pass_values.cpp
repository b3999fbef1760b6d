#include "render/mass_particle_pass_values.h"

#include "core/float_conversion.h"

namespace lm3 {

void WriteTexelCoordinates(float* coordinates, std::int32_t side) {
  const float step = 1.0f / IntToFloat(side);
  const float half = 0.5f / IntToFloat(side);
  for (std::int32_t y = 0; y < side; ++y) {
    for (std::int32_t x = 0; x < side; ++x) {
      *coordinates++ = IntToFloat(x) * step + half;
      *coordinates++ = IntToFloat(y) * step + half;
    }
  }
}

}  // namespace lm3
