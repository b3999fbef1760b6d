// The values the MassParticle passes hand the graphics card, worked out from
// the record, the element and the state.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "render/mass_particle_element.h"
#include "render/mass_particle_pass_values.h"
#include "tests/support/mass_particle_record_writer.h"
#include "tests/support/vector_expectations.h"

namespace lm3 {
namespace {

using test::ExpectVector;
using Writer = test::MassParticleRecordWriter;

// The count is BaseCount times the rate, cut to a whole number and held between 0 and Capacity:
// 100 x 0.333 gives 33, while a rate of 2 would give 200 but stops at 100.
TEST(MassParticlePassValuesTest, DrawnParticlesFollowTheGenerationRateWithinTheCapacity) {
  MassParticleGpuState state;
  state.BaseCount = 100;
  state.Capacity = 100;
  // Converting a NaN to an integer is undefined in C++, so this rate needs a result of its own,
  // which is no particles.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::pair<float, std::int32_t> cases[] = {
      {1.0f, 100}, {0.5f, 50}, {0.333f, 33}, {2.0f, 100}, {0.0f, 0}, {-1.0f, 0}, {nan, 0}};
  for (const auto& [rate, count] : cases)
    EXPECT_EQ(GetMassParticleDrawCount(state, rate), count) << rate;
  // A larger capacity scale leaves room above the record's count.
  state.Capacity = 400;
  // The rate applies to BaseCount and not to Capacity: 100 x 2 is 200, which fits within 400.
  EXPECT_EQ(GetMassParticleDrawCount(state, 2.0f), 200);
}

// A life that doesn't repeat adds 1 to the index and the OnGenerateTime matrix type adds 2, so
// both together give 3. On adds nothing, just like Off.
TEST(MassParticlePassValuesTest, StepProgramByRepeatAndBirthTransform) {
  struct Case {
    bool repeat;
    std::uint32_t matrixType;
    std::uint32_t program;
  };
  const Case cases[] = {{true, MatrixParentNodeInfluenceTypeConst_Off, 0},
                        {false, MatrixParentNodeInfluenceTypeConst_Off, 1},
                        {true, MatrixParentNodeInfluenceTypeConst_On, 0},
                        {true, MatrixParentNodeInfluenceTypeConst_OnGenerateTime, 2},
                        {false, MatrixParentNodeInfluenceTypeConst_OnGenerateTime, 3}};
  for (const Case& c : cases) {
    Writer writer;
    writer.Flag("LifeRepeated", c.repeat).U32("MatrixParentInfluenceType", c.matrixType);
    EXPECT_EQ(GetStepProgramIndex(writer.Build()), c.program)
        << c.repeat << ", " << c.matrixType;
  }
}

// The element's factors multiply the record's values, while its gravity offset is added:
// deceleration 0.5 x 2 = 1, noise interval 0.25 x 8 = 2, noise strength 4 x 3 = 12, gravity x 1 +
// 10 = 11. The noise start goes through unchanged.
TEST(MassParticlePassValuesTest, StepConstantsCombineTheRecordAndTheElementsFactors) {
  Writer writer;
  writer.Vec4("Gravity", 1, 2, 3)
      .F32("Deceleration", 0.5f)
      .F32("NoiseParamY", 0.25f)  // interval
      .F32("NoiseParamZ", 0.75f)  // start
      .F32("NoiseParamW", 4.0f);  // strength
  MassParticleElement element{};
  element.ZeroValue = 0.125f;                    // speed acceleration
  element.ZeroVector1 = Vector3(10, 20, 30, 1);  // gravity offset
  element.UnitFactors[0] = 2.0f;                 // deceleration
  element.UnitFactors[1] = 3.0f;                 // noise strength
  element.UnitFactors[2] = 8.0f;                 // noise interval
  const StepConstants c = GetStepConstants(writer.Build(), element, 1.5f);
  ExpectVector(c.ElapsedTime, 1.5f, 0, 0, 0);
  // The fourth component carries the speed acceleration; the offset's own fourth component, 1,
  // isn't added in.
  ExpectVector(c.Gravity, 11, 22, 33, 0.125f);
  ExpectVector(c.Deceleration, 1.0f, 0, 0, 0);
  ExpectVector(c.NoiseParam, 1.0f, 2.0f, 0.75f, 12.0f);
}

TEST(MassParticlePassValuesTest, InitialStatePassParameters) {
  // Each shape gives one angle pair with its larger end first, Angle0 and Angle1 for generation,
  // Angle2 and Angle3 for the goal, so both pairs are tried in both orders.
  Writer writer;
  writer.U32("Life", 90)
      .U32("LifeRange", 10)
      .U32("StartDelay", 12)
      .U32("StartDelayRange", 3)
      .U32("GenerationFrames", 30)
      .F32("ColorSizeRateX", 0.5f)
      .F32("ColorSizeRateY", 0.25f)
      .U32("GenerateShapeType", GenerateShapeTypeConst_Sphere)
      .Vec4("GenerateShapeSize", 1, 2, 3)
      .F32("GenerateShapeHollowRatio", 0.5f)
      .F32("GenerateShapeAngle0", 90)
      .F32("GenerateShapeAngle1", 30)
      .F32("GenerateShapeAngle2", -10)
      .F32("GenerateShapeAngle3", 80)
      .Vec4("GoalShapeSize", 4, 5, 6)
      .F32("GoalShapeHollowRatio", 0.25f)
      .F32("GoalShapeAngle0", 0)
      .F32("GoalShapeAngle1", 360)
      .F32("GoalShapeAngle2", 180)
      .F32("GoalShapeAngle3", 0);
  const res::MassParticle* record = writer.Build();
  ExpectVector(GetLifetimePassParam(record), 90, 10, 0, 0);
  // Both delay values are handed over negated, the generation frames as they are, and the last
  // component is the call's own argument.
  ExpectVector(GetStartAgePassParam(record, 4), -12, -3, 30, 4);
  // 2 x a 300-line viewport x size x the emitter's x scale.
  ExpectVector(GetPointSizePassParam(record, 300, 2.0f), 600, 150, 0, 0);
  // Each range as its start and width, whichever end comes first.
  ExpectVector(GetShapeRadius(res::GetGenerateShapeBlock(record)), 1, 2, 3, 0.5f);
  // 90 and 30 become start 30 and width 60; -10 and 80 become start -10 and width 90.
  ExpectVector(GetShapeAngles(res::GetGenerateShapeBlock(record)), 30, 60, -10, 90);
  ExpectVector(GetShapeRadius(res::GetGoalShapeBlock(record)), 4, 5, 6, 0.25f);
  // A full turn keeps its width of 360 and isn't wrapped to 0.
  ExpectVector(GetShapeAngles(res::GetGoalShapeBlock(record)), 0, 360, 0, 180);
}

}  // namespace
}  // namespace lm3
