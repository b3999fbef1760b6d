#ifndef LUMORA_CORE_LIFE_CLOCK_H
#define LUMORA_CORE_LIFE_CLOCK_H

#include <cstdint>

namespace lm3 {

// Life clocks and the effect clock count frames in 16.16 fixed point. Frame
// counts from a file and clocks that run for a long time can leave that
// range; these conversions saturate instead of wrapping, so a long life
// stays long, a long delay stays a delay, and a clock never wraps back into
// a running life.

// Whole frames in 16.16; beyond 32767 frames (and a fraction) the largest or
// smallest value.
inline std::int32_t FramesToLifeClock(std::int32_t frames) {
  if (frames >= 0x8000) {
    return INT32_MAX;
  }
  if (frames < -0x8000) {
    return INT32_MIN;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(frames) << 16);
}

// clock + delta, held at the ends of the i32 range.
inline std::int32_t AdvanceLifeClock(std::int32_t clock, std::int32_t delta) {
  std::int32_t sum;
  if (__builtin_add_overflow(clock, delta, &sum)) {
    return delta > 0 ? INT32_MAX : INT32_MIN;
  }
  return sum;
}

}  // namespace lm3

#endif  // LUMORA_CORE_LIFE_CLOCK_H
