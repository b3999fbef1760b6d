// Costs of the build-independent float functions against the C library's,
// and of the per-primitive math they feed: rotation matrices and keyframe
// curve evaluation.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/curve.h"
#include "core/elementary_functions.h"
#include "core/matrix.h"

namespace lm3 {
namespace {

// Yields 1024 angles in steps of 0.0123, from -6.0 up to about 6.58 (1023 * 0.0123 - 6.0), so both
// signs and roughly two full turns are covered.
std::vector<float> Angles() {
  std::vector<float> angles;
  for (int i = 0; i < 1024; ++i) {
    angles.push_back(static_cast<float>(i) * 0.0123f - 6.0f);
  }
  return angles;
}

void BM_SinCos(benchmark::State& state) {
  const std::vector<float> angles = Angles();
  for (auto _ : state) {
    for (const float a : angles) {
      float s, c;
      SinCos(a, s, c);
      benchmark::DoNotOptimize(s);
      benchmark::DoNotOptimize(c);
    }
  }
  // One item is a sine and cosine pair, as in BM_LibrarySinCos, so the two rates compare directly.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(BM_SinCos);

void BM_LibrarySinCos(benchmark::State& state) {
  const std::vector<float> angles = Angles();
  for (auto _ : state) {
    for (const float a : angles) {
      benchmark::DoNotOptimize(std::sin(a));
      benchmark::DoNotOptimize(std::cos(a));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(BM_LibrarySinCos);

void BM_RotateMatrixXYZ(benchmark::State& state) {
  const std::vector<float> angles = Angles();
  for (auto _ : state) {
    // The bound drops an incomplete last triple: 1024 angles give 341 matrices, matching the size
    // / 3 counted below, and the last angle goes unused.
    for (std::size_t i = 0; i + 2 < angles.size(); i += 3) {
      Matrix44 m;
      SetIdentityMatrix44(m);
      RotateMatrixXYZ(m, angles[i], angles[i + 1], angles[i + 2]);
      benchmark::DoNotOptimize(m);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size() / 3));
}
BENCHMARK(BM_RotateMatrixXYZ);

// A randomised colour-like curve of eight keys, evaluated across a life.
void BM_EvaluateVectorCurve(benchmark::State& state) {
  std::vector<VectorKey> keys;
  for (int i = 0; i < 8; ++i) {
    const float v = static_cast<float>(i);
    // The spline y and Bezier z keep these keys off the all-linear path, so each segment is
    // interpolated component by component.
    keys.push_back({{KeyframeTypeConst_Linear, 0.0f, 0.0f},
                    {KeyframeTypeConst_Spline, 0.5f, -0.5f},
                    {KeyframeTypeConst_Bezier, 0.25f, 0.75f},
                    Vector4(v, v * 0.5f, 1.0f - v, 1.0f),
                    v / 7.0f});
  }
  // A non-zero range makes every evaluation seed and step the generators of the keys it uses; the
  // curve code does not read w.
  const Vector4 range(0.1f, 0.2f, 0.3f, 0.0f);
  for (auto _ : state) {
    // Times run from 0.00 to 0.99: step 0 takes the first key alone, the rest blend two keys, as t
    // = 0.5 does halfway between keys 3 and 4.
    for (int step = 0; step < 100; ++step) {
      Vector4 out;
      EvaluateVectorCurve(keys.data(), static_cast<std::uint32_t>(keys.size()), out,
                          static_cast<float>(step) * 0.01f, 12345u, range);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EvaluateVectorCurve);

}  // namespace
}  // namespace lm3
