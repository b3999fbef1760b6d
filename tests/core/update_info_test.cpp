/*
 * Checks the 16.16 fixed-point conversions and the UpdateInfo class by comparing exact results.
 * The conversion cases pin down truncation, saturation and wrapping, and the frame delta tests
 * then expect the same truncation in the fixed copy that is kept beside the float. The tests share
 * no objects, so they can run in any order.
 */
#include "core/update_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/fixed_point.h"

namespace lm3 {
namespace {

TEST(FixedPointTest, FloatToFixed16TruncatesTowardZeroAndSaturates) {
  struct Case {
    float value;
    std::int32_t expected;
  };
  const Case cases[] = {
      {1.0f, 65536},
      {0.5f, 32768},
      {-0.5f, -32768},
      {1.00001f, 65536},  // 65536.66 truncates
      {-1.00001f, -65536},
      {0.0f, 0},
      {1.0f / 65536.0f, 1},
      {0.99999f / 65536.0f, 0},
      {32767.0f, 32767 * 65536},
      {32768.0f, INT32_MAX},  // one past the range
      {-32768.0f, INT32_MIN},
      {1e30f, INT32_MAX},
      {-1e30f, INT32_MIN},
      {std::numeric_limits<float>::infinity(), INT32_MAX},
      {-std::numeric_limits<float>::infinity(), INT32_MIN},
      {std::nanf(""), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToFixed16(c.value), c.expected) << c.value;
  }
}

TEST(FixedPointTest, ConversionsToAndFromFrames) {
  EXPECT_EQ(Fixed16ToFloat(98304), 1.5f);
  EXPECT_EQ(Fixed16ToFloat(-32768), -0.5f);
  EXPECT_EQ(Fixed16ToFloat(1), 1.0f / 65536.0f);
  // Nearest float, not a truncated one: 2^31 - 1 rounds up to 32768.
  EXPECT_EQ(Fixed16ToFloat(INT32_MAX), 32768.0f);
  EXPECT_EQ(IntToFixed16(3), 3 * 65536);
  EXPECT_EQ(IntToFixed16(-1), -65536);
  // 0x8000 * 65536 is 2^31, one more than INT32_MAX. The integer conversion wraps to INT32_MIN
  // here, while the float one saturates 32768.0f to INT32_MAX.
  EXPECT_EQ(IntToFixed16(0x8000), INT32_MIN);  // wraps as the 32-bit shift does
}

TEST(UpdateInfoTest, DefaultsToOneFrameAtFullRate) {
  const UpdateInfo info;
  EXPECT_EQ(info.GetFrameDelta(), 1.0f);
  EXPECT_EQ(info.GetFrameDeltaFixed(), 65536);
  EXPECT_EQ(info.GetGenerationRate(), 1.0f);
}

TEST(UpdateInfoTest, FrameDeltaKeepsFloatAndFixedTogether) {
  UpdateInfo info;
  info.SetFrameDelta(0.25f);
  EXPECT_EQ(info.GetFrameDelta(), 0.25f);
  EXPECT_EQ(info.GetFrameDeltaFixed(), 16384);
  // 2.00001f * 65536 is about 131072.66, which truncates to 131072. The float getter must still
  // return the exact input, so the float cannot be rebuilt from the fixed value.
  info.SetFrameDelta(2.00001f);
  EXPECT_EQ(info.GetFrameDelta(), 2.00001f);
  EXPECT_EQ(info.GetFrameDeltaFixed(), 131072);
  info.SetFrameDelta(-1.0f);
  EXPECT_EQ(info.GetFrameDeltaFixed(), -65536);
}

TEST(UpdateInfoTest, GenerationRateIsNeverNegative) {
  struct Case {
    float rate;
    float stored;
  };
  // NaN must end up as 0, although ordered comparisons with it are false, so a bare `rate < 0`
  // check would let it through.
  const Case cases[] = {
      {-2.0f, 0.0f}, {0.0f, 0.0f}, {2.5f, 2.5f}, {1e-30f, 1e-30f}, {std::nanf(""), 0.0f},
  };
  for (const Case& c : cases) {
    UpdateInfo info;
    info.SetGenerationRate(c.rate);
    EXPECT_EQ(info.GetGenerationRate(), c.stored) << c.rate;
    EXPECT_EQ(info.GetFrameDeltaFixed(), 65536) << "the rate leaves the delta alone";
  }
}

}  // namespace
}  // namespace lm3
