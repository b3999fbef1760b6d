// What the Quad fill writes for one run, byte for byte: the vertex colours,
// the record layout of each draw type, the corner variant DrawFlags and
// the draw type choose, unknown QuadTypes, when the quads are tracked, and
// the facing point.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/quad_record.h"
#include "render/fill_context.h"
#include "render/quad_fill.h"
#include "render/tangent_frames.h"
#include "tests/render/quad_fill_scene.h"
#include "tests/render/vertex_color_cases.h"
#include "tests/sim/emitter_record_file.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

using test::QuadFillScene;
using test::QuadVertexMemory;
using Bgra = std::array<std::uint8_t, 4>;

// Each case brings the record's colour fields, the quad's and the parent's colour, the mode byte
// and the four bytes they should come to. Record, scene and memory are built anew per case, so no
// state carries over.
TEST(QuadFill, CornerColorsBlendWithTheParentAndPremultiplyOnlyAdditiveMode1Fills) {
  for (const test::VertexColorCase& c : test::VertexColorCases()) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    test::SetColorFields(file, c);
    const auto* record = file.Load<res::Quad>();
    QuadFillScene scene;
    // With one colour on all four corners the result cannot depend on which corner a vertex takes;
    // the next test covers that order.
    for (Vector4& color : scene.Quad.CornerColor) {
      color = c.own;
    }
    scene.ParentColor = c.parent;
    QuadVertexMemory memory(kBasicVertexStride);
    test::FillSceneQuad(scene, record, c.modeByte, memory);
    for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
      EXPECT_EQ(memory.Color(n), c.expected) << "vertex " << n;
    }
  }
}

TEST(QuadFill, VerticesTakeTheirCornersColorsInTriangleOrder) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  const auto* record = file.Load<res::Quad>();
  QuadFillScene scene;
  for (int corner = 0; corner < 4; ++corner) {
    // Corner k gets a red of (k + 1) / 255, which a white parent leaves alone, so its vertices
    // read back k + 1 in the red byte. Counting from 1 tells corner 0 apart from a red that was
    // never set.
    scene.Quad.CornerColor[corner] = Vector4(static_cast<float>(corner + 1) / 255.0f, 0, 0, 1);
  }
  QuadVertexMemory memory(kBasicVertexStride);
  test::FillSceneQuad(scene, record, 1, memory);
  // Two triangles, 0-2-3 and 1-0-3, share the diagonal from corner 0 to corner 3. Vertex 3, for
  // example, takes corner 1 and must show a red of 2.
  const std::uint8_t corners[kQuadVertexCount] = {0, 2, 3, 1, 0, 3};
  for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
    EXPECT_EQ(memory.Color(n)[2], corners[n] + 1) << "vertex " << n;
  }
}

// The record of each draw type: Basic one layer, Add two, Normalmapping
// layer 0 and the tangent frame; every byte of the six vertices written and
// nothing after them.
TEST(QuadFill, EachDrawTypeWritesItsWholeRecord) {
  struct LayoutCase {
    std::uint32_t drawType;
    std::int32_t stride;
  };
  // The strides add up from the parts: 12 bytes of position, 4 of colour and 8 of texture
  // coordinates make 24, a second layer's 8 make 32, and nine floats of tangent frame on top of
  // the 24 make 60.
  for (const LayoutCase& c : {LayoutCase{TextureDrawTypeConst_Basic, 24},
                              LayoutCase{TextureDrawTypeConst_Add, 32},
                              LayoutCase{TextureDrawTypeConst_Normalmapping, 60}}) {
    SCOPED_TRACE(c.drawType);
    test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("TextureDrawType", c.drawType)
        .U32("Layer0AnimationType", TextureAnimationTypeConst_Transform)
        .U32("Layer1AnimationType", TextureAnimationTypeConst_Transform);
    const auto* record = file.Load<res::Quad>();
    QuadFillScene scene;
    QuadVertexMemory memory(c.stride);
    test::FillSceneQuad(scene, record, 1, memory);

    // Coordinates in vertex order, with v growing downward: corner 0 at the top left has (0, 0),
    // and corner 2 below it has (0, 1).
    const float unitSquare[kQuadVertexCount][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {1, 1}};
    // The expected frame comes from the helper itself, so this checks that the fill stores that
    // frame in the right place, not the helper's maths.
    const TangentFrame frame = ComputeBillboardTangentFrame(0.0f, scene.Info.InverseViewMatrix);
    for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
      const std::uint8_t* vertex = memory.Vertex(n);
      float uv[2];
      std::memcpy(uv, vertex + 16, sizeof(uv));
      EXPECT_EQ(uv[0], unitSquare[n][0]);
      EXPECT_EQ(uv[1], unitSquare[n][1]);
      if (c.stride == 32) {
        std::memcpy(uv, vertex + 24, sizeof(uv));
        EXPECT_EQ(uv[0], unitSquare[n][0]);
        EXPECT_EQ(uv[1], unitSquare[n][1]);
      }
      if (c.stride == 60) {
        float tangent[9];
        std::memcpy(tangent, vertex + 24, sizeof(tangent));
        // One component of each vector is enough to place it: floats 0, 4 and 8 lie at bytes 24,
        // 40 and 56 of the vertex.
        EXPECT_EQ(tangent[0], frame.Tangent.x);
        EXPECT_EQ(tangent[4], frame.Binormal.y);
        EXPECT_EQ(tangent[8], frame.Normal.z);
      }
      // A byte legitimately written as 0xCD would fail here too, so changed scene values must not
      // produce that byte.
      for (std::int32_t b = 0; b < c.stride; ++b) {
        EXPECT_NE(vertex[b], test::kUnwritten) << "vertex " << n << " byte " << b;
      }
    }
    EXPECT_TRUE(memory.TailUntouched());
  }
}

// A quad whose corners are not symmetric and which a field moved: vertex 1
// shows which corner writer ran (W + a2 in general, W - a1 in the symmetric
// variants), and its z whether the field offset counted.
TEST(QuadFill, DrawFlagsChooseTheCornerWriterUnlessTheQuadIsNormalMapped) {
  struct VariantCase {
    std::uint32_t drawType;
    std::uint32_t drawFlags;
    bool symmetric;
    bool fieldOffset;
  };
  // Bit 0 drops the field offset and 8 selects the symmetric writer, while 0x10 changes neither:
  // 0x19 acts as 9 and 0x11 as 1. Other bits are not simply masked away: 0x108 contains 8 and
  // still expects the general writer with the field offset. A normal-mapped quad expects that same
  // writer whatever its flags.
  const std::vector<VariantCase> cases = {
      {TextureDrawTypeConst_Basic, 0, false, true},
      {TextureDrawTypeConst_Basic, 1, false, false},
      {TextureDrawTypeConst_Basic, 8, true, true},
      {TextureDrawTypeConst_Basic, 9, true, false},
      {TextureDrawTypeConst_Basic, 0x19, true, false},
      {TextureDrawTypeConst_Basic, 0x11, false, false},
      {TextureDrawTypeConst_Basic, 2, false, true},
      {TextureDrawTypeConst_Basic, 0x108, false, true},
      {TextureDrawTypeConst_Normalmapping, 8, false, true},
      {TextureDrawTypeConst_Normalmapping, 9, false, true},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE("draw type " + std::to_string(c.drawType) + " flags " + std::to_string(c.drawFlags));
    test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("TextureDrawType", c.drawType).U32("DrawFlags", c.drawFlags);
    const auto* record = file.Load<res::Quad>();
    QuadFillScene scene;
    // Vertex 1 takes corner 2. Moving that corner from (-1, -1) to (-3, -1) makes it differ from
    // the mirror image of corner 1, which the symmetric writers use instead.
    scene.Quad.Corner[2] = Vector3(-3.0f, -1.0f, 0.0f);
    scene.Quad.FieldOffset = Vector3(0.0f, 0.0f, 2.0f);
    // The stride must match the draw type, because the memory is sized from it: at 24 it holds 7 x
    // 24 = 168 bytes, while a normal-mapped quad writes 6 x 60 = 360.
    QuadVertexMemory memory(c.drawType == TextureDrawTypeConst_Normalmapping ? 60 : 24);
    test::FillSceneQuad(scene, record, 1, memory);
    // Corner (x, y) lands at x right + y up = (-y, x, 0): corner 2 at
    // (1, -3), the negative of corner 1 at (1, -1).
    const Vector3 v1 = memory.Position(1);
    EXPECT_EQ(v1.x, 1.0f);
    EXPECT_EQ(v1.y, c.symmetric ? -1.0f : -3.0f);
    // The quad stands at the origin with flat corners facing along z, so z is the field offset
    // alone.
    EXPECT_EQ(v1.z, c.fieldOffset ? 2.0f : 0.0f);
  }
}

// A written record under the root with the given children.
struct QuadWithChildren {
  QuadWithChildren(std::uint32_t quadType, const std::vector<std::uint32_t>& children) {
    quad_ = writer_.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_EmitterQuad);
    writer_.SetU32(quad_, writer_.FieldAt(quad_, "QuadType"), quadType);
    for (const std::uint32_t child : children) {
      writer_.AddNode(quad_, child);
    }
    // Loading comes last, once the quad and its children are all in the writer.
    file_ = std::make_unique<test::LoadedFile>(writer_);
  }
  // Use the pointer only while this object lives, since it owns the loaded file.
  const res::Quad* Record() const { return file_->RecordOf<res::Quad>(quad_); }

  tools::EffectFileWriter writer_;
  tools::EffectFileWriter::NodeId quad_;
  std::unique_ptr<test::LoadedFile> file_;
};

// Tracking is observed through its side effects on the primitive: a tracked quad has its last
// position and movement updated by the fill, an untracked one keeps the zeros the scene gave it.
TEST(QuadFill, QuadsAreTrackedWhenTheyFaceTheirMovementOrACollisionWatchesThem) {
  struct TrackingCase {
    std::string name;
    std::uint32_t quadType;
    std::vector<std::uint32_t> children;
    bool tracked;
  };
  // These two lists pin the limit of the search for a collision child: behind 63 other fields it
  // is the 64th child and still counts, behind 64 it is the 65th and does not.
  std::vector<std::uint32_t> collisionAfter64(64, NodeTypeConst_FieldGravity);
  collisionAfter64.push_back(NodeTypeConst_FieldCollision);
  std::vector<std::uint32_t> collision64th(63, NodeTypeConst_FieldGravity);
  collision64th.push_back(NodeTypeConst_FieldCollision);
  const std::vector<TrackingCase> cases = {
      {"PolygonAlone", QuadTypeConst_Polygon, {}, false},
      {"PolygonWithOtherFields", QuadTypeConst_Polygon, {NodeTypeConst_FieldGravity}, false},
      {"PolygonWithCollision", QuadTypeConst_Polygon,
       {NodeTypeConst_FieldGravity, NodeTypeConst_FieldCollision}, true},
      {"Collision64th", QuadTypeConst_Billboard, collision64th, true},
      {"CollisionPast64", QuadTypeConst_Billboard, collisionAfter64, false},
      {"Directional", QuadTypeConst_Directional, {}, true},
      {"DirectionalPolyline", QuadTypeConst_DirectionalPolyline, {}, true},
      {"UnknownTypeWithCollision", 6, {NodeTypeConst_FieldCollision}, true},
  };
  for (const TrackingCase& c : cases) {
    SCOPED_TRACE(c.name);
    QuadWithChildren effect(c.quadType, c.children);
    QuadFillScene scene;
    // The scene last saw the quad at the origin, so a tracked fill finds a step of 3 along x.
    scene.Quad.TranslateValue = Vector3(3.0f, 0.0f, 0.0f);
    QuadVertexMemory memory(kBasicVertexStride);
    test::FillSceneQuad(scene, effect.Record(), 1, memory);
    EXPECT_EQ(scene.Quad.LastWorldPosition.x, c.tracked ? 3.0f : 0.0f);
    // The movement is the plain difference 3 - 0, not a unit vector.
    EXPECT_EQ(scene.Quad.MovementDirection.x, c.tracked ? 3.0f : 0.0f);
  }
}

// All six vertices become zero bytes and so coincide at the origin, which leaves triangles without
// area. The slot is still filled completely, so no stale vertex data stays in it.
TEST(QuadFill, AnUnknownQuadTypeWritesDegenerateQuads) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("QuadType", 6).U32("TextureDrawType", TextureDrawTypeConst_Add);
  const auto* record = file.Load<res::Quad>();
  QuadFillScene scene;
  // A place away from the origin makes sure that zero positions cannot come from the quad's own
  // translation.
  scene.Quad.TranslateValue = Vector3(1.0f, 2.0f, 3.0f);
  QuadVertexMemory memory(kTwoLayerVertexStride);
  test::FillSceneQuad(scene, record, 1, memory);
  // 6 x 32 = 192 bytes, the second texture layer included.
  const std::size_t written = static_cast<std::size_t>(kQuadVertexCount * kTwoLayerVertexStride);
  const std::vector<std::uint8_t> zeros(written, 0);
  EXPECT_EQ(std::memcmp(memory.Bytes.data(), zeros.data(), written), 0);
  EXPECT_TRUE(memory.TailUntouched());
}

TEST(QuadFill, FacingQuadsTurnToTheCameraTheUserPointOrTheInstance) {
  struct FacingCase {
    std::string name;
    std::uint32_t quadType;
    std::uint32_t facingType;
    Vector3 expected;
  };
  // The instance, user and camera points differ in every component, so a mixed-up source shows in
  // each check.
  const Vector3 instance(7.0f, 8.0f, 9.0f);
  const Vector3 user(4.0f, 5.0f, 6.0f);
  const std::vector<FacingCase> cases = {
      {"Camera", QuadTypeConst_Facing, FacingTypeConst_Camera, test::kCameraPosition},
      {"User", QuadTypeConst_Facing, FacingTypeConst_User, user},
      {"Root", QuadTypeConst_Facing, FacingTypeConst_Root, instance},
      {"UnknownFacingType", QuadTypeConst_Facing, 3, instance},
      {"NotAFacingQuad", QuadTypeConst_Billboard, FacingTypeConst_Camera, instance},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("QuadType", c.quadType).U32("FacingType", c.facingType);
    const auto* record = file.Load<res::Quad>();
    QuadFillScene scene;
    scene.Info.UserVector = Vector4(user.x, user.y, user.z, 1.0f);
    // The context holds the instance's point before the call. The camera and user cases replace
    // it; the root, an unknown facing type and a quad that is not Facing leave it as it was.
    scene.Context.FacingPoint = instance;
    SetQuadFacingPoint(scene.Context, scene.Info, record);
    // For the camera case the expected point is the translation row the scene wrote into
    // InverseViewMatrix.
    EXPECT_EQ(scene.Context.FacingPoint.x, c.expected.x);
    EXPECT_EQ(scene.Context.FacingPoint.y, c.expected.y);
    EXPECT_EQ(scene.Context.FacingPoint.z, c.expected.z);
  }
}

}  // namespace
}  // namespace lm3
