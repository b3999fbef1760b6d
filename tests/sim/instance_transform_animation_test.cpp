// The animation of root and ControlNull instances and the local matrix of a
// ControlNull instance.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/matrix.h"
#include "sim/instance_records.h"
#include "sim/instance_transform_animation.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using test::EmitterRecordFile;
using test::FloatKeyAt;
using test::FrameDelta;
using test::VectorKeyAt;

// Half of pi, rounded to float.
constexpr float kQuarterTurn = 1.5707963705062866f;

using Build = void (*)(const res::ControlNull*, const InstanceChannels&, Matrix44&);

// Runs one of the two builders and returns its matrix. The matrix is set to identity first, so no
// element is uninitialised whatever the builder writes.
Matrix44 Built(Build build, const res::ControlNull* record, const InstanceChannels& instance) {
  Matrix44 m;
  SetIdentityMatrix44(m);
  build(record, instance, m);
  return m;
}

// Copies the 16 elements into a vector so that gtest can compare whole matrices, exactly, and
// print them when they differ.
std::vector<float> Elements(const Matrix44& m) { return std::vector<float>(m.m, m.m + 16); }

// The point 1 is scaled to 2 and then moved to 3; translating first would give (1 + 1) * 2 = 4.
// There is no rotation, so both builders must agree.
TEST(InstanceMatrixTest, ScaleThenRotateThenTranslate) {
  EmitterRecordFile file(NodeTypeConst_ControlNull);
  const auto* record = file.Load<res::ControlNull>();
  InstanceChannels instance{};
  instance.ScaleValue = Vector3(2, 2, 2);
  instance.TranslateValue = Vector3(1, 0, 0);
  for (Build build : {&BuildControlNullInstanceMatrixZXY, &BuildControlNullInstanceMatrixXYZ}) {
    Vector3 point(1, 0, 0);
    TransformVector4(point, Built(build, record, instance));
    EXPECT_EQ(point.x, 3.0f);
    EXPECT_EQ(point.y, 0.0f);
    EXPECT_EQ(point.z, 0.0f);
  }
}

TEST(InstanceMatrixTest, TheRotationOrdersDifferOnlyForMoreThanOneAngle) {
  EmitterRecordFile file(NodeTypeConst_ControlNull);
  const auto* record = file.Load<res::ControlNull>();
  InstanceChannels instance{};
  instance.ScaleValue = Vector3(1, 1, 1);
  instance.RotateValue = Vector3(kQuarterTurn, 0, kQuarterTurn);
  EXPECT_NE(Elements(Built(&BuildControlNullInstanceMatrixZXY, record, instance)),
            Elements(Built(&BuildControlNullInstanceMatrixXYZ, record, instance)));
  // With a single angle the other two rotations are identities, so their order cannot matter and
  // the matrices must match element for element.
  for (const Vector3& angles : {Vector3(kQuarterTurn, 0, 0), Vector3(0, 0.3f, 0), Vector3(0, 0, -1)}) {
    instance.RotateValue = angles;
    EXPECT_EQ(Elements(Built(&BuildControlNullInstanceMatrixZXY, record, instance)),
              Elements(Built(&BuildControlNullInstanceMatrixXYZ, record, instance)));
  }
}

// With all channels, (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (0, 2, 5).
// Each further case makes one type unknown, and only that step drops out: without scale the point
// ends at (0, 1, 5).
TEST(InstanceMatrixTest, AChannelOfAnUnknownTypeAddsNothing) {
  struct Case {
    const char* field;
    std::vector<float> point;  // where (1, 0, 0) goes
  };
  // Scale 2, a quarter turn about z, translation (0, 0, 5).
  const Case cases[] = {{nullptr, {0, 2, 5}},
                        {"ScaleType", {0, 1, 5}},
                        {"RotateType", {2, 0, 5}},
                        {"TranslateType", {0, 2, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field == nullptr ? "none" : c.field);
    EmitterRecordFile file(NodeTypeConst_ControlNull);
    // The first case has no field name and keeps the types as the file has them; the others write
    // 4 as the unknown type.
    if (c.field != nullptr) file.U32(c.field, 4);
    const auto* record = file.Load<res::ControlNull>();
    InstanceChannels instance{};
    instance.ScaleValue = Vector3(2, 2, 2);
    instance.RotateValue = Vector3(0, 0, kQuarterTurn);
    instance.TranslateValue = Vector3(0, 0, 5);
    Vector3 point(1, 0, 0);
    TransformVector4(point, Built(&BuildControlNullInstanceMatrixXYZ, record, instance));
    // The cosine of a float quarter turn is not exactly zero, so x and y need a tolerance. A turn
    // about z leaves z alone, so 0 + 5 stays exact.
    EXPECT_NEAR(point.x, c.point[0], 1e-6);
    EXPECT_NEAR(point.y, c.point[1], 1e-6);
    EXPECT_EQ(point.z, c.point[2]);
  }
}

// Both curves change after time zero, so a root that moved along them would show it. The position
// would leave 1 + 10 = 11, and the turning speed would drop from 90 degrees, giving less than
// three quarter turns after three frames.
TEST(InstanceAnimationTest, ARootInstanceReadsItsCurvesAtTimeZeroEveryFrame) {
  EmitterRecordFile file(NodeTypeConst_ControlNull);
  file.U32("TranslateType", TranslateTypeConst_CurveValue)
      .VectorCurve("TranslateValueCurve", {VectorKeyAt(0, 1, 2, 3), VectorKeyAt(1, 9, 9, 9)})
      .U32("RotateType", RotateTypeConst_CurveSpeed)
      .VectorCurve("RotateSpeedCurve", {VectorKeyAt(0, 90, 0, 0), VectorKeyAt(1, 0, 0, 0)});
  const auto* record = file.Load<res::ControlNull>();
  RootInstanceRecord instance{};
  // The curve gives the offset from this point, not the final position.
  instance.Channels.GeneratePosition = Vector3(10, 0, 0);
  std::vector<float> angles;
  for (int frame = 0; frame < 3; ++frame) {
    AnimateRootInstanceTransform(FrameDelta(1.0f), record, instance);
    EXPECT_EQ(instance.Channels.TranslateValue.x, 11.0f);
    EXPECT_EQ(instance.Channels.TranslateValue.z, 3.0f);
    angles.push_back(instance.Channels.RotateValue.x);
  }
  // The speed curve is in degrees per frame, the accumulated angle in radians.
  EXPECT_FLOAT_EQ(angles[0], kQuarterTurn);
  EXPECT_FLOAT_EQ(angles[2], 3 * kQuarterTurn);
}

// Every case starts from (0.5, 0.5, 0.5, 1.5). Constant brings only the alpha down to 1, Curve
// replaces the colour with the curve's (2, -1, 0.25) clamped to (1, 0, 0.25), and type 7 leaves
// even the alpha of 1.5 as it was.
TEST(InstanceAnimationTest, ColourFollowsTheColourTypeAndAnUnknownOneChangesNothing) {
  struct Case {
    std::uint32_t colorType;
    Vector4 color;
  };
  const Case cases[] = {// Constant: only the alpha is clamped.
                        {ColorTypeConst_Constant, {0.5f, 0.5f, 0.5f, 1.0f}},
                        // Curve: each channel clamped.
                        {ColorTypeConst_Curve, {1.0f, 0.0f, 0.25f, 1.0f}},
                        {7, {0.5f, 0.5f, 0.5f, 1.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorType);
    EmitterRecordFile file(NodeTypeConst_ControlNull);
    // Both keys hold the same value, so the expected colour does not depend on how far along the
    // curve the instance is.
    file.U32("ColorType", c.colorType)
        .VectorCurve("ColorCurve", {VectorKeyAt(0, 2, -1, 0.25f), VectorKeyAt(1, 2, -1, 0.25f)});
    const auto* record = file.Load<res::ControlNull>();
    ControlNullInstanceRecord instance{};
    // One frame into a life of ten, with a level to match: 1 - 1/10 = 0.9. The instance is
    // therefore well within its life when it is animated.
    instance.Life.End = 10 << 16;
    instance.Life.Clock = 1 << 16;
    instance.Life.Level = 0.9f;
    GetInstanceRecordColor(instance.Channels) = Vector4(0.5f, 0.5f, 0.5f, 1.5f);
    AnimateControlNullInstanceTransform(FrameDelta(1.0f), record, instance);
    const Vector4& color = GetInstanceRecordColor(instance.Channels);
    EXPECT_EQ(color.x, c.color.x);
    EXPECT_EQ(color.y, c.color.y);
    EXPECT_EQ(color.z, c.color.z);
    EXPECT_EQ(color.w, c.color.w);
  }
}

}  // namespace
}  // namespace lm3
