#ifndef LUMORA_CORE_FLOAT_CONVERSION_H
#define LUMORA_CORE_FLOAT_CONVERSION_H

#include <cstdint>

namespace lm3 {

// The one conversion from float to integer for values read from or derived
// from an effect file. In-range values are truncated toward zero; values
// beyond the i32 range saturate to its ends and NaN gives 0, so a hostile
// file can never reach the undefined float-to-int conversion of C++.
inline std::int32_t FloatToInt(float x) {
  if (!(x == x)) {
    return 0;
  }
  if (x >= 2147483648.0f) {
    return INT32_MAX;
  }
  if (x < -2147483648.0f) {
    return INT32_MIN;
  }
  return static_cast<std::int32_t>(x);
}

inline float IntToFloat(std::int32_t n) { return static_cast<float>(n); }

}  // namespace lm3

#endif  // LUMORA_CORE_FLOAT_CONVERSION_H
