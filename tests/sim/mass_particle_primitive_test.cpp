/*
 * Checks the life cycle of mass particle elements, from the frame counts in a record to the
 * updates in which an element is listed as live. Initialisation adds the counts into one period in
 * 16.16 fixed point; each update then advances the clock, lists the element while the clock is
 * within the period, and stamps it with that update's rate and delta. Most tests initialise a
 * single element and step it frame by frame. An element must be initialised before it is stepped,
 * since the clock carries over from one step to the next.
 */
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

// The five frame counts of the period, in record order.
struct FrameCounts {
  std::uint32_t startDelay, startDelayRange, life, lifeRange, generationFrames;
};

// Fills in just the period's counts and the repeat flag. The counts are whole frames; the shift to
// 16.16 happens at initialisation.
const res::MassParticle* WriteRecord(test::EmitterRecordFile& file, const FrameCounts& counts,
                                     std::uint8_t repeated) {
  file.U32("StartDelay", counts.startDelay)
      .U32("StartDelayRange", counts.startDelayRange)
      .U32("Life", counts.life)
      .U32("LifeRange", counts.lifeRange)
      .U32("GenerationFrames", counts.generationFrames)
      .U8("LifeRepeated", repeated);
  return file.Load<res::MassParticle>();
}

// 10 + 0 + 30 + 0 + 20: a period of 60 frames.
constexpr FrameCounts kPeriodOf60{10, 0, 30, 0, 20};

TEST(MassParticlePrimitiveTest, InitialisationSetsTheLifePeriodAndTheConstants) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterMassParticle);
  const res::MassParticle* record = WriteRecord(file, {1, 0, 2, 0, 1}, 1);
  std::vector<Primitive> elements(2);
  // Fills the elements with a non-zero pattern first, so that a field the initialisation forgets
  // to write cannot pass as zero.
  std::memset(static_cast<void*>(elements.data()), 0xAB, sizeof(Primitive) * 2);
  InitializeMassParticlePrimitive(elements.data(), elements.data() + 2, record, XorShiftRandom(),
                                  0);
  for (const Primitive& e : elements) {
    // 1 + 0 + 2 + 0 + 1 makes 4 frames, and the speed below is its inverse, 1/4.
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

Primitive Initialized(const res::MassParticle* record) {
  Primitive element{};
  InitializeMassParticlePrimitive(&element, &element + 1, record, XorShiftRandom(), 0);
  return element;
}

// Advances one element and returns 1 if it was listed, otherwise 0. The base index 3 shows that
// the list receives the element's index counted from that base, not its offset in the range, which
// would be 0.
std::int32_t Step(Primitive& element, const UpdateInfo& update) {
  std::int32_t live[1] = {-1};
  const std::int32_t listed = UpdateMassParticlePrimitive(&element, &element + 1, 3, live, update);
  if (listed == 1) {
    EXPECT_EQ(live[0], 3);
  }
  return listed;
}

// Listed and stamped in updates 1 to 60 of its life; from update 61 on it
// is gone for good, or, repeated, its clock goes back to 1 frame and it
// stays listed through every later period.
TEST(MassParticlePrimitiveTest, AnElementLivesOnePeriodAndStartsAnotherOnlyWhenRepeated) {
  for (const std::uint8_t repeated : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(repeated));
    test::EmitterRecordFile file(NodeTypeConst_EmitterMassParticle);
    Primitive element = Initialized(WriteRecord(file, kPeriodOf60, repeated));
    ASSERT_EQ(element.Life.End, 60 << 16);
    const UpdateInfo update = Update(1.0f, 1.0f);
    // The last frame counts as live: at update 60 the clock equals the end and the element is
    // still listed.
    for (int frame = 1; frame <= 60; ++frame) {
      ASSERT_EQ(Step(element, update), 1) << frame;
      EXPECT_EQ(element.Life.Clock, frame << 16);
    }
    EXPECT_EQ(element.Stamped, 1);
    // The flag doubles as the expected count. Update 61 takes the clock past the end by one frame:
    // a repeated element continues at 61 - 60 = 1, the other keeps 61.
    EXPECT_EQ(Step(element, update), repeated);
    EXPECT_EQ(element.Life.Clock, repeated != 0 ? 1 << 16 : 61 << 16);
    if (repeated != 0) {
      EXPECT_EQ(element.Life.Level, 1.0f);
    }
    std::int32_t listed = 0;
    for (int frame = 62; frame <= 200; ++frame) listed += Step(element, update);
    // Updates 62 to 200 are 139 steps, and a repeated element is listed in each one.
    EXPECT_EQ(listed, repeated != 0 ? 139 : 0);
  }
}

// With a period of zero the first step is already past the end. Repeating must not revive the
// element, as there is no period to go back into, and it is never stamped.
TEST(MassParticlePrimitiveTest, AnElementOfNoFramesIsNeverLive) {
  for (const std::uint8_t repeated : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(repeated));
    test::EmitterRecordFile file(NodeTypeConst_EmitterMassParticle);
    file.U32("Life", 0).U8("LifeRepeated", repeated);
    Primitive element = Initialized(file.Load<res::MassParticle>());
    EXPECT_EQ(element.Life.End, 0);
    for (int frame = 1; frame <= 5; ++frame) {
      EXPECT_EQ(Step(element, Update(1.0f, 1.0f)), 0) << frame;
    }
    EXPECT_EQ(element.Stamped, 0);
  }
}

// Rate and delta change every update; once the element has died its stamp
// keeps the values of the last update in which it lived.
TEST(MassParticlePrimitiveTest, TheStampHoldsTheLastLiveUpdatesRateAndDelta) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterMassParticle);
  Primitive element = Initialized(WriteRecord(file, kPeriodOf60, 0));
  float lastRate = 0.0f;
  float lastDelta = 0.0f;
  for (int i = 1; i <= 120; ++i) {
    // The rate differs in every update, so the stamp tells exactly which update wrote it; division
    // by 128 keeps it exact in a float.
    const UpdateInfo update = Update(i % 2 == 0 ? 1.0f : 0.5f, static_cast<float>(i) / 128.0f);
    if (Step(element, update) == 1) {
      lastRate = update.GetGenerationRate();
      lastDelta = update.GetFrameDelta();
    }
    EXPECT_EQ(element.StampRate, lastRate) << i;
    EXPECT_EQ(element.StampDelta, lastDelta) << i;
  }
  // 60 frames in steps of 1.5 per two updates: live up to update 80.
  EXPECT_EQ(lastRate, 80.0f / 128.0f);
}

// The clock of a dead element goes on counting and stops at the largest
// 16.16 value: it never wraps back into the period.
TEST(MassParticlePrimitiveTest, ADeadElementStaysDead) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterMassParticle);
  Primitive element = Initialized(WriteRecord(file, kPeriodOf60, 0));
  // Half a frame below the largest value, so adding a whole frame would overflow. A wrapped clock
  // would be negative, and so before the end of the period again.
  element.Life.Clock = INT32_MAX - (1 << 15);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(Step(element, Update(1.0f, 1.0f)), 0);
    EXPECT_EQ(element.Life.Clock, INT32_MAX);
  }
}

// In 32 bits the sum would wrap to 5 and look like an ordinary short period, so the addition has
// to saturate as well as the shift to 16.16.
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
