#include "render/model_curves.h"

#include <cstdint>

namespace lm3::model {
namespace {

// What a curve gives at t before any blending: the values of one key, or
// the segment from left to right at fraction s for a linear, Bezier or
// Hermite left key, or neither (no keys, an unknown interpolation).
struct CurveSample {
  const float* values = nullptr;
  const CurveKey* left = nullptr;
  const CurveKey* right = nullptr;
  float s = 0.0f;
};

// The segment holding t, for t inside [first time, last time]: the index of
// its right key, the first from 1 on whose time is at least t. Keys with
// unsorted or NaN times can leave no such key; the last one is taken then.
std::int32_t FindRightKey(const CurveKey* keys, std::int32_t count, float t) {
  for (std::int32_t i = 1; i < count; ++i) {
    if (keys[i].time >= t) return i;
  }
  return count - 1;
}

CurveSample SampleCurve(const CurveChunk& chunk, float t) {
  CurveSample sample;
  const std::int32_t count = chunk.keyCount;
  if (count <= 0) return sample;
  const CurveKey* keys = reinterpret_cast<const CurveKey*>(static_cast<std::uintptr_t>(chunk.keys));
  if (count == 1 || t < keys[0].time) {
    sample.values = keys[0].values;
    return sample;
  }
  if (t > keys[count - 1].time) {
    sample.values = keys[count - 1].values;
    return sample;
  }
  const std::int32_t rightIndex = FindRightKey(keys, count, t);
  const CurveKey& left = keys[rightIndex - 1];
  const CurveKey& right = keys[rightIndex];
  switch (left.interpolation) {
    case CurveInterpolation_Step:
      sample.values = t >= right.time ? right.values : left.values;
      return sample;
    case CurveInterpolation_Linear:
    case CurveInterpolation_Bezier:
    case CurveInterpolation_Hermite: break;
    default: return sample;
  }
  const float span = right.time - left.time;
  // Two keys at one time: the later one holds from that time on.
  if (span == 0.0f) {
    sample.values = right.values;
    return sample;
  }
  sample.left = &left;
  sample.right = &right;
  sample.s = (t - left.time) / span;
  return sample;
}

float Hermite(float p0, float m0, float p1, float m1, float s) {
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * p0 + (s3 - 2.0f * s2 + s) * m0 +
         (3.0f * s2 - 2.0f * s3) * p1 + (s3 - s2) * m1;
}

float Bezier(float p0, float c0, float c1, float p1, float s) {
  const float r = 1.0f - s;
  return p0 * r * r * r + 3.0f * c0 * s * r * r + 3.0f * c1 * s * s * r + p1 * s * s * s;
}

}  // namespace

float EvaluateScalarCurve(const CurveChunk& chunk, float t) {
  const CurveSample sample = SampleCurve(chunk, t);
  if (sample.values != nullptr) return sample.values[0];
  if (sample.left == nullptr) return 0.0f;
  const CurveKey& left = *sample.left;
  const CurveKey& right = *sample.right;
  const float span = right.time - left.time;
  switch (left.interpolation) {
    case CurveInterpolation_Linear:
      return left.values[0] + (right.values[0] - left.values[0]) * sample.s;
    case CurveInterpolation_Bezier: {
      // The handles shape time too: the curve's time at s gives the
      // fraction u at which the value curve is read.
      const float x = Bezier(left.time, left.outTime, right.inTime, right.time, sample.s);
      const float u = (x - left.time) / span;
      return Bezier(left.values[0], left.outValue, right.inValue, right.values[0], u);
    }
    default: {
      const float x = Hermite(left.time, left.outTime, right.time, right.inTime, sample.s);
      const float u = (x - left.time) / span;
      return Hermite(left.values[0], left.outValue, right.values[0], right.inValue, u);
    }
  }
}

void EvaluateMatrixTrack(const CurveChunk& chunk, float t, Matrix44& out) {
  const CurveSample sample = SampleCurve(chunk, t);
  if (sample.values != nullptr) {
    Matrix44FromArray(out, sample.values);
  } else if (sample.left == nullptr) {
    SetIdentityMatrix44(out);
  } else {
    for (int i = 0; i < 16; ++i) {
      out.m[i] =
          sample.left->values[i] + (sample.right->values[i] - sample.left->values[i]) * sample.s;
    }
  }
}

}  // namespace lm3::model
