// The starting values of root and ControlNull instances: centre values,
// clamps, the order and number of random draws.

#include <gtest/gtest.h>

#include <cstring>

#include "sim/instance_initial_values.h"
#include "tests/sim/effect_instance_fixture.h"

namespace lm3 {
namespace {

using test::NodeId;
using test::Writer;

// Each test builds a record, runs an initialiser on it with a default generator and reads the
// instance back. The expected results rest on every default generator starting from the same
// state, which makes the draws repeatable.
class InstanceInitialValuesTest : public ::testing::Test {
 protected:
  // A ControlNull record under the root with every channel Constant, shape
  // Point and ColorType Constant; adjust sets more fields.
  template <typename Adjust>
  const res::ControlNull* Record(Adjust&& adjust) {
    Writer writer;
    const NodeId node = writer.AddNode(Writer::kRoot, NodeTypeConst_ControlNull);
    writer.SetVec4(node, writer.FieldAt(node, "ScaleValue"), 2.0f, 3.0f, 4.0f, 1.0f);
    writer.SetVec4(node, writer.FieldAt(node, "RotateValue"), 90.0f, 0.0f, 180.0f, 1.0f);
    writer.SetVec4(node, writer.FieldAt(node, "TranslateValue"), 1.0f, 2.0f, 3.0f, 1.0f);
    writer.SetF32(node, writer.FieldAt(node, "Alpha"), 0.5f);
    writer.SetVec4(node, writer.FieldAt(node, "Color"), 0.2f, 0.4f, 0.6f, 1.0f);
    // Runs after the base values are written, so a test can replace one of them: the clamp test
    // turns the scale x of 2 into -2 here.
    adjust(writer, node);
    // Each file stays in the fixture until the test ends, so a test can ask for a second record
    // and still use the first. Holding it by pointer keeps its address fixed when the vector
    // grows.
    files_.push_back(std::make_unique<test::LoadedFile>(writer));
    return files_.back()->RecordOf<res::ControlNull>(node);
  }
  const res::ControlNull* Record() {
    return Record([](Writer&, NodeId) {});
  }

  // How many draws the initialisation took from a default generator.
  static int DrawsTaken(const XorShiftRandom& after) {
    // Replays a fresh generator one draw at a time until its whole state equals the one given.
    // After 13 draws the match comes at n == 13. This only works if the generator under test also
    // began in the default state.
    XorShiftRandom probe;
    for (int n = 0; n < 64; ++n) {
      if (probe.x == after.x && probe.y == after.y && probe.z == after.z && probe.w == after.w) {
        return n;
      }
      NextRandom(probe);
    }
    // More than 63 draws, or a different start, gives -1, which equals no expected count and so
    // fails the test.
    return -1;
  }

  std::vector<std::unique_ptr<test::LoadedFile>> files_;
};

// Compares exactly, w included, so the expected numbers must be ones the code reaches without
// rounding.
void ExpectVector(const Vector3& v, float x, float y, float z, float w) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
  EXPECT_EQ(v.w, w);
}

// A range of zero changes no value, yet its draw is still taken: the results equal the centres
// while the generator has moved on by 13.
TEST_F(InstanceInitialValuesTest, ZeroRangesGiveTheCentreValues) {
  XorShiftRandom random;
  RootInstanceRecord instance{};
  InitializeRootInstance(Record(), random, instance, 0);
  const InstanceChannels& c = instance.Channels;
  EXPECT_EQ(c.ScaleValue.x, 2.0f);
  EXPECT_EQ(c.ScaleValue.z, 4.0f);
  Vector3 radians;
  // The record holds degrees and the instance radians. Converting the expected angles with the
  // library's own function lets them be compared exactly.
  Vector3DegreesToRadians(Vector3(90.0f, 0.0f, 180.0f), radians);
  EXPECT_EQ(c.RotateValue.x, radians.x);
  EXPECT_EQ(c.RotateValue.z, radians.z);
  ExpectVector(c.GeneratePosition, 0.0f, 0.0f, 0.0f, 1.0f);
  ExpectVector(c.GenerateDirection, 1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(c.TranslateValue.x, 1.0f);
  EXPECT_EQ(c.TranslateValue.y, 2.0f);
  EXPECT_EQ(c.TranslateValue.z, 3.0f);
  EXPECT_EQ(c.Alpha, 0.5f);
  EXPECT_EQ(c.Color[0], 0.2f);
  EXPECT_EQ(c.Color[2], 0.6f);
  ExpectVector(c.LastWorldPosition, 0.0f, 0.0f, 0.0f, 1.0f);
  ExpectVector(c.FieldDisplacement, 0.0f, 0.0f, 0.0f, 1.0f);
  // Scale 3 (no uniform flag), rotate 3, translate 3, alpha 1, colour 3.
  EXPECT_EQ(DrawsTaken(random), 13);
}

TEST_F(InstanceInitialValuesTest, DrawCountsByKindAndFlags) {
  struct Case {
    const char* name;
    bool controlNull;
    bool uniform;
    bool shared;
    int draws;
  };
  // From the base of 13, uniform scale takes one draw instead of three (1 + 3 + 3 + 1 + 3 = 11), a
  // shared colour factor does the same for colour, and a ControlNull adds two (2 + 13 = 15).
  const Case cases[] = {
      {"root", false, false, false, 13},
      {"root, uniform scale", false, true, false, 11},
      {"root, shared colour factor", false, false, true, 11},
      {"ControlNull: life and start delay first", true, false, false, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const res::ControlNull* record = Record([&c](Writer& w, NodeId n) {
      w.SetU8(n, w.FieldAt(n, "ScaleUniform"), c.uniform ? 1 : 0);
      w.SetU8(n, w.FieldAt(n, "ColorRandomShared"), c.shared ? 1 : 0);
    });
    // A new generator for each case, since the count is measured from the default state.
    XorShiftRandom random;
    if (c.controlNull) {
      ControlNullInstanceRecord instance{};
      InitializeControlNullInstance(record, random, instance, 0);
    } else {
      RootInstanceRecord instance{};
      InitializeRootInstance(record, random, instance, 0);
    }
    EXPECT_EQ(DrawsTaken(random), c.draws);
  }
}

TEST_F(InstanceInitialValuesTest, ScaleIsClampedAndUniformScaleIsOneValue) {
  const res::ControlNull* record = Record([](Writer& w, NodeId n) {
    w.SetVec4(n, w.FieldAt(n, "ScaleValue"), -2.0f, 3.0f, 4.0f, 1.0f);
  });
  XorShiftRandom random;
  RootInstanceRecord instance{};
  InitializeRootInstance(record, random, instance, 0);
  // Only the lower bound acts here: -2 becomes 0, while 3 passes unchanged.
  EXPECT_EQ(instance.Channels.ScaleValue.x, 0.0f);
  EXPECT_EQ(instance.Channels.ScaleValue.y, 3.0f);

  const res::ControlNull* uniform = Record([](Writer& w, NodeId n) {
    w.SetU8(n, w.FieldAt(n, "ScaleUniform"), 1);
    w.SetVec4(n, w.FieldAt(n, "ScaleValueRange"), 1.0f, 0.0f, 0.0f, 0.0f);
  });
  InitializeRootInstance(uniform, random, instance, 0);
  // The centres are 2, 3 and 4, so equal components show that one value was used for all three
  // axes. The generator has already been used above, which does no harm because only the
  // components are compared with each other.
  EXPECT_EQ(instance.Channels.ScaleValue.x, instance.Channels.ScaleValue.y);
  EXPECT_EQ(instance.Channels.ScaleValue.x, instance.Channels.ScaleValue.z);
}

TEST_F(InstanceInitialValuesTest, AlphaIsClampedOnlyByTheConstantColour) {
  for (std::uint32_t colorType : {ColorTypeConst_Constant, ColorTypeConst_Curve}) {
    SCOPED_TRACE(colorType);
    const res::ControlNull* record = Record([colorType](Writer& w, NodeId n) {
      w.SetF32(n, w.FieldAt(n, "Alpha"), 1.4f);
      w.SetU32(n, w.FieldAt(n, "ColorType"), colorType);
    });
    XorShiftRandom random;
    RootInstanceRecord instance{};
    InitializeRootInstance(record, random, instance, 0);
    // With the Constant type 1.4 is cut to 1; with Curve it is still 1.4 after initialisation.
    EXPECT_EQ(instance.Channels.Alpha, colorType == ColorTypeConst_Constant ? 1.0f : 1.4f);
  }
}

TEST_F(InstanceInitialValuesTest, SpeedAlongAPointsDirectionIsTheSpeedAsStored) {
  RootInstanceRecord results[2] = {};
  for (int along = 0; along < 2; ++along) {
    const res::ControlNull* record = Record([along](Writer& w, NodeId n) {
      w.SetU32(n, w.FieldAt(n, "TranslateType"), TranslateTypeConst_NewtonDynamics);
      w.SetVec4(n, w.FieldAt(n, "TranslateSpeed"), 1.0f, -2.0f, 3.0f, 1.0f);
      w.SetVec4(n, w.FieldAt(n, "TranslateSpeedRange"), 0.5f, 0.5f, 0.5f, 0.0f);
      w.SetU8(n, w.FieldAt(n, "TranslateSpeedAlongGenerateDirection"), static_cast<std::uint8_t>(along));
    });
    // Both passes start from the same state, so the speed offsets drawn from the range are the
    // same and only the flag differs.
    XorShiftRandom random;
    InitializeRootInstance(record, random, results[along], 0);
  }
  // Comparing the bytes covers the whole record, so a difference in any other channel would fail
  // too.
  EXPECT_EQ(std::memcmp(&results[0], &results[1], sizeof results[0]), 0);
  // Shows that the range really moved the speed away from its centre.
  EXPECT_NE(results[0].Channels.TranslateSpeed.y, -2.0f);
}

TEST_F(InstanceInitialValuesTest, ControlNullInstanceLifeStartsAtItsFirstUpdate) {
  const res::ControlNull* record = Record([](Writer& w, NodeId n) {
    w.SetU32(n, w.FieldAt(n, "StartDelay"), 5);
    w.SetU32(n, w.FieldAt(n, "Life"), 20);
  });
  XorShiftRandom random;
  ControlNullInstanceRecord instance{};
  InitializeControlNullInstance(record, random, instance, 0);
  EXPECT_EQ(instance.Life.Clock, 0);
  // Times are 16.16 fixed point, so 20 frames are 20 << 16. The start delay of 5 is in neither the
  // clock nor the end.
  EXPECT_EQ(instance.Life.End, 20 << 16);
}

TEST_F(InstanceInitialValuesTest, TranslationStartsFromThePointOnTheShape) {
  const res::ControlNull* record = Record([](Writer& w, NodeId n) {
    w.SetU32(n, w.FieldAt(n, "GenerateShapeType"), GenerateShapeTypeConst_Cube);
    w.SetVec4(n, w.FieldAt(n, "GenerateShapeSize"), 4.0f, 4.0f, 4.0f, 1.0f);
  });
  XorShiftRandom random;
  RootInstanceRecord instance{};
  InitializeRootInstance(record, random, instance, 0);
  const InstanceChannels& c = instance.Channels;
  // Makes sure the cube gave an offset; with a position of zero the sums below would hold even if
  // it were never added.
  EXPECT_NE(c.GeneratePosition.x, 0.0f);
  EXPECT_EQ(c.TranslateValue.x, 1.0f + c.GeneratePosition.x);
  EXPECT_EQ(c.TranslateValue.z, 3.0f + c.GeneratePosition.z);
}

TEST_F(InstanceInitialValuesTest, WorldPositionFollowsTranslationAndDisplacement) {
  RootInstanceRecord instance{};
  instance.Channels.TranslateValue = Vector3(1.0f, 2.0f, 3.0f);
  instance.Channels.FieldDisplacement = Vector3(0.5f, 0.0f, 0.0f);
  Matrix44 m;
  SetIdentityMatrix44(m);
  // Element 12 is the x translation: 10 + 1 + 0.5 gives 11.5.
  m.m[12] = 10.0f;
  UpdateInstanceWorldPosition(instance.Channels, m);
  ExpectVector(instance.Channels.LastWorldPosition, 11.5f, 2.0f, 3.0f, 1.0f);
}

}  // namespace
}  // namespace lm3
