#ifndef LUMORA_CORE_SIMD_LANES_H
#define LUMORA_CORE_SIMD_LANES_H

// Values side by side in the lanes of one SSE2 register, as types that the
// scalar arithmetic is also written for: the seeding, the step and the draws
// of xorshift_random.h over two generators (the two keys of a curve
// segment), and the selects, clamps and linear interpolation of
// scalar_math.h and interpolation_bases.h over the four components of a
// vector. Each operation is the same IEEE or modulo-2^32
// operation as its scalar form, lane by lane, so every lane holds the bits
// the scalar code would give.

#include <emmintrin.h>

#include <cstdint>

#include "core/vector.h"

namespace lm3 {

// Two 32-bit words, in lanes 0 and 2: the lanes whose products one SSE2
// multiply forms.
struct WordPair {
  __m128i lanes;

  WordPair() = default;
  WordPair(std::uint32_t first, std::uint32_t second)
      : lanes(_mm_set_epi32(0, static_cast<int>(second), 0, static_cast<int>(first))) {}
  explicit WordPair(__m128i v) : lanes(v) {}
};

inline WordPair operator^(const WordPair& a, const WordPair& b) {
  return WordPair(_mm_xor_si128(a.lanes, b.lanes));
}
inline WordPair operator<<(const WordPair& a, int bits) {
  return WordPair(_mm_slli_epi32(a.lanes, bits));
}
inline WordPair operator>>(const WordPair& a, int bits) {
  return WordPair(_mm_srli_epi32(a.lanes, bits));
}
// The low 32 bits of each 64-bit product, as the scalar product modulo 2^32.
inline WordPair operator*(const WordPair& a, std::uint32_t factor) {
  return WordPair(_mm_mul_epu32(a.lanes, _mm_set1_epi32(static_cast<int>(factor))));
}
inline WordPair operator+(const WordPair& a, std::uint32_t addend) {
  return WordPair(_mm_add_epi32(a.lanes, _mm_set1_epi32(static_cast<int>(addend))));
}

// Two floats, in lanes 0 and 1.
struct FloatPair {
  __m128 lanes;

  explicit FloatPair(float both) : lanes(_mm_set1_ps(both)) {}
  FloatPair(float first, float second)
      : lanes(_mm_unpacklo_ps(_mm_set_ss(first), _mm_set_ss(second))) {}
  explicit FloatPair(__m128 v) : lanes(v) {}

  float First() const { return _mm_cvtss_f32(lanes); }
  float Second() const { return _mm_cvtss_f32(_mm_shuffle_ps(lanes, lanes, 1)); }
};

inline FloatPair operator+(const FloatPair& a, const FloatPair& b) {
  return FloatPair(_mm_add_ps(a.lanes, b.lanes));
}
inline FloatPair operator-(const FloatPair& a, const FloatPair& b) {
  return FloatPair(_mm_sub_ps(a.lanes, b.lanes));
}

// Two doubles.
struct DoublePair {
  __m128d lanes;

  explicit DoublePair(double both) : lanes(_mm_set1_pd(both)) {}
  explicit DoublePair(__m128d v) : lanes(v) {}
};

inline DoublePair operator+(const DoublePair& a, const DoublePair& b) {
  return DoublePair(_mm_add_pd(a.lanes, b.lanes));
}
inline DoublePair operator-(const DoublePair& a, const DoublePair& b) {
  return DoublePair(_mm_sub_pd(a.lanes, b.lanes));
}
inline DoublePair operator*(const DoublePair& a, const DoublePair& b) {
  return DoublePair(_mm_mul_pd(a.lanes, b.lanes));
}

// Four floats: the r, g, b and a of a colour.
struct FloatQuad {
  __m128 lanes;

  explicit FloatQuad(float all) : lanes(_mm_set1_ps(all)) {}
  FloatQuad(float x, float y, float z, float w) : lanes(_mm_setr_ps(x, y, z, w)) {}
  explicit FloatQuad(__m128 v) : lanes(v) {}
  explicit FloatQuad(const Vector4& v) : lanes(_mm_loadu_ps(&v.x)) {}

  void StoreTo(Vector4& out) const { _mm_storeu_ps(&out.x, lanes); }
};

inline FloatQuad operator+(const FloatQuad& a, const FloatQuad& b) {
  return FloatQuad(_mm_add_ps(a.lanes, b.lanes));
}
inline FloatQuad operator-(const FloatQuad& a, const FloatQuad& b) {
  return FloatQuad(_mm_sub_ps(a.lanes, b.lanes));
}
inline FloatQuad operator*(const FloatQuad& a, const FloatQuad& b) {
  return FloatQuad(_mm_mul_ps(a.lanes, b.lanes));
}

// a in the lanes where x >= 0, b elsewhere (a NaN x selects b), as the
// scalar FloatSelect.
inline FloatQuad FloatSelect(const FloatQuad& x, const FloatQuad& a, const FloatQuad& b) {
  const __m128 takeA = _mm_cmpge_ps(x.lanes, _mm_setzero_ps());
  return FloatQuad(_mm_or_ps(_mm_and_ps(takeA, a.lanes), _mm_andnot_ps(takeA, b.lanes)));
}

inline DoublePair Widen(const FloatPair& v) { return DoublePair(_mm_cvtps_pd(v.lanes)); }
inline FloatPair Narrow(const DoublePair& v) { return FloatPair(_mm_cvtpd_ps(v.lanes)); }

// Both words / 2^32. SSE2 converts only signed words: each is offset by
// -2^31 and the offset added back in double, which is exact, as is the
// scaling by a power of two.
inline DoublePair UnitOfWord(const WordPair& w) {
  const __m128i offset = _mm_xor_si128(w.lanes, _mm_set1_epi32(INT32_MIN));
  const __m128d words =
      _mm_add_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(offset, _MM_SHUFFLE(3, 1, 2, 0))),
                 _mm_set1_pd(2147483648.0));
  return DoublePair(_mm_mul_pd(words, _mm_set1_pd(1.0 / 4294967296.0)));
}

}  // namespace lm3

#endif  // LUMORA_CORE_SIMD_LANES_H
