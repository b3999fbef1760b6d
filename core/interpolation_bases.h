#ifndef LUMORA_CORE_INTERPOLATION_BASES_H
#define LUMORA_CORE_INTERPOLATION_BASES_H

namespace lm3 {

// The bases of the keyframe interpolations; t is the position in the
// segment, normally in [0, 1). Evaluated in single precision in the order
// written, so every build gives the same bits.

// Written for float and for the lanes of simd_lanes.h.
template <typename Float>
Float Lerp(const Float& t, const Float& a, const Float& b) {
  return (b - a) * t + a;
}

// The tangents enter as stored: they are not scaled by the segment's length
// in time.
inline float Hermite(float t, float p0, float p1, float m0, float m1) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (2.0f * t3 - 3.0f * t2 + 1.0f) * p0 + (-2.0f * t3 + 3.0f * t2) * p1 +
         (t3 - 2.0f * t2 + t) * m0 + (t3 - t2) * m1;
}

// Cubic Bezier on the value axis only; t itself stays linear in time.
inline float Bezier(float t, float p0, float c0, float c1, float p1) {
  const float s = 1.0f - t;
  return p0 * s * s * s + 3.0f * c0 * t * s * s + 3.0f * c1 * t * t * s + p1 * t * t * t;
}

}  // namespace lm3

#endif  // LUMORA_CORE_INTERPOLATION_BASES_H
