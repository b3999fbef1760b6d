// What the Stripe fill writes for one run: the two vertices of every point
// by StripeType and fill set, their colours, the texture coordinates of
// each animation type along the run, the record of each draw type, the
// tracking after the fill, and which ribbons turn the facing point.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/stripe_record.h"
#include "core/vector.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "render/stripe_fill.h"
#include "render/tangent_frames.h"
#include "render/vertex_layout.h"
#include "sim/primitive_records.h"
#include "tests/render/particle_scene.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using Bgra = std::array<std::uint8_t, 4>;

// A quarter turn in radians, rounded to float, so its cosine is not exactly zero and turned
// positions are compared within kTolerance.
constexpr float kQuarterTurn = 1.57079637f;
constexpr float kTolerance = 1e-5f;
// Also the length of the index list in FillScenePoints, whose values are written out by hand:
// raising this needs more indices there, or the added entries would all be 0.
constexpr std::int32_t kMaxPoints = 5;

// Five stripe points under the scene's camera (right +y, up -x, back +z,
// at (0, 0, 10)): scale 1, no rotation, white, at the origin of an
// identity parent.
struct StripeScene : test::PrimitiveScene<prim::stripe::Primitive> {
  // Each point starts neutral, so a test sets just the values it is about and the rest add no
  // scale, turn or tint.
  StripeScene() {
    for (std::int32_t i = 0; i < kMaxPoints; ++i) {
      prim::stripe::Primitive& point = Add();
      point.ScaleValue = Vector3(1.0f, 1.0f, 1.0f);
      point.Color0 = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
      point.Color1 = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Points at this object's own member, so a colour assigned after construction is still seen by
    // the fill. A copy of the scene would keep pointing at the original's colour.
    Context.ParentColor = &ParentColor;
  }

  FillContext Context;
};

// The two vertices of each of `points` points, and one vertex of pattern
// after them that no fill may touch.
struct StripeVertexMemory : test::VertexMemory {
  // A point takes two vertices, so n in the readers below counts vertices: point i owns 2 * i on
  // the minus side and 2 * i + 1 on the plus side.
  StripeVertexMemory(std::int32_t stride, std::int32_t points) : VertexMemory(stride, 2 * points) {
    // The fill takes its step from the draw state, so it must equal the stride the memory was
    // sized with. The caller also has to pick the stride that suits the record's TextureDrawType.
    DrawState.VertexStride = stride;
  }

  Vector3 Floats3(std::int32_t n, std::int32_t offset) const {
    return Vector3(Float(n, offset), Float(n, offset + 4), Float(n, offset + 8));
  }
  Bgra Color(std::int32_t n) const { return VertexMemory::Color(n, kVertexColorOffset); }
  std::array<float, 2> Uv(std::int32_t n, std::int32_t layer) const {
    const std::int32_t at = kVertexLayerUvOffsets[layer];
    return {Float(n, at), Float(n, at + 4)};
  }
  // from is a byte offset into the whole memory, not a vertex number. One changed byte is enough
  // for false, so a false result proves that something was written but not that all of the range
  // was.
  bool Untouched(std::int32_t from, std::int32_t bytes) const {
    for (std::int32_t i = from; i < from + bytes; ++i) {
      if (Bytes[static_cast<std::size_t>(i)] != test::kUnwrittenByte) {
        return false;
      }
    }
    return true;
  }

  StripeDrawState DrawState;
};

// The scene's first `points` points, in order, as one run.
void FillScenePoints(StripeScene& scene, const res::Stripe* record, std::uint8_t modeByte,
                     StripeVertexMemory& memory, std::int32_t points = 1) {
  const std::int32_t list[kMaxPoints] = {0, 1, 2, 3, 4};
  // RunCount has to agree with the count passed below, and points must not exceed kMaxPoints, the
  // length of both the list and the scene's points.
  scene.Context.RunCount = static_cast<std::uint32_t>(points);
  FillStripeVertices(memory.DrawState, scene.Primitives.data(), points, list, scene.Info,
                     scene.Context, record, memory.Region(), modeByte);
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// P = (1, 2, 3) through the parent plus the field offset (0, 0, 1); the
// minus side at P - h, the plus side at P + h.
TEST(StripeFill, PointsLieEitherSideOfTheirWorldPositionByTheirTypesHalfWidth) {
  // parentScaling goes into the parent's matrix and parentScale into the separate scale vector.
  // The two are set independently so that a case can tell which one a stripe type uses. halfWidth
  // is the expected h.
  struct PointCase {
    std::string name;
    std::uint32_t stripeType;
    std::uint8_t modeByte;
    float scaleX;
    Vector3 parentScale;
    Vector3 rotation;
    float parentScaling;
    float widthScale;
    Vector3 facingOffset;
    Vector3 halfWidth;
  };
  const Vector3 unit(1, 1, 1);
  const Vector3 none(0, 0, 0);
  const Vector3 turnZ(0, 0, kQuarterTurn);
  // Tells the rotation orders apart. In Mode1 the z turn takes the x axis to +y and the x turn
  // then takes it to +z; in Mode0 the x turn leaves the x axis alone and the z turn takes it to
  // +y.
  const Vector3 turnXZ(kQuarterTurn, 0, kQuarterTurn);
  // unused
  const std::vector<PointCase> cases = {
      // Across the camera's right axis, by scale.x x parent scale.x only.
      {"BillboardScale2", StripeTypeConst_Billboard, 1, 2, unit, turnXZ, 1, 9, none, {0, 2, 0}},
      {"BillboardParentScale3", StripeTypeConst_Billboard, 0, 2, {3, 5, 5}, none, 1, 9, none,
       {0, 6, 0}},
      {"UnknownTypeIsBillboard", 3, 1, 2, unit, none, 1, 9, none, {0, 2, 0}},
      // Along the point's own x axis, by the width scale.
      {"PolygonTurnedZMode1", StripeTypeConst_Polygon, 1, 1, unit, turnZ, 1, 1, none, {0, 1, 0}},
      {"PolygonTurnedZMode0", StripeTypeConst_Polygon, 0, 1, unit, turnZ, 1, 1, none, {0, 1, 0}},
      {"PolygonTurnedXZMode1", StripeTypeConst_Polygon, 1, 1, unit, turnXZ, 1, 1, none, {0, 0, 1}},
      {"PolygonTurnedXZMode0", StripeTypeConst_Polygon, 0, 1, unit, turnXZ, 1, 1, none, {0, 1, 0}},
      {"PolygonScaledByItsParent", StripeTypeConst_Polygon, 1, 2, {7, 7, 7}, none, 4, 0.5f, none,
       {4, 0, 0}},
      // Across the line of sight from the facing point.
      {"FacingAlongX", StripeTypeConst_Facing, 1, 2, unit, turnZ, 1, 9, {5, 0, 0}, {0, 0, -2}},
      {"FacingPointOnThePoint", StripeTypeConst_Facing, 0, 2, unit, none, 1, 9, none, {2, 0, 0}},
  };
  // PolygonScaledByItsParent expects scale 2 * width scale 0.5 * matrix scale 4 = 4, with the
  // parent scale of 7 ignored. The Billboard and Facing cases carry a width scale of 9 for the
  // opposite reason: their half width must stay 2, or 6 under a parent scale of 3.
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterStripe);
    file.U32("StripeType", c.stripeType).F32("WidthScale", c.widthScale);
    const auto* record = file.Load<res::Stripe>();
    StripeScene scene;
    MakeScaleMatrix34(scene.Parent, c.parentScaling, c.parentScaling, c.parentScaling);
    scene.ParentScale = c.parentScale;
    prim::stripe::Primitive& point = scene.Primitives[0];
    point.ScaleValue = Vector3(c.scaleX, 1.0f, 1.0f);
    point.RotateValue = c.rotation;
    point.TranslateValue = Vector3(1.0f, 2.0f, 3.0f);
    point.FieldOffset = Vector3(0.0f, 0.0f, 1.0f);
    // The field offset is added after the parent's transform and is not scaled by it: with a
    // parent scaling of 4, z is 3 * 4 + 1 = 13, not 16.
    const Vector3 p(c.parentScaling, 2.0f * c.parentScaling, 3.0f * c.parentScaling + 1.0f);
    // The facing point differs from the stripe point along x at most. With no offset there is no
    // line of sight to work from, and the expected half width falls back to the x axis.
    scene.Context.FacingPoint = Vector3(p.x + c.facingOffset.x, p.y, p.z);
    StripeVertexMemory memory(kBasicVertexStride, 1);
    FillScenePoints(scene, record, c.modeByte, memory);
    Vector3 minusSide;
    SubtractToVector3(p, minusSide, c.halfWidth);
    Vector3 plusSide;
    AddVector3To(plusSide, p, c.halfWidth);
    ExpectNear(memory.Position(0), minusSide);
    ExpectNear(memory.Position(1), plusSide);
    EXPECT_TRUE(memory.TailUntouched());
  }
}

// Both expected colours are in memory order, blue first. A colorRate of 0 keeps the parent out of
// the result, so the black parent in those cases must not darken the white points.
struct ColorCase {
  std::string name;
  std::uint8_t modeByte;
  std::uint32_t blend;
  float colorRate;
  Vector4 parent;
  Bgra minusSide;
  Bgra plusSide;
};

// The minus side shows colour 0, the plus side colour 1; the Mode1
// additive blends premultiply each by its own alpha.
TEST(StripeFill, EachSideTakesItsOwnColorBlendedWithTheParent) {
  // Alphas 0.5 and 0.25 become 127 and 63 by truncation. Premultiplied white therefore has that
  // same number in all four bytes, while plain white keeps 255 in its colour bytes. At rate 0.5 a
  // blue parent halves red and green to 127 and leaves blue at 255.
  const std::vector<ColorCase> cases = {
      {"Mode1SubPremultiplies", 1, BlendTypeConst_Sub, 0, {0, 0, 0, 1}, {127, 127, 127, 127},
       {63, 63, 63, 63}},
      {"Mode1AddPremultiplies", 1, BlendTypeConst_Add, 0, {0, 0, 0, 1}, {127, 127, 127, 127},
       {63, 63, 63, 63}},
      {"Mode0SubIsPlain", 0, BlendTypeConst_Sub, 0, {0, 0, 0, 1}, {255, 255, 255, 127},
       {255, 255, 255, 63}},
      {"Mode1SemiSubIsPlain", 1, BlendTypeConst_SemiSub, 0, {0, 0, 0, 1}, {255, 255, 255, 127},
       {255, 255, 255, 63}},
      {"ColorRateBlends", 0, BlendTypeConst_Non, 0.5f, {0, 0, 1, 1}, {255, 127, 127, 127},
       {255, 127, 127, 63}},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterStripe);
    file.U32("BlendType", c.blend).F32("ColorParentInfluenceRate", c.colorRate);
    const auto* record = file.Load<res::Stripe>();
    StripeScene scene;
    // Different alphas on the two colours reveal a swap of sides, since the colours are otherwise
    // both white.
    scene.Primitives[0].Color0 = Vector4(1.0f, 1.0f, 1.0f, 0.5f);
    scene.Primitives[0].Color1 = Vector4(1.0f, 1.0f, 1.0f, 0.25f);
    scene.ParentColor = c.parent;
    StripeVertexMemory memory(kBasicVertexStride, 1);
    FillScenePoints(scene, record, c.modeByte, memory);
    EXPECT_EQ(memory.Color(0), c.minusSide);
    EXPECT_EQ(memory.Color(1), c.plusSide);
  }
}

// Point i of n gets t = i / (n - 1), so five points step by 0.25. A run of one point has no
// interval to divide by and stays at t = 0.
TEST(StripeFill, AlongARunTStepsFromZeroAtItsFirstPointToOneAtItsLast) {
  struct StepCase {
    std::int32_t points;
    std::vector<float> t;
  };
  for (const StepCase& c : {StepCase{1, {0.0f}}, StepCase{2, {0.0f, 1.0f}},
                            StepCase{5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}}}) {
    SCOPED_TRACE(c.points);
    test::EmitterRecordFile file(NodeTypeConst_EmitterStripe);
    // Transform passes the raw coordinates through, u 0 or 1 across the ribbon and v = t, so the
    // test reads t straight from v.
    file.U32("Layer0AnimationType", TextureAnimationTypeConst_Transform);
    const auto* record = file.Load<res::Stripe>();
    StripeScene scene;
    StripeVertexMemory memory(kBasicVertexStride, c.points);
    FillScenePoints(scene, record, 1, memory, c.points);
    for (std::int32_t i = 0; i < c.points; ++i) {
      SCOPED_TRACE(i);
      // Exact comparison works because each expected t is a multiple of 0.25, which a float holds
      // without rounding.
      EXPECT_EQ(memory.Uv(2 * i, 0), (std::array<float, 2>{0.0f, c.t[i]}));
      EXPECT_EQ(memory.Uv(2 * i + 1, 0), (std::array<float, 2>{1.0f, c.t[i]}));
    }
    EXPECT_TRUE(memory.TailUntouched());
  }
}

// Three points, t 0, 0.5 and 1: u across the ribbon, v along it, all from
// the texture state of the first point (the others are on frame 0 with no
// scroll).
TEST(StripeFill, EachAnimationTypeStretchesItsRectangleAlongTheRun) {
  struct UvCase {
    std::string name;
    std::uint32_t animation;
    std::uint32_t division;
    std::uint32_t frame;
    bool withTable;
    // u of each side and v at t = 0 and per unit of t.
    float uMinus;
    float uPlus;
    float v0;
    float vPerT;
  };
  // Crop wraps the frame by the cell count: frame 5 of 2x2 is cell 1, u 0.5 to 1, and frame 65 of
  // 8x8 is also cell 1. Scroll starts at (0.25, 0.125), is one 0.25 cell wide and runs a full
  // texture along v. Pattern frame 1 takes the table's second entry; with no entry for the frame,
  // or no table, the whole texture is used.
  const std::vector<UvCase> cases = {
      {"Crop2x2Frame5IsCell1", TextureAnimationTypeConst_Crop, 3, 5, false, 0.5f, 1.0f, 0, 0.5f},
      {"Crop8x8Frame65IsCell1", TextureAnimationTypeConst_Crop, 5, 65, false, 0.125f, 0.25f, 0,
       0.125f},
      {"ScrollIsOneCellWide", TextureAnimationTypeConst_Scroll, 2, 0, false, 0.25f, 0.5f, 0.125f,
       1},
      {"ScrollIgnoresThePatternTable", TextureAnimationTypeConst_Scroll, 2, 0, true, 0.25f, 0.5f,
       0.125f, 1},
      {"PatternEntryOfTheFrame", TextureAnimationTypeConst_Pattern, 0, 1, true, 0.5f, 0.75f, 0.5f,
       0.5f},
      {"PatternFramePastTheTable", TextureAnimationTypeConst_Pattern, 0, 2, true, 0, 1, 0, 1},
      {"PatternWithoutTable", TextureAnimationTypeConst_Pattern, 0, 0, false, 0, 1, 0, 1},
      {"Transform", TextureAnimationTypeConst_Transform, 3, 5, true, 0, 1, 0, 1},
      {"UnknownTypeIsTransform", 9, 3, 5, true, 0, 1, 0, 1},
  };
  for (const UvCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterStripe);
    file.U32("Layer0AnimationType", c.animation).U32("Layer0PatternDivision", c.division);
    if (c.withTable) {
      file.Pattern("Layer0PatternTable", false,
                   {{1, 0.1f, 0.2f, 0.5f, 0.5f}, {1, 0.5f, 0.5f, 0.25f, 0.5f}});
    }
    const auto* record = file.Load<res::Stripe>();
    StripeScene scene;
    // Set on the first point alone. If each point used its own state, the Crop cases would show
    // cell 0, with u starting at 0, from the second point on.
    scene.Primitives[0].TextureLayer[0].Frame = c.frame;
    scene.Primitives[0].TextureLayer[0].ScrollU = 0.25f;
    scene.Primitives[0].TextureLayer[0].ScrollV = 0.125f;
    StripeVertexMemory memory(kBasicVertexStride, 3);
    FillScenePoints(scene, record, 1, memory, 3);
    for (std::int32_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      // v is not wrapped into 0 to 1: the Scroll cases expect 0.125, 0.625 and 1.125 along the
      // three points.
      const float v = c.v0 + 0.5f * static_cast<float>(i) * c.vPerT;
      EXPECT_EQ(memory.Uv(2 * i, 0), (std::array<float, 2>{c.uMinus, v}));
      EXPECT_EQ(memory.Uv(2 * i + 1, 0), (std::array<float, 2>{c.uPlus, v}));
    }
  }
}

// An animation type of Nothing skips the layer's coordinates and does not zero them, so a reused
// vertex block shows its old bytes there. Layer 1 is still written, which shows that the skip
// stays within its own layer.
TEST(StripeFill, ANothingLayerKeepsWhatItsBytesHeld) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterStripe);
  file.U32("TextureDrawType", TextureDrawTypeConst_Add)
      .U32("Layer0AnimationType", TextureAnimationTypeConst_Nothing)
      .U32("Layer1AnimationType", TextureAnimationTypeConst_Transform);
  const auto* record = file.Load<res::Stripe>();
  StripeScene scene;
  StripeVertexMemory memory(kTwoLayerVertexStride, 1);
  FillScenePoints(scene, record, 1, memory);
  for (std::int32_t n = 0; n < 2; ++n) {
    // The 8 bytes are the layer's u and v, two floats.
    EXPECT_TRUE(memory.Untouched(n * kTwoLayerVertexStride + kVertexLayerUvOffsets[0], 8));
    EXPECT_EQ(memory.Uv(n, 1)[0], static_cast<float>(n));
  }
}

// Basic writes one layer, the blended types two, Normalmapping layer 0 and
// the tangent frame: every byte of both vertices, and nothing after them.
TEST(StripeFill, EachDrawTypeWritesItsWholeRecord) {
  // stride belongs to drawType and the two must be changed together, because the memory is laid
  // out by one and the record tells the fill to write by the other.
  struct LayoutCase {
    std::string name;
    std::uint32_t drawType;
    std::int32_t stride;
    std::uint32_t stripeType;
  };
  const std::vector<LayoutCase> cases = {
      {"Basic", TextureDrawTypeConst_Basic, kBasicVertexStride, StripeTypeConst_Billboard},
      {"Add", TextureDrawTypeConst_Add, kTwoLayerVertexStride, StripeTypeConst_Billboard},
      {"NormalmappingBillboard", TextureDrawTypeConst_Normalmapping, kNormalMappedVertexStride,
       StripeTypeConst_Billboard},
      {"NormalmappingPolygon", TextureDrawTypeConst_Normalmapping, kNormalMappedVertexStride,
       StripeTypeConst_Polygon},
      {"NormalmappingFacing", TextureDrawTypeConst_Normalmapping, kNormalMappedVertexStride,
       StripeTypeConst_Facing},
  };
  for (const LayoutCase& c : cases) {
    for (const std::uint8_t modeByte : {0, 1}) {
      SCOPED_TRACE(c.name + " mode " + std::to_string(modeByte));
      test::EmitterRecordFile file(NodeTypeConst_EmitterStripe);
      file.U32("TextureDrawType", c.drawType)
          .U32("StripeType", c.stripeType)
          .U32("Layer0AnimationType", TextureAnimationTypeConst_Transform)
          .U32("Layer1AnimationType", TextureAnimationTypeConst_Crop)
          .U32("Layer1PatternDivision", 3);
      const auto* record = file.Load<res::Stripe>();
      StripeScene scene;
      // A turn about all three axes, so that a tangent frame built from the z angle alone differs
      // from one built from the full rotation.
      const Vector3 rotation(0.5f, 0.25f, kQuarterTurn);
      scene.Primitives[0].RotateValue = rotation;
      // A quarter turn about z with a scale of 2 and a move by (1, 1, 1). The move keeps the point
      // off the origin, and the turn and scale give the tangent frame a parent that is not
      // trivial.
      SetMatrix44Elements(scene.Parent, 0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 1, 1, 1, 1);
      scene.Context.FacingPoint = Vector3(0.0f, 0.0f, 5.0f);
      StripeVertexMemory memory(c.stride, 1);
      FillScenePoints(scene, record, modeByte, memory);

      for (std::int32_t n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        // Asks just whether the 12 position bytes were written; their values are checked by the
        // half-width test.
        EXPECT_FALSE(memory.Untouched(n * c.stride, 12));
        EXPECT_EQ(memory.Color(n), (Bgra{255, 255, 255, 255}));
        // A run of one point has t = 0, so v is 0 and u equals the vertex number, 0 on the minus
        // side and 1 on the plus side.
        EXPECT_EQ(memory.Uv(n, 0), (std::array<float, 2>{static_cast<float>(n), 0.0f}));
        if (c.drawType == TextureDrawTypeConst_Add) {
          // Layer 1 crops cell 0 of a 2x2 grid, so its u reaches 0.5 where layer 0 reaches 1.
          EXPECT_EQ(memory.Uv(n, 1), (std::array<float, 2>{0.5f * static_cast<float>(n), 0.0f}));
        }
        if (c.drawType == TextureDrawTypeConst_Normalmapping) {
          // Billboards take their frame from the z angle and the camera. Polygon and Facing share
          // the quad's frame from the full rotation and the parent, even though Facing places its
          // vertices by the line of sight. Both mode bytes must give the same frame.
          const TangentFrame frame =
              c.stripeType == StripeTypeConst_Billboard
                  ? ComputeBillboardTangentFrame(kQuarterTurn, scene.Info.InverseViewMatrix)
                  : ComputeQuadTangentFrame(rotation, scene.Parent);
          // Tangent, binormal and normal follow one another as three floats each, hence the steps
          // of 12 bytes.
          const std::int32_t at = kVertexTangentFrameOffset;
          ExpectNear(memory.Floats3(n, at), frame.Tangent);
          ExpectNear(memory.Floats3(n, at + 12), frame.Binormal);
          ExpectNear(memory.Floats3(n, at + 24), frame.Normal);
        }
      }
      EXPECT_TRUE(memory.TailUntouched());
    }
  }
}

// Tracking stores the point's world position in LastWorldPosition. In the last case the collision
// field comes second among the children, so a look at the first child alone would miss it.
TEST(StripeFill, PointsAreTrackedWhenACollisionWatchesThem) {
  struct TrackingCase {
    std::string name;
    std::vector<std::uint32_t> children;
    bool tracked;
  };
  const std::vector<TrackingCase> cases = {
      {"Alone", {}, false},
      {"WithOtherFields", {NodeTypeConst_FieldVortex}, false},
      {"WithCollision", {NodeTypeConst_FieldGravity, NodeTypeConst_FieldCollision}, true},
  };
  for (const TrackingCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterStripe);
    for (const std::uint32_t child : c.children) {
      file.Child(child);
    }
    const auto* record = file.Load<res::Stripe>();
    StripeScene scene;
    // The points lie on different axes, so a fill that tracked one point twice or mixed up their
    // positions would leave a wrong value in one of the two checks.
    scene.Primitives[0].TranslateValue = Vector3(3.0f, 0.0f, 0.0f);
    scene.Primitives[1].TranslateValue = Vector3(0.0f, 4.0f, 0.0f);
    StripeVertexMemory memory(kBasicVertexStride, 2);
    FillScenePoints(scene, record, 1, memory, 2);
    EXPECT_EQ(scene.Primitives[0].LastWorldPosition.x, c.tracked ? 3.0f : 0.0f);
    EXPECT_EQ(scene.Primitives[1].LastWorldPosition.y, c.tracked ? 4.0f : 0.0f);
  }
}

// A run the draw table gave no memory is neither written nor tracked.
TEST(StripeFill, ARunWithoutMemoryIsNeitherWrittenNorTracked) {
  // The collision child would make this run tracked, so the missing memory is the one thing that
  // can keep LastWorldPosition at 0.
  test::EmitterRecordFile file(NodeTypeConst_EmitterStripe);
  file.Child(NodeTypeConst_FieldCollision);
  const auto* record = file.Load<res::Stripe>();
  StripeScene scene;
  scene.Primitives[0].TranslateValue = Vector3(3.0f, 0.0f, 0.0f);
  const std::int32_t list[1] = {0};
  scene.Context.RunCount = 1;
  // No StripeVertexMemory exists here to supply a draw state, so the stride is set by hand.
  StripeDrawState drawState;
  drawState.VertexStride = kBasicVertexStride;
  FillStripeVertices(drawState, scene.Primitives.data(), 1, list, scene.Info, scene.Context, record,
                     nullptr, 1);
  EXPECT_EQ(scene.Primitives[0].LastWorldPosition.x, 0.0f);
}

// Only Facing ribbons move the facing point (render/facing_frame.h chooses
// it by FacingType).
TEST(StripeFill, OnlyFacingRibbonsTurnTheFacingPoint) {
  // Stands for a facing point that is already in the context. Its z of 9 differs from the camera's
  // 10, so the z value alone tells which of the two is in use afterwards.
  const Vector3 instance(7.0f, 8.0f, 9.0f);
  for (const std::uint32_t stripeType : {StripeTypeConst_Facing, StripeTypeConst_Polygon}) {
    SCOPED_TRACE(stripeType);
    test::EmitterRecordFile file(NodeTypeConst_EmitterStripe);
    file.U32("StripeType", stripeType).U32("FacingType", FacingTypeConst_Camera);
    const auto* record = file.Load<res::Stripe>();
    StripeScene scene;
    scene.Context.FacingPoint = instance;
    // Both records ask for the camera, so the stripe type alone decides. Facing replaces the point
    // with the camera's position, and Polygon leaves the context as it was.
    SetStripeFacingPoint(scene.Context, scene.Info, record);
    EXPECT_EQ(scene.Context.FacingPoint.z, stripeType == StripeTypeConst_Facing ? 10.0f : 9.0f);
  }
}

}  // namespace
}  // namespace lm3
