// Where the Quad fill puts a quad's six vertices: the orientation of every
// QuadType in both fill sets, the parent's scale, the offset position and
// the variants chosen by DrawFlags, read back from vertex memory.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/matrix.h"
#include "core/quad_record.h"
#include "render/quad_orientation.h"
#include "tests/render/quad_fill_scene.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using test::kCameraPosition;
using test::QuadFillScene;
using test::QuadVertexMemory;

constexpr float kQuarterTurn = 1.57079637f;

// A record and a quad; positions of vertices 0 to 3 as offsets from
// `world` (vertices 4 and 5 repeat 0 and 2).
struct CornerCase {
  std::string name;
  QuadTypeConst type;
  std::uint8_t modeByte = 1;
  std::uint32_t drawFlags = 0;
  std::uint32_t scaleInfluence = ScaleParentNodeInfluenceTypeConst_Off;
  Vector3 offsetPosition{0.0f, 0.0f, 0.0f};
  Vector3 rotation{0.0f, 0.0f, 0.0f};
  Vector3 translate{0.0f, 0.0f, 0.0f};
  Vector3 fieldOffset{0.0f, 0.0f, 0.0f};
  // The parent's 3x3 as 2 x (a quarter turn about z), translated by
  // (1, 2, 3).
  bool turnedParent = false;
  Vector3 parentScale{1.0f, 1.0f, 1.0f};
  Vector3 movement{0.0f, 0.0f, 0.0f};
  // Where the tracking last saw the quad, relative to its world position.
  Vector3 lastFromWorld{0.0f, 0.0f, 0.0f};
  // Relative to the world position; the world position itself when unset.
  bool facesPoint = false;
  Vector3 facingFromWorld{0.0f, 0.0f, 0.0f};
  Vector3 world;
  Vector3 expected[4];
};

Vector3 Plus(const Vector3& a, const Vector3& b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }

// Corner offsets in vertex order (corners 0, 2, 3, 1) for a quad whose own
// x axis becomes `x` and own y axis `y`.
void Axes(CornerCase& c, const Vector3& x, const Vector3& y) {
  const float corner[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
  for (int n = 0; n < 4; ++n) {
    c.expected[n] = Vector3(corner[n][0] * x.x + corner[n][1] * y.x,
                            corner[n][0] * x.y + corner[n][1] * y.y,
                            corner[n][0] * x.z + corner[n][1] * y.z);
  }
}

CornerCase Case(std::string name, QuadTypeConst type) {
  CornerCase c;
  c.name = std::move(name);
  c.type = type;
  return c;
}

std::vector<CornerCase> CornerCases() {
  const Vector3 right = test::kCameraRight;
  const Vector3 up = test::kCameraUp;
  const Vector3 none(0.0f, 0.0f, 0.0f);
  std::vector<CornerCase> cases;

  CornerCase c = Case("BillboardLiesInTheCameraPlane", QuadTypeConst_Billboard);
  c.translate = Vector3(5.0f, 2.0f, -3.0f);
  c.world = c.translate;
  Axes(c, right, up);
  cases.push_back(c);

  c = Case("BillboardTurnedAQuarterAboutTheView", QuadTypeConst_Billboard);
  c.rotation = Vector3(0.0f, 0.0f, kQuarterTurn);
  c.world = none;
  // Corner 1 (1, 1) lands at -right + up.
  Axes(c, up, Vector3(-right.x, -right.y, -right.z));
  cases.push_back(c);

  // Mode 1 without the scale influence: the parent moves the quad, its
  // rotation and scale do not reach the corners.
  c = Case("PolygonMode1KeepsItsOwnOrientation", QuadTypeConst_Polygon);
  c.turnedParent = true;
  c.translate = Vector3(1.0f, 0.0f, 0.0f);
  c.world = Vector3(1.0f, 4.0f, 3.0f);
  Axes(c, Vector3(1, 0, 0), Vector3(0, 1, 0));
  cases.push_back(c);

  // With the influence, mode 1 takes the parent's whole 3x3 after M.
  c.name = "PolygonMode1ScaledTakesTheParentMatrix";
  c.scaleInfluence = ScaleParentNodeInfluenceTypeConst_On;
  Axes(c, Vector3(0, 2, 0), Vector3(-2, 0, 0));
  cases.push_back(c);

  // Mode 0 follows the parent's rotation with unit rows, whatever the
  // influence says.
  c.name = "PolygonMode0FollowsTheParentRotation";
  c.modeByte = 0;
  c.scaleInfluence = ScaleParentNodeInfluenceTypeConst_Off;
  Axes(c, Vector3(0, 1, 0), Vector3(-1, 0, 0));
  cases.push_back(c);

  c = Case("BillboardMode1StretchesAlongTheWorldX", QuadTypeConst_Billboard);
  c.scaleInfluence = ScaleParentNodeInfluenceTypeConst_On;
  c.parentScale = Vector3(2.0f, 1.0f, 1.0f);
  c.world = none;
  Axes(c, Vector3(0, 1, 0), Vector3(-2, 0, 0));
  cases.push_back(c);

  c.name = "BillboardMode0StretchesAlongItsOwnX";
  c.modeByte = 0;
  Axes(c, Vector3(0, 2, 0), Vector3(-1, 0, 0));
  cases.push_back(c);

  // A scale influence above OnGenerateTime counts as Off, one that is
  // negative as a signed number as On.
  c.name = "BillboardUnknownScaleInfluenceIsOff";
  c.scaleInfluence = 3;
  Axes(c, right, up);
  cases.push_back(c);

  c.name = "BillboardNegativeScaleInfluenceIsOn";
  c.scaleInfluence = 0xFFFFFFFFu;
  Axes(c, Vector3(0, 2, 0), Vector3(-1, 0, 0));
  cases.push_back(c);

  c = Case("FacingAtItsOwnPositionLiesInItsOwnPlane", QuadTypeConst_Facing);
  c.translate = Vector3(2.0f, 0.0f, 0.0f);
  c.world = c.translate;
  c.facesPoint = true;
  Axes(c, Vector3(1, 0, 0), Vector3(0, 1, 0));
  cases.push_back(c);

  // Looking at a point on +x: the quad's z axis points there.
  c.name = "FacingTurnsToThePoint";
  c.facingFromWorld = Vector3(5.0f, 0.0f, 0.0f);
  Axes(c, Vector3(0, 0, -1), Vector3(0, 1, 0));
  cases.push_back(c);

  // Seen from the camera at -x, the quad keeps its own y axis and turns its
  // face to the camera.
  c = Case("PolylineTurnsAboutItsOwnY", QuadTypeConst_Polyline);
  c.translate = Vector3(10.0f, 0.0f, 10.0f);
  c.world = c.translate;
  Axes(c, Vector3(0, 0, 1), Vector3(0, 1, 0));
  cases.push_back(c);

  c = Case("DirectionalNotMovedYetCollapses", QuadTypeConst_Directional);
  c.translate = Vector3(1.0f, 2.0f, 3.0f);
  c.world = c.translate;
  c.movement = Vector3(0.0f, 0.0f, 0.0f);
  Axes(c, none, none);
  cases.push_back(c);

  c.name = "DirectionalMovingDownIsUpsideDown";
  c.movement = Vector3(0.0f, -1.0f, 0.0f);
  c.lastFromWorld = Vector3(0.0f, 1.0f, 0.0f);
  Axes(c, Vector3(-1, 0, 0), Vector3(0, -1, 0));
  cases.push_back(c);

  c.name = "DirectionalMovingAlongXPointsItsYThere";
  c.movement = Vector3(1.0f, 0.0f, 0.0f);
  c.lastFromWorld = Vector3(-1.0f, 0.0f, 0.0f);
  Axes(c, Vector3(0, -1, 0), Vector3(1, 0, 0));
  cases.push_back(c);

  // Standing still this frame: the tracked direction decides.
  c.name = "DirectionalStandingStillKeepsItsDirection";
  c.lastFromWorld = none;
  cases.push_back(c);

  // Moving up with the camera on one side or the other: the normal turns
  // to the camera about the movement.
  c = Case("DirectionalPolylineFacesTheCameraOnMinusX", QuadTypeConst_DirectionalPolyline);
  c.translate = Vector3(10.0f, 0.0f, kCameraPosition.z);
  c.world = c.translate;
  c.movement = Vector3(0.0f, 1.0f, 0.0f);
  c.lastFromWorld = Vector3(0.0f, -1.0f, 0.0f);
  Axes(c, Vector3(0, 0, 1), Vector3(0, 1, 0));
  cases.push_back(c);

  c.name = "DirectionalPolylineFacesTheCameraOnPlusX";
  c.translate = Vector3(-10.0f, 0.0f, kCameraPosition.z);
  c.world = c.translate;
  Axes(c, Vector3(0, 0, -1), Vector3(0, 1, 0));
  cases.push_back(c);

  // Turned a little about y and seen straight along its normal: the
  // cosine of the turn toward the camera rounds to just above 1.
  c.name = "DirectionalPolylineAlreadyFacingTheCameraStaysFinite";
  c.rotation = Vector3(0.0f, 0.0004f, 0.0f);
  c.translate = Vector3(-0.0027999999f, 0.0f, 3.00000048f);
  c.world = c.translate;
  Axes(c, Vector3(std::cos(0.0004f), 0, -std::sin(0.0004f)), Vector3(0, 1, 0));
  cases.push_back(c);

  c = Case("DirectionalPolylineNotMovedYetCollapses", QuadTypeConst_DirectionalPolyline);
  c.translate = Vector3(1.0f, 2.0f, 3.0f);
  c.world = c.translate;
  Axes(c, none, none);
  cases.push_back(c);

  // The general variant adds the offset to every corner before turning it.
  c = Case("GeneralAddsTheOffsetToEveryCorner", QuadTypeConst_Billboard);
  c.offsetPosition = Vector3(0.5f, 0.0f, 0.0f);
  c.world = none;
  Axes(c, right, up);
  for (Vector3& v : c.expected) {
    v = Plus(v, Vector3(0.0f, 0.5f, 0.0f));
  }
  cases.push_back(c);

  c.name = "SymmetricIgnoresTheOffsetWithoutBit4";
  c.drawFlags = 8;
  Axes(c, right, up);
  cases.push_back(c);

  // With bit 4 the offset moves the centre: mode 1 turned by M, then P.
  c.name = "SymmetricWithBit4MovesTheCentre";
  c.drawFlags = 0x18;
  c.turnedParent = true;
  c.world = Vector3(1.0f, 2.0f, 3.0f);
  Axes(c, right, up);
  for (Vector3& v : c.expected) {
    // 0.5 x right = (0, 0.5, 0), through 2 x (a quarter turn).
    v = Plus(v, Vector3(-1.0f, 0.0f, 0.0f));
  }
  cases.push_back(c);

  // Mode 0 scales the offset by sigma even without the influence.
  c.name = "SymmetricWithBit4Mode0ScalesTheOffset";
  c.modeByte = 0;
  c.turnedParent = false;
  c.parentScale = Vector3(2.0f, 1.0f, 1.0f);
  c.world = none;
  Axes(c, right, up);
  for (Vector3& v : c.expected) {
    v = Plus(v, right);
  }
  cases.push_back(c);

  // A field moved the quad by (0, 0, 3); the variants without field
  // offset draw it where it was.
  for (const std::uint32_t flags : {0u, 1u, 8u, 9u, 0x11u, 0x19u, 2u}) {
    c = Case("FieldOffsetWithDrawFlags" + std::to_string(flags), QuadTypeConst_Billboard);
    c.drawFlags = flags;
    c.fieldOffset = Vector3(0.0f, 0.0f, 3.0f);
    const bool withoutField = (flags & ~0x10u) == 1 || (flags & ~0x10u) == 9;
    c.world = withoutField ? none : c.fieldOffset;
    Axes(c, right, up);
    cases.push_back(c);
  }
  return cases;
}

void SetUpScene(QuadFillScene& scene, const CornerCase& c) {
  scene.ParentScale = c.parentScale;
  if (c.turnedParent) {
    SetMatrix44Elements(scene.Parent,            //
                        0.0f, 2.0f, 0.0f, 0.0f,   //
                        -2.0f, 0.0f, 0.0f, 0.0f,  //
                        0.0f, 0.0f, 2.0f, 0.0f,   //
                        1.0f, 2.0f, 3.0f, 1.0f);
  }
  scene.Quad.RotateValue = c.rotation;
  scene.Quad.TranslateValue = c.translate;
  scene.Quad.FieldOffset = c.fieldOffset;
  scene.Quad.MovementDirection = c.movement;
  scene.Quad.LastWorldPosition = Plus(c.world, c.lastFromWorld);
  scene.Context.FacingPoint = Plus(c.world, c.facingFromWorld);
}

TEST(QuadCorners, EveryTypeSetAndVariantPlacesTheCornersAsItsOrientationSays) {
  for (const CornerCase& c : CornerCases()) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("QuadType", c.type)
        .U32("DrawFlags", c.drawFlags)
        .U32("ScaleParentInfluenceType", c.scaleInfluence)
        .Vec("OffsetPosition", c.offsetPosition.x, c.offsetPosition.y, c.offsetPosition.z);
    const auto* record = file.Load<res::Quad>();
    QuadFillScene scene;
    SetUpScene(scene, c);
    QuadVertexMemory memory(kBasicVertexStride);
    test::FillSceneQuad(scene, record, c.modeByte, memory);

    for (std::int32_t n = 0; n < 4; ++n) {
      const Vector3 expected = Plus(c.world, c.expected[n]);
      const Vector3 written = memory.Position(n);
      EXPECT_NEAR(written.x, expected.x, 1e-5f) << "vertex " << n;
      EXPECT_NEAR(written.y, expected.y, 1e-5f) << "vertex " << n;
      EXPECT_NEAR(written.z, expected.z, 1e-5f) << "vertex " << n;
    }
    EXPECT_EQ(std::memcmp(memory.Vertex(4), memory.Vertex(0), 12), 0);
    EXPECT_EQ(std::memcmp(memory.Vertex(5), memory.Vertex(2), 12), 0);
    EXPECT_TRUE(memory.TailUntouched());
  }
}

TEST(QuadCorners, AnArcCosineOfARoundedCosineIsNeverNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(AcosOfCosine(1.0000001f), 0.0f);
  EXPECT_EQ(AcosOfCosine(-1.0000001f), AcosF(-1.0f));
  EXPECT_EQ(AcosOfCosine(0.5f), AcosF(0.5f));
  EXPECT_TRUE(std::isnan(AcosOfCosine(nan)));
}

}  // namespace
}  // namespace lm3
