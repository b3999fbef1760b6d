#include "sim/quad_primitive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/enumerations.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3::prim::quad {
namespace {

using test::EmitterRecordFile;
using test::FrameDelta;

void ExpectVector(const Vector3& v, float x, float y, float z, float w = 1.0f) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
  EXPECT_EQ(v.w, w);
}

void ExpectSameColor(const Vector4& a, const Vector4& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_EQ(a.w, b.w);
}

XorShiftRandom Seeded(std::uint32_t seed) {
  XorShiftRandom generator;
  SeedRandom(generator, seed);
  return generator;
}

TEST(QuadPrimitiveInitTest, AConstantQuadStartsAtItsRecordValues) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.Vec("TranslateValue", 1.0f, 2.0f, 3.0f)
      .Vec("ScaleValue", -1.0f, 2.0f, 3.0f)
      .Vec("RotateValue", 90.0f, 0.0f, -45.0f)
      .Vec("Size", 4.0f, 2.0f, 0.0f);
  const res::Quad* record = file.Load<res::Quad>();
  std::vector<Primitive> primitives(1);
  primitives[0].Reserved = 7;
  primitives[0].LastWorldPosition = Vector3(5, 5, 5, 5);
  InitializeQuadPrimitive(primitives.data(), primitives.data() + 1, record, Seeded(1), 0);
  const Primitive& p = primitives[0];
  ExpectVector(p.GeneratePosition, 0, 0, 0);
  ExpectVector(p.GenerateDirection, 1, 1, 1);
  ExpectVector(p.TranslateValue, 1, 2, 3);
  // A negative scale becomes 0.
  ExpectVector(p.ScaleValue, 0, 2, 3);
  EXPECT_EQ(static_cast<double>(p.RotateValue.x), 1.5707963705062866);
  EXPECT_EQ(p.RotateValue.z, DegreesToRadians(-45.0f));
  ExpectVector(p.Corner[0], -4, 2, 0);
  ExpectVector(p.Corner[1], 4, 2, 0);
  ExpectVector(p.Corner[2], -4, -2, 0);
  ExpectVector(p.Corner[3], 4, -2, 0);
  ExpectVector(p.LastWorldPosition, 0, 0, 0);
  ExpectVector(p.MovementDirection, 0, 0, 0);
  ExpectVector(p.FieldOffset, 0, 0, 0);
  EXPECT_EQ(p.Reserved, 0u);
  EXPECT_EQ(p.Life.Fresh, 1);
  EXPECT_EQ(p.Life.End, 10 << 16);
}

TEST(QuadPrimitiveInitTest, SharedCornerColoursCopyCornerZeroAndAConstantAlphaStaysAsDrawn) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U8("CornerColorShared", 1)
      .F32("Alpha", 1.2f)
      .Vec("Corner0Color", 0.5f, 0.25f, 0.75f, 0.0f)
      .Vec("Corner0ColorRange", 0.2f, 0.2f, 0.2f, 0.0f)
      .Vec("Corner1Color", 0.0f, 0.0f, 0.0f, 0.0f);
  const res::Quad* record = file.Load<res::Quad>();
  std::vector<Primitive> primitives(3);
  InitializeQuadPrimitive(primitives.data(), primitives.data() + 3, record, Seeded(4), 0);
  for (const Primitive& p : primitives) {
    EXPECT_EQ(p.Alpha, 1.2f);
    EXPECT_EQ(p.CornerColor[0].w, 1.0f);
    for (int i = 1; i < 4; ++i) {
      ExpectSameColor(p.CornerColor[i], p.CornerColor[0]);
    }
  }
  // Drawn per primitive: the colours differ between slots.
  EXPECT_NE(primitives[0].CornerColor[0].x, primitives[1].CornerColor[0].x);
}

TEST(QuadPrimitiveInitTest, InitialisersWorkOnACopyOfTheEmittersGenerator) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.Vec("TranslateValueRange", 5.0f, 5.0f, 5.0f).U32("LifeRange", 5);
  const res::Quad* record = file.Load<res::Quad>();
  XorShiftRandom emitterGenerator = Seeded(77);
  const XorShiftRandom before = emitterGenerator;
  std::vector<Primitive> first(2);
  std::vector<Primitive> second(2);
  InitializeQuadPrimitive(first.data(), first.data() + 2, record, emitterGenerator, 0);
  InitializeQuadPrimitive(second.data(), second.data() + 2, record, emitterGenerator, 0);
  // The emitter's generator has not moved, so a second batch repeats the
  // first one's values.
  EXPECT_EQ(emitterGenerator.w, before.w);
  EXPECT_EQ(emitterGenerator.x, before.x);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(first[i].TranslateValue.x, second[i].TranslateValue.x);
    EXPECT_EQ(first[i].TranslateValue.z, second[i].TranslateValue.z);
    EXPECT_EQ(first[i].Life.End, second[i].Life.End);
  }
  // Within one batch the draws go on from slot to slot.
  EXPECT_NE(first[0].TranslateValue.x, first[1].TranslateValue.x);
}

TEST(QuadPrimitiveInitTest, VertexCornersAndStrayTypeValues) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("TransformType", TransformTypeConst_Vertex)
      .Vec("Vertex0", -1.0f, 1.0f, 0.0f)
      .Vec("Vertex1", 1.0f, 1.0f, 0.0f)
      .Vec("Vertex2", -1.0f, -1.0f, 0.0f)
      .Vec("Vertex3", 1.0f, -2.0f, 0.5f);
  const res::Quad* record = file.Load<res::Quad>();
  std::vector<Primitive> primitives(1);
  InitializeQuadPrimitive(primitives.data(), primitives.data() + 1, record, Seeded(2), 0);
  ExpectVector(primitives[0].Corner[3], 1.0f, -2.0f, 0.5f);

  // A type value beyond the enumerations is Constant for its own channel.
  EmitterRecordFile stray(NodeTypeConst_EmitterQuad);
  stray.U32("ScaleType", 6)
      .U32("RotateType", 0x40)
      .U32("AlphaType", 2)
      .U32("ColorType", 5)
      .U32("TransformType", 9)
      .F32("Alpha", 0.5f)
      .Vec("Corner0Color", 0.25f, 0.5f, 0.75f, 0.0f)
      .Vec("Corner1Color", 0.25f, 0.5f, 0.75f, 0.0f)
      .Vec("Corner2Color", 0.25f, 0.5f, 0.75f, 0.0f)
      .Vec("Corner3Color", 0.25f, 0.5f, 0.75f, 0.0f)
      .Vec("ScaleValue", 2.0f, 3.0f, 4.0f)
      .Vec("Size", 1.0f, 1.0f, 0.0f);
  const res::Quad* strayRecord = stray.Load<res::Quad>();
  InitializeQuadPrimitive(primitives.data(), primitives.data() + 1, strayRecord, Seeded(2), 0);
  const Primitive& p = primitives[0];
  ExpectVector(p.ScaleValue, 2, 3, 4);
  ExpectVector(p.RotateValue, 0, 0, 0);
  EXPECT_EQ(p.Alpha, 0.5f);
  EXPECT_EQ(p.CornerColor[2].y, 0.5f);
  EXPECT_EQ(p.CornerColor[2].w, 0.5f);
  ExpectVector(p.Corner[1], 1, 1, 0);
}

TEST(QuadPrimitiveUpdateTest, ListsLivePrimitivesAndSkipsTheTransformInTheFrameOfGeneration) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("TranslateType", TranslateTypeConst_NewtonDynamics)
      .Vec("TranslateSpeed", 1.0f, 0.0f, 0.0f)
      .Vec("Size", 1.0f, 1.0f, 0.0f);
  const res::Quad* record = file.Load<res::Quad>();
  EmitterRecordFile deadFile(NodeTypeConst_EmitterQuad);
  deadFile.U32("Life", 0);
  const res::Quad* dead = deadFile.Load<res::Quad>();

  std::vector<Primitive> primitives(3);
  XorShiftRandom generator = Seeded(3);
  InitializeQuadPrimitive(primitives.data(), primitives.data() + 1, record, generator, 0);
  InitializeQuadPrimitive(primitives.data() + 1, primitives.data() + 2, dead, generator, 0);
  InitializeQuadPrimitive(primitives.data() + 2, primitives.data() + 3, record, generator, 0);

  const UpdateInfo update = FrameDelta(1.0f);
  std::int32_t live[3] = {-1, -1, -1};
  EXPECT_EQ(UpdateQuadPrimitive(primitives.data(), primitives.data() + 3, 10, live, update, record,
                                generator),
            2);
  EXPECT_EQ(live[0], 10);
  EXPECT_EQ(live[1], 12);
  // Fresh: no transform in the frame of generation.
  EXPECT_EQ(primitives[0].TranslateValue.x, 0.0f);
  EXPECT_EQ(primitives[0].Life.Fresh, 0);

  EXPECT_EQ(UpdateQuadPrimitive(primitives.data(), primitives.data() + 3, 10, live, update, record,
                                generator),
            2);
  EXPECT_EQ(primitives[0].TranslateValue.x, 1.0f);
  EXPECT_EQ(primitives[2].TranslateValue.x, 1.0f);
  // A life of 0 never runs, however long it is updated.
  for (int i = 0; i < 20; ++i) {
    UpdateQuadPrimitive(primitives.data() + 1, primitives.data() + 2, 11, live, update, dead,
                        generator);
  }
  EXPECT_EQ(UpdateQuadPrimitive(primitives.data() + 1, primitives.data() + 2, 11, live, update,
                                dead, generator),
            0);
}

TEST(QuadPrimitiveUpdateTest, CurveColoursAreFilledByTheColourStepOfTheFirstUpdate) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("ColorType", ColorTypeConst_Curve)
      .F32("Alpha", 0.5f)
      .VectorCurve("Corner0ColorCurve", {test::VectorKeyAt(0.0f, 1.5f, -0.5f, 0.25f, 0.9f)})
      .VectorCurve("Corner1ColorCurve", {test::VectorKeyAt(0.0f, 0.1f, 0.2f, 0.3f, 0.9f)});
  const res::Quad* record = file.Load<res::Quad>();
  std::vector<Primitive> primitives(1);
  primitives[0].CornerColor[0] = Vector4(7, 7, 7, 7);
  XorShiftRandom generator = Seeded(3);
  InitializeQuadPrimitive(primitives.data(), primitives.data() + 1, record, generator, 0);
  EXPECT_EQ(primitives[0].CornerColor[0].x, 7.0f);
  EXPECT_EQ(primitives[0].CornerColor[0].w, 0.5f);

  std::int32_t live[1];
  UpdateQuadPrimitive(primitives.data(), primitives.data() + 1, 0, live, FrameDelta(1.0f), record,
                      generator);
  // Clamped per channel; w is the alpha, not the curve's own.
  ExpectSameColor(primitives[0].CornerColor[0], Vector4(1.0f, 0.0f, 0.25f, 0.5f));
  ExpectSameColor(primitives[0].CornerColor[1], Vector4(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST(QuadPrimitiveUpdateTest, SizeCurveCornersFollowFromTheFirstUpdate) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("TransformType", TransformTypeConst_Curve)
      .VectorCurve("SizeCurve", {test::VectorKeyAt(0.0f, 1.0f, 1.0f, 0.0f),
                                 test::VectorKeyAt(1.0f, 3.0f, 5.0f, 0.0f)});
  const res::Quad* record = file.Load<res::Quad>();
  std::vector<Primitive> primitives(1);
  XorShiftRandom generator = Seeded(3);
  InitializeQuadPrimitive(primitives.data(), primitives.data() + 1, record, generator, 0);
  std::int32_t live[1];
  UpdateQuadPrimitive(primitives.data(), primitives.data() + 1, 0, live, FrameDelta(1.0f), record,
                      generator);
  // Progress 0.1 after one of ten frames.
  EXPECT_NEAR(primitives[0].Corner[3].x, 1.2f, 1e-5f);
  EXPECT_NEAR(primitives[0].Corner[3].y, -1.4f, 1e-5f);
  EXPECT_NEAR(primitives[0].Corner[0].x, -1.2f, 1e-5f);
}

// The colour key decides once per range which corners are copies of corner
// 0: all of them when the record shares corner 0's colour, otherwise those
// whose curves give corner 0's colour for every primitive, which only curves
// without a random variation can.
TEST(QuadPrimitiveUpdateTest, CornersCopyCornerZeroWhereTheirCurvesVaryAlike) {
  const char* const kCurves[] = {"Corner0ColorCurve", "Corner1ColorCurve", "Corner2ColorCurve",
                                 "Corner3ColorCurve"};
  struct Case {
    const char* name;
    std::uint32_t colorType;
    bool cornersShared;
    // A corner whose curve differs in one key value, or has a range, or a
    // shared factor; -1 for none.
    int otherValue;
    int ranged;
    int sharedFactor;
    bool copies[4];
  };
  const Case kCases[] = {
      {"four equal curves", ColorTypeConst_Curve, false, -1, -1, -1, {false, true, true, true}},
      {"one curve differs", ColorTypeConst_Curve, false, 2, -1, -1, {false, true, false, true}},
      {"one curve is varied", ColorTypeConst_Curve, false, -1, 1, -1, {false, false, true, true}},
      {"corner 0 is varied", ColorTypeConst_Curve, false, -1, 0, -1, {false, false, false, false}},
      {"a shared factor", ColorTypeConst_Curve, false, -1, -1, 3, {false, true, true, false}},
      {"constant colour", ColorTypeConst_Constant, false, -1, -1, -1, {false, false, false, false}},
      {"shared corner colour", ColorTypeConst_Constant, true, 1, 2, -1, {false, true, true, true}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("ColorType", c.colorType).U8("CornerColorShared", c.cornersShared ? 1 : 0);
    for (int corner = 0; corner < 4; ++corner) {
      const float end = corner == c.otherValue ? 0.5f : 0.25f;
      file.VectorCurve(kCurves[corner], {test::VectorKeyAt(0.0f, 1.0f, 0.5f, 0.0f),
                                         test::VectorKeyAt(1.0f, end, 0.5f, 1.0f)});
    }
    if (c.ranged >= 0) {
      file.Vec(("Corner" + std::to_string(c.ranged) + "ColorRange").c_str(), 0.0f, 0.25f, 0.0f);
    }
    if (c.sharedFactor >= 0) {
      file.U8(("Corner" + std::to_string(c.sharedFactor) + "ColorRandomShared").c_str(), 1);
    }
    const ColorKey key = GetColorKey(file.Load<res::Quad>());
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_EQ(key.CopiesCornerZero[corner], c.copies[corner]) << "corner " << corner;
    }
  }
}

}  // namespace
}  // namespace lm3::prim::quad
