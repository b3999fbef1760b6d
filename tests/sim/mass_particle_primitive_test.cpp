#include "sim/mass_particle_primitive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/enumerations.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3::prim::massparticle {
namespace {

UpdateInfo Update(float frames, float rate) {
  UpdateInfo update;
  update.SetFrameDelta(frames);
  update.SetGenerationRate(rate);
  return update;
}

const res::MassParticle* WriteRecord(test::EmitterRecordFile& file, std::uint8_t repeated) {
  file.U32("StartDelay", 1)
      .U32("StartDelayRange", 0)
      .U32("Life", 2)
      .U32("LifeRange", 0)
      .U32("GenerationFrames", 1)
      .U8("LifeRepeated", repeated);
  return file.Load<res::MassParticle>();
}

TEST(MassParticlePrimitiveTest, InitialisationSetsTheLifePeriodAndTheConstants) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterMassParticle);
  const res::MassParticle* record = WriteRecord(file, 1);
  std::vector<Primitive> elements(2);
  std::memset(static_cast<void*>(elements.data()), 0xAB, sizeof(Primitive) * 2);
  InitializeMassParticlePrimitive(elements.data(), elements.data() + 2, record, XorShiftRandom(),
                                  0);
  for (const Primitive& e : elements) {
    EXPECT_EQ(e.Life.End, 4 << 16);
    EXPECT_EQ(e.Life.Clock, 0);
    EXPECT_EQ(e.Life.Level, 1.0f);
    EXPECT_EQ(e.Life.Speed, 0.25f);
    EXPECT_EQ(e.Life.Restart, 1);
    EXPECT_EQ(e.Reserved, 0u);
    EXPECT_EQ(e.Stamped, 0);
    EXPECT_EQ(e.UnitValue, 1.0f);
    EXPECT_EQ(e.ZeroValue, 0.0f);
    EXPECT_EQ(e.ZeroVector1.x, 0.0f);
    EXPECT_EQ(e.ZeroVector1.w, 1.0f);
    EXPECT_EQ(e.UnitFactors[7], 1.0f);
  }
}

TEST(MassParticlePrimitiveTest, ElementsAreStampedFromTheFirstUpdateAndRestartWhenRepeated) {
  for (const std::uint8_t repeated : {std::uint8_t{0}, std::uint8_t{1}}) {
    test::EmitterRecordFile file(NodeTypeConst_EmitterMassParticle);
    const res::MassParticle* record = WriteRecord(file, repeated);
    std::vector<Primitive> elements(1);
    InitializeMassParticlePrimitive(elements.data(), elements.data() + 1, record, XorShiftRandom(),
                                    0);
    std::int32_t live[1] = {-1};
    const UpdateInfo update = Update(1.0f, 0.5f);
    for (int frame = 1; frame <= 4; ++frame) {
      EXPECT_EQ(UpdateMassParticlePrimitive(elements.data(), elements.data() + 1, 3, live, update),
                1);
      EXPECT_EQ(live[0], 3);
    }
    EXPECT_EQ(elements[0].Stamped, 1);
    EXPECT_EQ(elements[0].StampRate, 0.5f);
    EXPECT_EQ(elements[0].StampDelta, 1.0f);
    // Past the period: gone for good, or into the next cycle.
    EXPECT_EQ(UpdateMassParticlePrimitive(elements.data(), elements.data() + 1, 3, live, update),
              repeated);
    if (repeated != 0) {
      EXPECT_EQ(elements[0].Life.Clock, 1 << 16);
      EXPECT_EQ(elements[0].Life.Level, 1.0f);
    }
  }
}

TEST(MassParticlePrimitiveTest, HugeFrameCountsSaturateThePeriod) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterMassParticle);
  file.U32("StartDelay", 0xFFFFFFFFu).U32("Life", 0xFFFFFFFFu).U32("GenerationFrames", 7);
  const res::MassParticle* record = file.Load<res::MassParticle>();
  std::vector<Primitive> elements(1);
  InitializeMassParticlePrimitive(elements.data(), elements.data() + 1, record, XorShiftRandom(),
                                  0);
  EXPECT_EQ(elements[0].Life.End, INT32_MAX);
}

}  // namespace
}  // namespace lm3::prim::massparticle
