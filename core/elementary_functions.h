#ifndef LUMORA_CORE_ELEMENTARY_FUNCTIONS_H
#define LUMORA_CORE_ELEMENTARY_FUNCTIONS_H

#include <cmath>

namespace lm3 {

// Single-precision square root, sine, cosine, tangent, power and arc cosine.
//
// The C libraries of the two builds (glibc natively, the mingw-w64 runtime on
// Windows) round their float transcendental functions differently, and every
// particle position depends on these results. So all but the square root
// (which IEEE 754 rounds exactly everywhere) are computed here with plain
// double-precision arithmetic and rounded to float once: the same bits in
// every build, within half an ulp of the true value for ordinary arguments.

inline float Sqrt(float x) { return std::sqrt(x); }

// 1 / x, with no guard against 0 (gives an infinity).
inline float Reciprocal(float x) { return 1.0f / x; }

inline float RSqrt(float x) { return Reciprocal(Sqrt(x)); }

float Sin(float angle);
float Cos(float angle);
float Tan(float angle);

// Writes sin a, then cos a.
void SinCos(float angle, float& sine, float& cosine);

float Pow(float x, float y);

// Arc cosine in radians; arguments outside [-1, 1] give NaN (not clamped).
float AcosF(float x);

}  // namespace lm3

#endif  // LUMORA_CORE_ELEMENTARY_FUNCTIONS_H
