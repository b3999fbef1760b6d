#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

// The runtime relies on a 32-bit build with strict SSE single-precision
// arithmetic; these fail loudly if a build ever drifts from that.
TEST(BuildTest, AddressesAre32Bit) {
  EXPECT_EQ(sizeof(void*), 4u);
  EXPECT_EQ(sizeof(std::uintptr_t), 4u);
}

TEST(BuildTest, FloatArithmeticIsSinglePrecision) {
  EXPECT_EQ(FLT_EVAL_METHOD, 0);
  volatile float a = 16777216.0f;
  volatile float b = 1.0f;
  EXPECT_EQ(a + b, 16777216.0f);
}
