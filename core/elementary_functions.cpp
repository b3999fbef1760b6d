#include "core/elementary_functions.h"

#include <cstdint>
#include <limits>

namespace lm3 {
namespace {

constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 split into three parts; the first two carry 33 significant bits so
// that n times them is exact for every quadrant count n below 2^20.
constexpr double kHalfPiPart1 = 0x1.921fb544p+0;
constexpr double kHalfPiPart2 = 0x1.0b4611a6p-34;
constexpr double kHalfPiPart3 = 0x1.3198a2e037073p-69;
constexpr double kTwoPi = 0x1.921fb54442d18p+2;
// Beyond this the angle is first brought below 2 pi with an exact fmod, which
// keeps the result bounded and identical in every build (such angles carry
// no meaningful phase in single precision anyway).
constexpr double kLargeAngle = 0x1p20;

constexpr double kLn2High = 0x1.62e42ffp-1;  // 32 significant bits
constexpr double kLn2Low = -0x1.718432a1b0e26p-35;
constexpr double kInverseLn2 = 0x1.71547652b82fep+0;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kPi = 0x1.921fb54442d18p+1;

float QuietNaN() { return std::numeric_limits<float>::quiet_NaN(); }

struct ReducedAngle {
  double remainder;   // in [-pi/4, pi/4]
  unsigned quadrant;  // 0 to 3
};

ReducedAngle ReduceAngle(double x) {
  if (std::fabs(x) >= kLargeAngle) {
    x = std::fmod(x, kTwoPi);
  }
  const double n = std::floor(x * kTwoOverPi + 0.5);
  const double r = ((x - n * kHalfPiPart1) - n * kHalfPiPart2) - n * kHalfPiPart3;
  const auto quadrant = static_cast<unsigned>(static_cast<std::int32_t>(n)) & 3u;
  return {r, quadrant};
}

// Taylor series of sine and cosine on [-pi/4, pi/4], truncated far below
// double precision.
double SinOfReduced(double r) {
  const double r2 = r * r;
  double p = -0x1.2f49b46814157p-57;
  p = p * r2 + 0x1.952c77030ad4ap-49;
  p = p * r2 - 0x1.ae7f3e733b81fp-41;
  p = p * r2 + 0x1.6124613a86d09p-33;
  p = p * r2 - 0x1.ae64567f544e4p-26;
  p = p * r2 + 0x1.71de3a556c734p-19;
  p = p * r2 - 0x1.a01a01a01a01ap-13;
  p = p * r2 + 0x1.1111111111111p-7;
  p = p * r2 - 0x1.5555555555555p-3;
  return r + r * r2 * p;
}

double CosOfReduced(double r) {
  const double r2 = r * r;
  double p = 0x1.e542ba4020225p-62;
  p = p * r2 - 0x1.6827863b97d97p-53;
  p = p * r2 + 0x1.ae7f3e733b81fp-45;
  p = p * r2 - 0x1.93974a8c07c9dp-37;
  p = p * r2 + 0x1.1eed8eff8d898p-29;
  p = p * r2 - 0x1.27e4fb7789f5cp-22;
  p = p * r2 + 0x1.a01a01a01a01ap-16;
  p = p * r2 - 0x1.6c16c16c16c17p-10;
  p = p * r2 + 0x1.5555555555555p-5;
  p = p * r2 - 0.5;
  return 1.0 + r2 * p;
}

struct SineAndCosine {
  double sine;
  double cosine;
};

SineAndCosine SineAndCosineOf(float angle) {
  const ReducedAngle reduced = ReduceAngle(angle);
  const double s = SinOfReduced(reduced.remainder);
  const double c = CosOfReduced(reduced.remainder);
  switch (reduced.quadrant) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

// Natural logarithm of a positive finite double, by 2 atanh((m-1)/(m+1))
// on the mantissa m in [sqrt(1/2), sqrt(2)).
double LogOfPositive(double x) {
  int exponent = 0;
  double m = std::frexp(x, &exponent);
  if (m < 0x1.6a09e667f3bcdp-1) {
    m *= 2.0;
    exponent -= 1;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  double p = 1.0 / 23.0;
  for (int k = 21; k >= 1; k -= 2) {
    p = p * s2 + 1.0 / k;
  }
  const double e = exponent;
  return e * kLn2High + (e * kLn2Low + 2.0 * s * p);
}

// e^t for t within the range whose result is a finite, non-zero float.
double ExpOfModerate(double t) {
  const double k = std::floor(t * kInverseLn2 + 0.5);
  const double r = (t - k * kLn2High) - k * kLn2Low;
  double p = 0x1.952c77030ad4ap-49;  // 1/17!
  p = p * r + 0x1.ae7f3e733b81fp-45;
  p = p * r + 0x1.ae7f3e733b81fp-41;
  p = p * r + 0x1.93974a8c07c9dp-37;
  p = p * r + 0x1.6124613a86d09p-33;
  p = p * r + 0x1.1eed8eff8d898p-29;
  p = p * r + 0x1.ae64567f544e4p-26;
  p = p * r + 0x1.27e4fb7789f5cp-22;
  p = p * r + 0x1.71de3a556c734p-19;
  p = p * r + 0x1.a01a01a01a01ap-16;
  p = p * r + 0x1.a01a01a01a01ap-13;
  p = p * r + 0x1.6c16c16c16c17p-10;
  p = p * r + 0x1.1111111111111p-7;
  p = p * r + 0x1.5555555555555p-5;
  p = p * r + 0x1.5555555555555p-3;
  p = p * r + 0.5;
  p = p * r + 1.0;
  p = p * r + 1.0;
  return std::ldexp(p, static_cast<int>(k));
}

bool IsOddInteger(float y) {
  // Every float of magnitude 2^24 or more is even.
  return std::fabs(y) < 16777216.0f && std::floor(y) == y &&
         (static_cast<std::int32_t>(y) & 1) != 0;
}

// Arc sine of x in [-0.5, 0.5] by its power series (each term is at most a
// quarter of the one before, so 30 terms reach far below double precision).
double AsinOfSmall(double x) {
  const double x2 = x * x;
  double term = x;
  double sum = x;
  for (int n = 1; n < 30; ++n) {
    term *= x2 * (2.0 * n - 1.0) / (2.0 * n);
    sum += term / (2.0 * n + 1.0);
  }
  return sum;
}

}  // namespace

float Sin(float angle) {
  if (angle == 0.0f || !std::isfinite(angle)) {
    return angle == 0.0f ? angle : QuietNaN();
  }
  return static_cast<float>(SineAndCosineOf(angle).sine);
}

float Cos(float angle) {
  if (!std::isfinite(angle)) {
    return QuietNaN();
  }
  return static_cast<float>(SineAndCosineOf(angle).cosine);
}

float Tan(float angle) {
  if (angle == 0.0f || !std::isfinite(angle)) {
    return angle == 0.0f ? angle : QuietNaN();
  }
  const SineAndCosine sc = SineAndCosineOf(angle);
  return static_cast<float>(sc.sine / sc.cosine);
}

// One reduction for both results; the same values as Sin and Cos.
void SinCos(float angle, float& sine, float& cosine) {
  if (!std::isfinite(angle)) {
    sine = cosine = QuietNaN();
    return;
  }
  const SineAndCosine sc = SineAndCosineOf(angle);
  sine = angle == 0.0f ? angle : static_cast<float>(sc.sine);
  cosine = static_cast<float>(sc.cosine);
}

float Pow(float x, float y) {
  if (y == 0.0f || x == 1.0f) {
    return 1.0f;
  }
  if (std::isnan(x) || std::isnan(y)) {
    return QuietNaN();
  }
  const float inf = std::numeric_limits<float>::infinity();
  if (x < 0.0f) {
    if (std::floor(y) != y) {
      return QuietNaN();
    }
    const float magnitude = Pow(-x, y);
    return IsOddInteger(y) ? -magnitude : magnitude;
  }
  if (std::isinf(y)) {
    if (x == 1.0f) {
      return 1.0f;
    }
    return (x > 1.0f) == (y > 0.0f) ? inf : 0.0f;
  }
  if (x == 0.0f) {
    return y > 0.0f ? 0.0f : inf;
  }
  if (std::isinf(x)) {
    return y > 0.0f ? inf : 0.0f;
  }
  const double t = static_cast<double>(y) * LogOfPositive(x);
  if (t > 89.0) {
    return inf;
  }
  if (t < -104.0) {
    return 0.0f;
  }
  return static_cast<float>(ExpOfModerate(t));
}

float AcosF(float x) {
  if (!(x >= -1.0f && x <= 1.0f)) {
    return QuietNaN();
  }
  const double d = x;
  if (std::fabs(d) <= 0.5) {
    return static_cast<float>(kHalfPi - AsinOfSmall(d));
  }
  if (d > 0.0) {
    return static_cast<float>(2.0 * AsinOfSmall(std::sqrt((1.0 - d) * 0.5)));
  }
  return static_cast<float>(kPi - 2.0 * AsinOfSmall(std::sqrt((1.0 + d) * 0.5)));
}

}  // namespace lm3
