/*
 * Checks that the layout steps and copies by its 24-byte vertex size, using a buffer of five
 * vertices.
 */
#include "core/stripe_vertex_layout.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace lm3 {
namespace {

TEST(StripeVertexLayoutTest, MovesByWholeVertices) {
  const StripeVertexLayout layout{24};
  unsigned char vertices[5 * 24];
  for (int i = 0; i < 5 * 24; ++i) {
    // Values run from 0 to 119, so each byte identifies its own position.
    vertices[i] = static_cast<unsigned char>(i);
  }
  // Three vertices back from vertex 4 is vertex 1.
  EXPECT_EQ(layout.RewindStripeVertices(vertices + 4 * 24, 3), vertices + 24);
  EXPECT_EQ(layout.RewindStripeVertices(vertices + 24, 0), vertices + 24);

  layout.CopyStripeVertex(vertices + 3 * 24, vertices + 24);
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(vertices[3 * 24 + i], 24 + i);
  }
  EXPECT_EQ(vertices[4 * 24], 4 * 24) << "only one vertex is copied";
  EXPECT_EQ(vertices[3 * 24 - 1], 3 * 24 - 1);
}

}  // namespace
}  // namespace lm3
