// Rounding texture sizes to powers of two, for devices that demand them.
#pragma once

#include <cstdint>

namespace lm3 {

// The smallest power of two not below v (0 gives 0, 1 gives 1, 5 gives 8).
constexpr uint32_t NextPowerOfTwo(uint32_t v) {
  v -= 1;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return v + 1;
}

// The largest power of two not above v.
constexpr uint32_t PreviousPowerOfTwo(uint32_t v) {
  uint32_t next = NextPowerOfTwo(v);
  return next == v ? v : next / 2;
}

}  // namespace lm3
