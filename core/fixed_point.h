#ifndef LUMORA_CORE_FIXED_POINT_H
#define LUMORA_CORE_FIXED_POINT_H

#include <cstdint>

#include "core/float_conversion.h"

namespace lm3 {

// Life clocks and the effect clock count frames in 16.16 fixed point: the
// upper 16 bits are whole frames, the lower 16 bits the fraction.

inline std::int32_t IntToFixed16(std::int32_t frames) {
  // Shifted as unsigned so that negative frame counts keep their two's
  // complement bits instead of shifting a negative value.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(frames) << 16);
}

// x * 65536 rounded to single precision, then truncated toward zero
// (saturating outside the i32 range, like every float-to-int conversion).
inline std::int32_t FloatToFixed16(float x) { return FloatToInt(x * 65536.0f); }

// The float nearest to n / 65536.
inline float Fixed16ToFloat(std::int32_t n) {
  return static_cast<float>(static_cast<double>(n) * 1.52587890625e-5);
}

}  // namespace lm3

#endif  // LUMORA_CORE_FIXED_POINT_H
