/*
 * Checks the scalar and matrix curve evaluators against values worked out by hand. A small builder
 * gathers keys in a vector, then lays a chunk header and the keys out in one byte buffer, and the
 * resulting chunk goes straight to EvaluateScalarCurve or EvaluateMatrixTrack. The builder owns
 * that buffer, so it has to outlive the use of the chunk. The simple scalar cases run from a
 * table, while Bezier and Hermite shapes and matrix tracks have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "render/model_curves.h"

namespace lm3::model {
namespace {

// A prepared chunk with its keys behind it, as the curve area holds it.
class Curve {
 public:
  // Starts from a zeroed key and sets just the first value, so the handles stay 0 until Handles is
  // called.
  Curve& Key(std::uint32_t interpolation, float time, float value) {
    CurveKey key{};
    key.interpolation = interpolation;
    key.time = time;
    key.values[0] = value;
    keys_.push_back(key);
    return *this;
  }
  // Changes the key added last, so it must follow a Key or MatrixKey call; an empty vector has no
  // last element to write to.
  Curve& Handles(float inTime, float inValue, float outTime, float outValue) {
    keys_.back().inTime = inTime;
    keys_.back().inValue = inValue;
    keys_.back().outTime = outTime;
    keys_.back().outValue = outValue;
    return *this;
  }
  Curve& MatrixKey(std::uint32_t interpolation, float time, float base) {
    Key(interpolation, time, 0.0f);
    // Adding the index gives the sixteen elements different values, so a result that swaps or
    // repeats elements shows.
    for (int i = 0; i < 16; ++i) keys_.back().values[i] = base + static_cast<float>(i);
    return *this;
  }
  // A stored count other than the number of keys held.
  Curve& Count(std::int32_t count) {
    count_ = count;
    return *this;
  }

  // Rebuilds the buffer on each call, which ends the life of a reference returned earlier. A
  // temporary Curve can still be used inside one expression, since it lives until the expression
  // ends.
  const CurveChunk& Chunk() {
    bytes_.assign(sizeof(CurveChunk) + sizeof(CurveKey) * keys_.size(), 0);
    CurveChunk* chunk = reinterpret_cast<CurveChunk*>(bytes_.data());
    // A count set by Count replaces only this field; the byte length below still measures the keys
    // really held, so the two can disagree.
    chunk->keyCount = count_.value_or(static_cast<std::int32_t>(keys_.size()));
    chunk->byteLength = static_cast<std::uint32_t>(sizeof(CurveKey) * keys_.size());
    CurveKey* keys = reinterpret_cast<CurveKey*>(chunk + 1);
    for (std::size_t i = 0; i < keys_.size(); ++i) keys[i] = keys_[i];
    // The key address is stored as a 32-bit number, which holds a whole pointer in a 32-bit
    // process.
    chunk->keys = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(keys));
    return *chunk;
  }

 private:
  std::vector<CurveKey> keys_;
  std::optional<std::int32_t> count_;
  std::vector<std::uint8_t> bytes_;
};

// The interpolation numbers are 0 for step, 1 for linear, 2 for Bezier and 3 for Hermite. In the
// second segment case t = 2 lies halfway from time 1 to time 3, so 10 and 30 give 20. With keys at
// 0, 1 and 1, t = 1 still ends the first segment on 4; with just the two keys at 1 the later one
// gives 8.
TEST(ModelCurveTest, ScalarCurveValues) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Curve curve;
    float t;
    float expected;
  };
  Case cases[] = {
      {"linear halfway", Curve().Key(1, 0, 0).Key(1, 1, 10), 0.5f, 5.0f},
      {"before the first key", Curve().Key(1, 0, 0).Key(1, 1, 10), -1.0f, 0.0f},
      {"after the last key", Curve().Key(1, 0, 0).Key(1, 1, 10), 2.0f, 10.0f},
      {"on an inner key", Curve().Key(1, 0, 0).Key(1, 1, 10).Key(1, 3, 30), 1.0f, 10.0f},
      {"second segment", Curve().Key(1, 0, 0).Key(1, 1, 10).Key(1, 3, 30), 2.0f, 20.0f},
      {"step just before", Curve().Key(0, 0, 1).Key(0, 1, 2), 0.999f, 1.0f},
      {"step on the key", Curve().Key(0, 0, 1).Key(0, 1, 2), 1.0f, 2.0f},
      {"the left key decides", Curve().Key(0, 0, 1).Key(1, 1, 2).Key(1, 2, 4), 0.5f, 1.0f},
      {"one key", Curve().Key(1, 5, 7), -100.0f, 7.0f},
      {"no keys", Curve(), 0.5f, 0.0f},
      {"a negative count", Curve().Key(1, 0, 3).Count(-3), 0.5f, 0.0f},
      {"unknown interpolation", Curve().Key(9, 0, 3).Key(1, 1, 5), 0.5f, 0.0f},
      // Equal times: the later key holds from there on, not 0 / 0.
      {"equal times, linear", Curve().Key(1, 0, 0).Key(1, 1, 4).Key(1, 1, 8), 1.0f, 4.0f},
      {"equal times, linear at the end", Curve().Key(1, 1, 4).Key(1, 1, 8), 1.0f, 8.0f},
      {"equal times, Bezier", Curve().Key(2, 1, 4).Handles(0, 0, 2, 9).Key(2, 1, 8), 1.0f, 8.0f},
      {"equal times, Hermite", Curve().Key(3, 1, 4).Key(3, 1, 8), 1.0f, 8.0f},
  };
  // The reference is not const because Chunk writes into the case's own curve.
  for (Case& c : cases) {
    EXPECT_EQ(EvaluateScalarCurve(c.curve.Chunk(), c.t), c.expected) << c.what;
  }
  // A NaN time is neither before nor after any key; the segment search
  // stops at the last key instead of reading past it.
  Curve nanTimes;
  nanTimes.Key(1, nan, 1).Key(1, nan, 2);
  EXPECT_TRUE(std::isnan(EvaluateScalarCurve(nanTimes.Chunk(), 0.5f)));
  // A NaN sample time over ordinary keys gives NaN too, rather than the value of an end key.
  Curve plain;
  plain.Key(1, 0, 0).Key(1, 1, 10);
  EXPECT_TRUE(std::isnan(EvaluateScalarCurve(plain.Chunk(), nan)));
}

TEST(ModelCurveTest, BezierAndHermiteSegmentsMeetTheirKeysWhateverTheHandles) {
  const float handles[][4] = {
      {0, 0, 0, 0}, {0.9f, -50, 0.1f, 80}, {-3, 7, 5, -7}, {0.5f, 1e3f, 0.5f, -1e3f}};
  for (std::uint32_t interpolation : {2u, 3u}) {
    for (const auto& h : handles) {
      Curve curve;
      // The keys sit at 0.5 and 1.5, so the test also covers a segment that does not start at time
      // 0. Some handle times, such as -3 and 5, lie far outside it.
      curve.Key(interpolation, 0.5f, -2).Handles(h[0], h[1], h[2], h[3]);
      curve.Key(interpolation, 1.5f, 6).Handles(h[0], h[1], h[2], h[3]);
      const CurveChunk& chunk = curve.Chunk();
      EXPECT_EQ(EvaluateScalarCurve(chunk, 0.5f), -2.0f) << interpolation << " " << h[1];
      EXPECT_EQ(EvaluateScalarCurve(chunk, 1.5f), 6.0f) << interpolation << " " << h[1];
    }
  }
}

TEST(ModelCurveTest, BezierAndHermiteShapeTheInside) {
  // Handles on the straight line make the Bezier segment linear.
  Curve straight;
  // The control points are (0, 0), (1/3, 10/3), (2/3, 20/3) and (1, 10), evenly spaced in time and
  // value, so a quarter of the time gives a quarter of 10.
  straight.Key(2, 0, 0)
      .Handles(0, 0, 1.0f / 3, 10.0f / 3)
      .Key(2, 1, 10)
      .Handles(2.0f / 3, 20.0f / 3, 0, 0);
  EXPECT_NEAR(EvaluateScalarCurve(straight.Chunk(), 0.25f), 2.5f, 1e-5f);
  // Hermite with zero tangents eases twice: the time of the segment and
  // then the value, each by 3s^2 - 2s^3.
  Curve eased;
  eased.Key(3, 0, 0).Key(3, 1, 10);
  const auto ease = [](float s) { return 3 * s * s - 2 * s * s * s; };
  // ease(0.25) is 0.1875 - 0.03125 = 0.15625, and easing that again gives about 0.0656, so the
  // expected value is about 0.656.
  EXPECT_NEAR(EvaluateScalarCurve(eased.Chunk(), 0.25f), 10.0f * ease(ease(0.25f)), 1e-5f);
  // Time tangents of 1 keep time linear; value tangents 4 and -4 between
  // two zeros give 0.125 x 4 + 0.125 x 4 in the middle.
  Curve rising;
  // The second tangent is negative because its Hermite weight at the middle is -0.125, which makes
  // its share +0.5.
  rising.Key(3, 0, 0).Handles(0, 0, 1, 4).Key(3, 1, 0).Handles(1, -4, 0, 0);
  EXPECT_NEAR(EvaluateScalarCurve(rising.Chunk(), 0.5f), 4 * 0.125f + 4 * 0.125f, 1e-5f);
}

TEST(ModelCurveTest, MatrixTrackValues) {
  Matrix44 out;
  Curve linear;
  linear.MatrixKey(1, 0, 0).MatrixKey(1, 2, 100);
  // Time 0.5 is a quarter of the way from 0 to 2, so each element moves by 25.
  EvaluateMatrixTrack(linear.Chunk(), 0.5f, out);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], 25.0f + i) << i;

  // Bezier and Hermite keys blend matrices linearly.
  for (std::uint32_t interpolation : {2u, 3u}) {
    Curve curve;
    // The handle values of 50 must have no effect: element 7 goes halfway from 7 to 17, which is
    // 12.
    curve.MatrixKey(interpolation, 0, 0).Handles(0, 50, 1, 50).MatrixKey(1, 1, 10);
    EvaluateMatrixTrack(curve.Chunk(), 0.5f, out);
    EXPECT_EQ(out.m[7], 12.0f) << interpolation;
  }

  Curve step;
  step.MatrixKey(0, 0, 0).MatrixKey(0, 1, 50);
  EvaluateMatrixTrack(step.Chunk(), 0.999f, out);
  EXPECT_EQ(out.m[15], 15.0f);
  EvaluateMatrixTrack(step.Chunk(), 1.0f, out);
  EXPECT_EQ(out.m[15], 65.0f);
  EvaluateMatrixTrack(step.Chunk(), -1.0f, out);
  EXPECT_EQ(out.m[1], 1.0f);
  EvaluateMatrixTrack(step.Chunk(), 9.0f, out);
  EXPECT_EQ(out.m[1], 51.0f);

  Curve equal;
  equal.MatrixKey(1, 1, 0).MatrixKey(1, 1, 20);
  EvaluateMatrixTrack(equal.Chunk(), 1.0f, out);
  EXPECT_EQ(out.m[0], 20.0f);

  // Where a scalar curve falls back to 0, for an unknown interpolation or no keys, a matrix track
  // falls back to the identity.
  const Matrix44 identity = [] {
    Matrix44 m;
    return SetIdentityMatrix44(m);
  }();
  Curve unknown;
  unknown.MatrixKey(5, 0, 3).MatrixKey(1, 1, 9);
  EvaluateMatrixTrack(unknown.Chunk(), 0.5f, out);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], identity.m[i]) << i;
  EvaluateMatrixTrack(Curve().Chunk(), 0.5f, out);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], identity.m[i]) << i;
}

}  // namespace
}  // namespace lm3::model
