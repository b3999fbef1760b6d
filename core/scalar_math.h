#ifndef LUMORA_CORE_SCALAR_MATH_H
#define LUMORA_CORE_SCALAR_MATH_H

#include <cstdint>

namespace lm3 {

// Effect files store angles in degrees. The factor is the float nearest
// pi/180; the product is formed in double and rounded once.
inline float DegreesToRadians(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) * 0.01745329238474369);
}

// a when x >= 0, else b; a NaN x selects b.
inline float FloatSelect(float x, float a, float b) { return x >= 0.0f ? a : b; }

// Min and max decide on the sign of a - b, which fixes what NaN operands
// give: MaxFloat(NaN, b) = b, MaxFloat(a, NaN) = NaN, MinFloat(NaN, b) = NaN,
// MinFloat(a, NaN) = a. Written for float and for the lanes of simd_lanes.h.
template <typename Float>
Float MinFloat(const Float& a, const Float& b) {
  return FloatSelect(a - b, b, a);
}
template <typename Float>
Float MaxFloat(const Float& a, const Float& b) {
  return FloatSelect(a - b, a, b);
}

// ClampFloat(NaN, lo, hi) is lo when lo < hi.
template <typename Float>
Float ClampFloat(const Float& x, const Float& lo, const Float& hi) {
  return MinFloat(MaxFloat(x, lo), hi);
}

// NaN and -0.0 come back unchanged.
inline float AbsFloat(float x) { return x < 0.0f ? -x : x; }

inline void SwapFloat(float& a, float& b) {
  const float t = a;
  a = b;
  b = t;
}

// b when x < 0, else a.
inline std::int32_t IntSelect(std::int32_t x, std::int32_t a, std::int32_t b) {
  return x < 0 ? b : a;
}

// Compared directly rather than by the sign of a - b: the same result
// wherever a - b fits in 32 bits, and the right one where it would overflow.
inline std::int32_t MaxInt(std::int32_t a, std::int32_t b) { return a < b ? b : a; }
inline std::int32_t MinInt(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

inline std::int32_t ClampInt(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  return MinInt(MaxInt(v, lo), hi);
}

// a mod n; every caller has already ruled out n == 0.
inline std::uint32_t UnsignedRemainder(std::uint32_t a, std::uint32_t n) { return a % n; }

}  // namespace lm3

#endif  // LUMORA_CORE_SCALAR_MATH_H
