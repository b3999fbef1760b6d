// Life records and the Constant and Timing generation rules, run frame by
// frame on generators of written records.

#include "sim/generation_timing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/effect_state.h"
#include "core/update_info.h"
#include "core/xorshift_random.h"
#include "sim/generator_records.h"
#include "sim/life_policies.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

using test::GenerationFields;
using Timing = policy::ChildGenerateTiming_Generate<policy::Life_Normal>;

UpdateInfo Frames(float delta) {
  UpdateInfo update;
  update.SetFrameDelta(delta);
  return update;
}

// One Quad record, its emitter generator and the effect state it reads.
class GeneratorRun {
 public:
  // The initialiser list depends on the order in which the members are declared: Write() stores
  // the node id in node_ while file_ is being built, and record_ then looks that id up in the
  // finished file.
  explicit GeneratorRun(const GenerationFields& fields, std::uint8_t modeByte = 1,
                        std::uint32_t nodeType = NodeTypeConst_EmitterQuad)
      : file_(Write(fields, nodeType)), record_(file_->RecordOf<res::Quad>(node_)) {
    effect_.ModeByte = modeByte;
    // Initialisation already draws from random_, so a copy taken through Random() afterwards
    // starts behind the draws for life and delay.
    InitEmitterGenerator(generator_, record_, random_);
  }

  // Items of the next n updates.
  std::vector<std::int32_t> Run(int n, const UpdateInfo& update = Frames(1.0f)) {
    // The generator keeps its state between calls, so a second Run() carries on from the frame
    // where the first one stopped. A single update object serves all n steps.
    std::vector<std::int32_t> counts;
    for (int i = 0; i < n; ++i) {
      counts.push_back(Timing::GetGenerateCount(generator_, update, record_, random_, effect_));
    }
    return counts;
  }
  bool Finished() const { return Timing::IsGenerationFinished(generator_, record_, effect_); }

  EmitterGenerator& Generator() { return generator_; }
  EffectState& Effect() { return effect_; }
  XorShiftRandom& Random() { return random_; }
  const res::Quad* Record() const { return record_; }

 private:
  std::unique_ptr<test::LoadedFile> Write(const GenerationFields& fields, std::uint32_t nodeType) {
    tools::EffectFileWriter writer;
    node_ = writer.AddNode(tools::EffectFileWriter::kRoot, nodeType);
    test::WriteGenerationFields(writer, node_, nodeType, fields);
    return std::make_unique<test::LoadedFile>(writer);
  }

  // Must stay declared before file_. Declared after it, the initialiser here would run later and
  // reset the id that Write() had just stored.
  tools::EffectFileWriter::NodeId node_ = 0;
  std::unique_ptr<test::LoadedFile> file_;
  const res::Quad* record_;
  EffectState effect_;
  XorShiftRandom random_;
  EmitterGenerator generator_{};
};

// Fields for `bursts` bursts of `count` items, each spread over `frames` frames with `interval`
// frames of pause. The total is count x bursts, and the life of 1000 frames outlasts the runs
// below, so only the total or a stop request ends them.
GenerationFields Constant(std::uint32_t count, std::uint32_t frames, std::uint32_t bursts,
                          std::uint32_t interval) {
  GenerationFields f;
  f.generateType = 0;
  f.generateCount = count;
  f.constantFrames = frames;
  f.burstCount = bursts;
  f.interval = interval;
  f.life = 1000;
  return f;
}

// Frames (1-based) in which items came, and how many.
std::vector<std::pair<int, std::int32_t>> Producing(const std::vector<std::int32_t>& counts) {
  std::vector<std::pair<int, std::int32_t>> frames;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] != 0) frames.emplace_back(static_cast<int>(i) + 1, counts[i]);
  }
  return frames;
}

using Frames_ = std::vector<std::pair<int, std::int32_t>>;

TEST(ConstantGenerationTest, OneItemSpreadOverFiveFrames) {
  GeneratorRun run(Constant(1, 5, 100, 0));
  // The rate is 1/5 plus a margin of 1e-6, and the start fraction is 1 minus that rate. The first
  // step therefore reaches a whole item at once, and the margin keeps five later additions of 0.2
  // from rounding to just under 1, which would delay frame 6.
  EXPECT_FLOAT_EQ(run.Generator().Constant.Rate, 0.200001f);
  EXPECT_FLOAT_EQ(run.Generator().Constant.Fraction, 0.799999f);
  EXPECT_EQ(Producing(run.Run(12)), (Frames_{{1, 1}, {6, 1}, {11, 1}}));
}

TEST(ConstantGenerationTest, RatesAboveAndBelowOnePerFrame) {
  EXPECT_EQ(Producing(GeneratorRun(Constant(3, 6, 100, 0)).Run(6)),
            (Frames_{{1, 1}, {3, 1}, {5, 1}}));
  EXPECT_EQ(Producing(GeneratorRun(Constant(10, 5, 100, 0)).Run(3)),
            (Frames_{{1, 2}, {2, 2}, {3, 2}}));
  // A rate of 2.5 starts with no fraction: frame 1 gives 2 and keeps 0.5, frame 2 reaches 3 and
  // keeps almost nothing, then the pattern repeats.
  EXPECT_EQ(GeneratorRun(Constant(5, 2, 100, 0)).Run(4), (std::vector<std::int32_t>{2, 3, 2, 3}));
}

TEST(ConstantGenerationTest, BurstPausesFollowTheModeByte) {
  // Both runs emit 4 x 2 = 8 items at 2 per frame. With mode byte 1 the pause of 5 follows a whole
  // burst: frames 1 and 2 produce, 3 to 7 are idle, 8 and 9 produce.
  GeneratorRun spread(Constant(4, 2, 2, 5), /*modeByte=*/1);
  EXPECT_EQ(Producing(spread.Run(25)), (Frames_{{1, 2}, {2, 2}, {8, 2}, {9, 2}}));
  EXPECT_TRUE(spread.Finished());

  // With mode byte 0 the pause follows every producing frame instead, so the same 8 items come 6
  // frames apart.
  GeneratorRun paused(Constant(4, 2, 2, 5), /*modeByte=*/0);
  EXPECT_EQ(Producing(paused.Run(25)), (Frames_{{1, 2}, {7, 2}, {13, 2}, {19, 2}}));
  EXPECT_TRUE(paused.Finished());
}

TEST(ConstantGenerationTest, OneRandomStepPerProducingFrame) {
  for (std::uint8_t mode : {0, 1}) {
    GeneratorRun run(Constant(4, 2, 2, 5), mode);
    // Copied after construction, so the draws made by initialisation are left out of the
    // comparison.
    XorShiftRandom expected = run.Random();
    run.Run(25);
    // 8 items at 2 per frame make four producing frames in either mode. With mode byte 1 a frame
    // inside a burst draws too, although no pause follows it; idle frames leave the sequence
    // alone.
    for (int i = 0; i < 4; ++i) NextRandom(expected);
    EXPECT_EQ(run.Random().w, expected.w) << "mode " << int(mode);
  }
}

TEST(ConstantGenerationTest, TheLastFrameIsCutToTheTotal) {
  GeneratorRun run(Constant(2, 1, 2, 0));
  // Three frames at 2 items each would give 6, but only 2 x 2 = 4 are allowed. The 2 items cut off
  // remain in Fraction.
  EXPECT_EQ(run.Run(1, Frames(3.0f)), (std::vector<std::int32_t>{4}));
  EXPECT_TRUE(run.Finished());
  EXPECT_GT(run.Generator().Constant.Fraction, 1.9f);  // kept, never used
  EXPECT_EQ(run.Run(3, Frames(3.0f)), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(ConstantGenerationTest, NothingBeforeTheStartDelayAndNothingWhenStopped) {
  GenerationFields f = Constant(1, 1, 10, 0);
  f.startDelay = 3;
  GeneratorRun delayed(f);
  // The clock starts at -3 frames and needs three updates to reach 0, so the fourth is the first
  // to produce.
  EXPECT_EQ(delayed.Run(5), (std::vector<std::int32_t>{0, 0, 0, 1, 1}));

  f.startDelay = 0;
  f.nodeFlags = 1;  // generators start stopped: their clock never advances
  EXPECT_EQ(GeneratorRun(f).Run(3), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(ConstantGenerationTest, AStopRequestEndsGenerationAtOnce) {
  GeneratorRun run(Constant(4, 2, 2, 5));
  run.Run(2);  // a countdown of 5 is now outstanding
  SetStopRequested(run.Effect());
  // Only 4 of the 8 items are out and the life is still running, so the stop request alone makes
  // this true.
  EXPECT_TRUE(run.Finished());
  EXPECT_EQ(run.Run(10), std::vector<std::int32_t>(10, 0));

  // The one-shot rule obeys the same effect-wide stop flag: a freshly initialised generator that
  // has emitted nothing gives 0 and counts as finished.
  MassParticleGenerator once{};
  InitMassParticleGenerator(once);
  EXPECT_EQ(policy::ChildGenerateTiming_Once::GetGenerateCount(once, Frames(1.0f), run.Record(),
                                                               run.Random(), run.Effect()),
            0);
  EXPECT_TRUE(
      policy::ChildGenerateTiming_Once::IsGenerationFinished(once, run.Record(), run.Effect()));
}

TEST(ConstantGenerationTest, DegenerateRecordsStayBounded) {
  // No frames to spread over: the whole burst in one frame.
  EXPECT_EQ(GeneratorRun(Constant(3, 0, 2, 1)).Run(4), (std::vector<std::int32_t>{3, 0, 3, 0}));
  // Endless, mode byte 1 and a count of 0: no division trap; the start
  // fraction gives one item, the rate of 1e-6 nothing more for a long time.
  GenerationFields f = Constant(0, 1, 0, 0);
  // Endless generation ignores the total. Without this flag the total of 0 x 0 would hold back
  // even the first item.
  f.constantEndless = 1;
  GeneratorRun none(f, 1);
  EXPECT_EQ(Producing(none.Run(100)), (Frames_{{1, 1}}));
  EXPECT_FALSE(none.Finished());
}

TEST(ControlNullGeneratorTest, AZeroedGeneratorReportsFinished) {
  GenerationFields f = Constant(0, 0, 0, 0);
  tools::EffectFileWriter writer;
  const auto node = writer.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_ControlNull);
  test::WriteGenerationFields(writer, node, NodeTypeConst_ControlNull, f);
  test::LoadedFile file(writer);
  const auto* record = file.RecordOf<res::ControlNull>(node);
  EffectState effect;
  // Emitted and Total are both 0, so the "all emitted" condition already holds before any
  // initialisation.
  const ControlNullGenerator zeroed{};
  EXPECT_TRUE(IsControlNullGeneratorFinished(zeroed, record, effect));

  // Set up from a record of 2 x 1 over 1 frame with a 5-frame life.
  f = Constant(2, 1, 1, 0);
  f.life = 5;
  tools::EffectFileWriter second;
  const auto cn = second.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_ControlNull);
  test::WriteGenerationFields(second, cn, NodeTypeConst_ControlNull, f);
  test::LoadedFile secondFile(second);
  const auto* cnRecord = secondFile.RecordOf<res::ControlNull>(cn);
  XorShiftRandom random;
  ControlNullGenerator generator{};
  InitializeChildGenerator(generator, cnRecord, random);
  // Life clocks are fixed-point with 16 fraction bits, so one frame is 1 << 16.
  EXPECT_EQ(generator.Life.End, 5 << 16);
  EXPECT_FALSE(IsControlNullGeneratorFinished(generator, cnRecord, effect));
  EXPECT_EQ(GetControlNullGenerateCount(generator, Frames(1.0f), cnRecord, random, effect), 2);
  // The first update emitted the whole total of 2, which finishes the generator although most of
  // its 5-frame life is left.
  EXPECT_TRUE(IsControlNullGeneratorFinished(generator, cnRecord, effect));
}

TEST(ControlNullGeneratorTest, FinishedByGenerationTypeAndExpiration) {
  struct Case {
    const char* name;
    std::uint32_t generateType;
    std::uint32_t expiration;
    bool lifePastEnd;
    bool generationDone;  // Emitted >= Total, or no passes left
    bool finished;
  };
  // With expiration 0, Constant finishes on either condition but Timing only on the end of its
  // life. With expiration 1, both wait for generation to be done and ignore the life. An unknown
  // type or expiration does not finish even when both conditions hold.
  const Case cases[] = {
      {"constant, life: life over", 0, 0, true, false, true},
      {"constant, life: all emitted", 0, 0, false, true, true},
      {"constant, life: neither", 0, 0, false, false, false},
      {"constant, all children: life over alone", 0, 1, true, false, false},
      {"constant, all children: all emitted", 0, 1, false, true, true},
      {"constant, unknown expiration", 0, 7, true, true, false},
      {"timing, life: life over", 1, 0, true, false, true},
      {"timing, life: passes done alone", 1, 0, false, true, false},
      {"timing, all children: passes done", 1, 1, false, true, true},
      {"timing, all children: life over alone", 1, 1, true, false, false},
      {"unknown generation type", 2, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenerationFields f = Constant(2, 1, 1, 0);
    f.generateType = c.generateType;
    tools::EffectFileWriter writer;
    const auto node = writer.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_ControlNull);
    test::WriteGenerationFields(writer, node, NodeTypeConst_ControlNull, f);
    // Written after the generation fields, so the value of the case is the last one stored here.
    writer.SetU32(node, 0x48, c.expiration);
    test::LoadedFile file(writer);
    const auto* record = file.RecordOf<res::ControlNull>(node);
    ControlNullGenerator g{};
    g.Life.End = 10 << 16;
    g.Life.Clock = c.lifePastEnd ? 11 << 16 : 5 << 16;
    g.Constant.Total = 2;
    // One flag sets the progress of both rules, so a row reads the same whichever generation type
    // it selects.
    g.Constant.Emitted = c.generationDone ? 2 : 1;
    g.Timing.RepeatsLeft = c.generationDone ? 0 : 1;
    EffectState effect;
    EXPECT_EQ(IsControlNullGeneratorFinished(g, record, effect), c.finished);
    SetStopRequested(effect);
    // A stop request overrides the expiration, even the unknown value 7, but the generation type
    // must still be a known one: type 2 stays unfinished.
    EXPECT_EQ(IsControlNullGeneratorFinished(g, record, effect), c.generateType <= 1);
  }
}

GenerationFields TimingTable(std::vector<test::TimingKey> keys, std::uint32_t repeats) {
  GenerationFields f;
  f.generateType = 1;
  f.life = 100;
  f.timingRepeatCount = repeats;
  f.timingTable = std::move(keys);
  return f;
}

TEST(TimingGenerationTest, KeysCountInTheStepWhoseWindowHoldsThem) {
  GeneratorRun run(TimingTable({{0.105f, 5.0f}, {0.505f, 3.0f}}, 1));
  const auto counts = run.Run(60);
  // Update n covers progress from n/100 up to (n + 1)/100: the key at 0.105 falls in update 10
  // (0.10 to 0.11) and the one at 0.505 in update 50.
  EXPECT_EQ(Producing(counts), (Frames_{{10, 5}, {50, 3}}));
  EXPECT_TRUE(run.Finished());
  // Passing the last key of the table ends a pass, here the only one.
  EXPECT_EQ(run.Generator().Timing.RepeatsLeft, 0);
}

TEST(TimingGenerationTest, ANewPassStartsWhereTheLastKeyWasPassed) {
  GeneratorRun run(TimingTable({{0.105f, 5.0f}, {0.505f, 3.0f}}, 2));
  const auto counts = run.Run(70);
  // The second pass begins at progress 0.51, so its first key comes 0.105
  // later.
  EXPECT_EQ(Producing(counts), (Frames_{{10, 5}, {50, 3}, {61, 5}}));
  // Only the first pass is complete. The last key of the second would come at 0.51 + 0.505 =
  // 1.015, beyond the end of the life.
  EXPECT_EQ(run.Generator().Timing.RepeatsLeft, 1);
  EXPECT_FALSE(run.Finished());
}

TEST(TimingGenerationTest, AKeyInsideTheFirstStepIsNeverCountedInTheFirstPass) {
  GeneratorRun run(TimingTable({{0.005f, 7.0f}, {0.5f, 1.0f}}, 1));
  // The first update's window starts at 0.01, so 0.005 is already behind it. The key at 0.5 lies
  // exactly on the lower edge of update 50 and counts there: the lower edge belongs to the window.
  EXPECT_EQ(Producing(run.Run(60)), (Frames_{{50, 1}}));
}

TEST(TimingGenerationTest, ValuesAreTruncatedAndANegativeSumGivesNothing) {
  EXPECT_EQ(Producing(GeneratorRun(TimingTable({{0.105f, 2.9f}}, 1)).Run(20)), (Frames_{{10, 2}}));
  // Both keys share the window of update 10 and are summed before the check: 2 - 5 = -3 becomes 0,
  // so no negative count reaches the caller.
  EXPECT_EQ(Producing(GeneratorRun(TimingTable({{0.105f, 2.0f}, {0.106f, -5.0f}}, 1)).Run(20)),
            Frames_{});
}

TEST(TimingGenerationTest, AStopRequestGivesNothing) {
  GeneratorRun run(TimingTable({{0.105f, 5.0f}}, 3));
  run.Run(5);
  SetStopRequested(run.Effect());
  // These updates pass progress 0.105, where the key would have given 5 items.
  EXPECT_EQ(Producing(run.Run(20)), Frames_{});
  EXPECT_TRUE(run.Finished());
}

TEST(LifeTest, InitialisationDrawsLifeThenDelay) {
  GenerationFields f = Constant(1, 1, 1, 0);
  f.life = 10;
  f.lifeRange = 4;
  f.startDelay = 3;
  f.startDelayRange = 2;
  GeneratorRun run(f);
  // Starts in the same state as the generator's own random_, so repeating the draws in the same
  // order gives the same values. Swapping the two calls below would break the match.
  XorShiftRandom expected;
  const std::int32_t life = RandomIntAround(expected, 10, 4);
  const std::int32_t delay = RandomIntAround(expected, 3, 2);
  const policy::Life_Normal& l = run.Generator().Life;
  EXPECT_EQ(l.End, life << 16);
  EXPECT_EQ(l.Clock, -(delay << 16));
  // The reciprocal of the life in frames, which turns elapsed frames into progress from 0 to 1.
  EXPECT_FLOAT_EQ(l.Speed, 1.0f / static_cast<float>(life));
  EXPECT_EQ(l.Fresh, 1);
  EXPECT_EQ(l.Level, 1.0f);
  EXPECT_EQ(l.Stopped, 0);
}

TEST(LifeTest, TheStripeGeneratorReadsTheStripeLayout) {
  GenerationFields f = Constant(3, 1, 4, 0);
  f.life = 7;
  tools::EffectFileWriter writer;
  const auto node = writer.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_EmitterStripe);
  test::WriteGenerationFields(writer, node, NodeTypeConst_EmitterStripe, f);
  test::LoadedFile file(writer);
  XorShiftRandom random;
  EmitterGenerator g{};
  InitStripeGenerator(g, file.RecordOf<res::Stripe>(node), random);
  EXPECT_EQ(g.Life.End, 7 << 16);
  // 3 items x 4 bursts. Together with the life of 7 this shows that the values were read from the
  // Stripe record's own field positions.
  EXPECT_EQ(g.Constant.Total, 12);
}

TEST(LifeTest, ClocksBeyondTheFixedPointRangeSaturate) {
  GenerationFields f = Constant(1, 1, 1, 0);
  f.life = 40000;        // beyond 32767 frames
  f.startDelay = 50000;  // likewise
  GeneratorRun run(f);
  policy::Life_Normal& life = run.Generator().Life;
  EXPECT_EQ(life.End, INT32_MAX);
  // 50000 << 16 does not fit in 32 bits. Wrapped and then negated it would be positive, a life
  // already running. Saturating before the negation gives -INT32_MAX, a delay of almost 32768
  // frames.
  EXPECT_EQ(life.Clock, -INT32_MAX);
  // The delay does not wrap into a running life: after 30000 frames the
  // clock is still before the start.
  policy::AdvanceLife(life, Frames(30000.0f));
  EXPECT_FALSE(policy::HasLifeStarted(life));

  // A running clock at the top of the range stays there instead of wrapping
  // negative (which would make a live element look unborn).
  life.Clock = INT32_MAX - 5;
  // One frame adds 65536 units, far more than the 5 left below the maximum.
  policy::AdvanceLife(life, Frames(1.0f));
  EXPECT_EQ(life.Clock, INT32_MAX);
  // Clock now equals End and the life still counts as running: it is over only once the clock is
  // greater than End.
  EXPECT_TRUE(policy::IsLifeRunning(life));
}

TEST(LifeTest, StepsAgeOnlyARunningLife) {
  policy::Life_Normal life{2 << 16, 0, 1.0f, 0.5f, 0, 1};
  policy::AdvanceLife(life, Frames(1.0f));
  EXPECT_EQ(life.Fresh, 0);
  EXPECT_FLOAT_EQ(life.Level, 0.5f);
  EXPECT_FLOAT_EQ(policy::GetLifeProgress(life), 0.5f);
  policy::AdvanceLife(life, Frames(1.0f));
  policy::AdvanceLife(life, Frames(1.0f));  // past the end: frozen from now on
  EXPECT_TRUE(policy::IsLifePastEnd(life));
  const std::int32_t frozen = life.Clock;
  policy::AdvanceLife(life, Frames(1.0f));
  EXPECT_EQ(life.Clock, frozen);
  // A life past its end counts as idle, so its clock goes back to 0.
  policy::ResetLifeIfIdle(life);
  EXPECT_EQ(life.Clock, 0);

  // A life of length 0, with the infinite Speed its reciprocal gives. Advancing it does not start
  // it, which is why Fresh keeps its initial 1.
  policy::Life_Normal never{0, 0, 1.0f, 1.0f / 0.0f, 0, 1};
  policy::AdvanceLife(never, Frames(1.0f));
  EXPECT_FALSE(policy::IsLifeRunning(never));
  EXPECT_EQ(never.Fresh, 1);
}

TEST(GeneratorRecordTest, HeadWrapsInsideItsSliceAndFillStopsAtCapacity) {
  EmitterGenerator g{};
  g.SliceBegin = g.Head = 8;
  g.SliceEnd = 12;
  // The slice is the half-open range 8 to 12 with room for 4. Moving by 3 stays inside it; moving
  // by 2 more reaches 13, which wraps to 9.
  AdvanceGeneratorHead(g, 3, 4);
  EXPECT_EQ(GetGeneratorHead(g), 11);
  AdvanceGeneratorHead(g, 2, 4);
  EXPECT_EQ(GetGeneratorHead(g), 9);
  // A step longer than the slice wraps more than once: 9 + 9 = 18, less 4 twice, is 10.
  // Subtracting the capacity a single time would leave the head outside the slice.
  AdvanceGeneratorHead(g, 9, 4);
  EXPECT_EQ(GetGeneratorHead(g), 10);
  AddGeneratorFill(g, 3, 4);
  AddGeneratorFill(g, 3, 4);
  EXPECT_EQ(GetFillCount(g), 4);

  InstanceState parent;
  InitInstanceState(parent);
  g.Parent = &parent;
  EXPECT_TRUE(IsGeneratorParentAlive(g));
  // The generator looks at its parent through the pointer, so killing the parent shows at the next
  // query without any change to the generator.
  KillInstance(parent);
  EXPECT_FALSE(IsGeneratorParentAlive(g));
}

}  // namespace
}  // namespace lm3
