#ifndef LUMORA_TESTS_CORE_FLOAT_BITS_H
#define LUMORA_TESTS_CORE_FLOAT_BITS_H

#include <cstdint>
#include <cstring>

// Expected results are written as bit patterns so that the native and the
// Windows build are held to the very same floats.
inline float FloatFromBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline std::uint32_t BitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

#endif  // LUMORA_TESTS_CORE_FLOAT_BITS_H
