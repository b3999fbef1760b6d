// What facing primitives turn to: the point of each FacingType, and the
// frame that turns +z toward it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "render/facing_frame.h"
#include "render/fill_context.h"

namespace lm3 {
namespace {

TEST(FacingFrame, TheFacingTypeChoosesTheCameraTheUserPointOrKeepsTheInstance) {
  struct PointCase {
    std::string name;
    std::uint32_t facingType;
    Vector3 expected;
  };
  const Vector3 camera(1.0f, 2.0f, 3.0f);
  const Vector3 user(4.0f, 5.0f, 6.0f);
  const Vector3 instance(7.0f, 8.0f, 9.0f);
  const std::vector<PointCase> cases = {
      {"Camera", FacingTypeConst_Camera, camera},
      {"User", FacingTypeConst_User, user},
      {"Root", FacingTypeConst_Root, instance},
      {"Unknown", 3, instance},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawInfo info;
    SetMatrixTranslation(info.InverseViewMatrix, camera.x, camera.y, camera.z);
    info.UserVector = Vector4(user.x, user.y, user.z, 1.0f);
    FillContext context;
    context.FacingPoint = instance;
    SetFacingPointOfType(context, info, static_cast<FacingTypeConst>(c.facingType));
    EXPECT_EQ(context.FacingPoint.x, c.expected.x);
    EXPECT_EQ(context.FacingPoint.y, c.expected.y);
    EXPECT_EQ(context.FacingPoint.z, c.expected.z);
  }
}

// Rows x, y, z: z from the target to the facing point, y as near to up as
// that allows; the identity when the look-at has no direction.
TEST(FacingFrame, TheFrameTurnsZTowardTheFacingPoint) {
  struct FrameCase {
    std::string name;
    Vector3 facingPoint;
    Vector3 rows[3];
  };
  const std::vector<FrameCase> cases = {
      {"AlongX", {6, 2, 3}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
      {"AlongZ", {1, 2, 8}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"OnTheTarget", {1, 2, 3}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"StraightAbove", {1, 7, 3}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix44 frame;
    MakeFacingFrame(frame, c.facingPoint, Vector3(1.0f, 2.0f, 3.0f));
    for (int r = 0; r < 3; ++r) {
      EXPECT_NEAR(frame(r, 0), c.rows[r].x, 1e-6f) << "row " << r;
      EXPECT_NEAR(frame(r, 1), c.rows[r].y, 1e-6f) << "row " << r;
      EXPECT_NEAR(frame(r, 2), c.rows[r].z, 1e-6f) << "row " << r;
    }
  }
}

}  // namespace
}  // namespace lm3
