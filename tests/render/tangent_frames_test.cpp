// The tangent frame of normal-mapped quads, as written into their six
// 60-byte vertices.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/quad_record.h"
#include "render/tangent_frames.h"
#include "render/vertex_layout.h"
#include "sim/primitive_records.h"

namespace lm3 {
namespace {

using Quad = prim::quad::Primitive;

void ExpectVector(const float* v, float x, float y, float z) {
  EXPECT_EQ(v[0], x);
  EXPECT_EQ(v[1], y);
  EXPECT_EQ(v[2], z);
}

// A camera whose right, up and back axes are rows 0 to 2 of its world
// matrix, and which stands away from the origin.
Matrix44 CameraMatrix() {
  Matrix44 m;
  SetMatrix44Elements(m, 0.0f, 0.0f, -1.0f, 0.0f,  // right
                      0.0f, 1.0f, 0.0f, 0.0f,       // up
                      1.0f, 0.0f, 0.0f, 0.0f,       // back
                      7.0f, 8.0f, 9.0f, 1.0f);
  return m;
}

// A billboard that is not turned shows the camera's frame: tangent down
// the screen, binormal along it, normal toward the camera; every vertex of
// the quad carries it, and nothing else of the vertices is written.
TEST(BillboardTangentFrame, IsTheCamerasFrameInEveryVertex) {
  DrawInfo info(CameraMatrix(), Matrix44{}, Matrix44{});
  Quad quad{};
  std::vector<std::uint8_t> vertices(kQuadVertexCount * kNormalMappedVertexStride, 0xCD);
  Matrix44 parent;
  SetIdentityMatrix44(parent);
  WriteBillboardTangentFrame<Quad, res::Quad>(vertices.data() + kVertexTangentFrameOffset, quad,
                                               info, nullptr, parent, kNormalMappedVertexStride);
  for (std::int32_t vertex = 0; vertex < kQuadVertexCount; ++vertex) {
    SCOPED_TRACE(vertex);
    const std::uint8_t* at = vertices.data() + vertex * kNormalMappedVertexStride;
    float frame[9];
    std::memcpy(frame, at + kVertexTangentFrameOffset, sizeof(frame));
    ExpectVector(frame, -0.0f, -1.0f, -0.0f);  // minus up
    ExpectVector(frame + 3, 0.0f, 0.0f, -1.0f);  // right
    ExpectVector(frame + 6, -1.0f, -0.0f, -0.0f);  // minus back
    for (std::int32_t byte = 0; byte < kVertexTangentFrameOffset; ++byte) {
      EXPECT_EQ(at[byte], 0xCD);
    }
  }
}

// A quarter turn about the view axis turns the tangent against the
// camera's right axis and the binormal down its up axis.
TEST(BillboardTangentFrame, TurnsWithTheQuadsRotation) {
  const TangentFrame frame = ComputeBillboardTangentFrame(1.5707964f, CameraMatrix());
  EXPECT_NEAR(frame.Tangent.x, 0.0f, 1e-6f);
  EXPECT_NEAR(frame.Tangent.z, 1.0f, 1e-6f);
  EXPECT_NEAR(frame.Binormal.y, -1.0f, 1e-6f);
  EXPECT_EQ(frame.Normal.x, -1.0f);
}

// The other Quad types: the quad's own rotation, then the 3x3 of its
// parent (its translation plays no part).
TEST(QuadTangentFrame, IsTheRotationTimesTheParentsBlock) {
  Matrix44 parent;
  SetMatrix44Elements(parent, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 4.0f, 0.0f,
                      10.0f, 20.0f, 30.0f, 1.0f);
  const TangentFrame still = ComputeQuadTangentFrame(Vector3(0.0f, 0.0f, 0.0f), parent);
  ExpectVector(&still.Tangent.x, 2.0f, 0.0f, 0.0f);
  ExpectVector(&still.Binormal.x, 0.0f, 3.0f, 0.0f);
  ExpectVector(&still.Normal.x, 0.0f, 0.0f, 4.0f);

  // A quarter turn about X, before the parent's scale: binormal along +z,
  // normal along -y.
  const TangentFrame turned = ComputeQuadTangentFrame(Vector3(1.5707964f, 0.0f, 0.0f), parent);
  EXPECT_EQ(turned.Tangent.x, 2.0f);
  EXPECT_NEAR(turned.Binormal.y, 0.0f, 1e-6f);
  EXPECT_NEAR(turned.Binormal.z, 4.0f, 1e-6f);
  EXPECT_NEAR(turned.Normal.y, -3.0f, 1e-6f);
  EXPECT_NEAR(turned.Normal.z, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace lm3
