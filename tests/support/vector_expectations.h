#ifndef LUMORA_TESTS_SUPPORT_VECTOR_EXPECTATIONS_H
#define LUMORA_TESTS_SUPPORT_VECTOR_EXPECTATIONS_H

#include <gtest/gtest.h>

#include "core/vector.h"

namespace lm3::test {

// Every component equal as a float (so -0 matches 0 and NaN matches
// nothing).
inline void ExpectVector(const Vector3& v, float x, float y, float z, float w) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
  EXPECT_EQ(v.w, w);
}
inline void ExpectVector(const Vector4& v, float x, float y, float z, float w) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
  EXPECT_EQ(v.w, w);
}

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_VECTOR_EXPECTATIONS_H
