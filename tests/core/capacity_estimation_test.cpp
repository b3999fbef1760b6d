// The duration and count estimates, on records written with chosen
// generation fields.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/capacity_estimation.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

using test::GenerationFields;

// The reference rows: Constant 5 x 3 bursts over period 10 and a 25-frame
// life; Timing keys 2, 3, 1 over a 10-frame life.
GenerationFields ConstantFields() {
  GenerationFields f;
  f.generateType = 0;
  f.generateCount = 5;
  f.burstCount = 3;
  f.constantFrames = 0;
  // The expected durations take each range at its upper end: 210 is 5 x 3 x (10 + 2) for the
  // bursts, plus 4 + 1 for the delay and 20 + 5 for the life. The count's period is the plain 10,
  // without the range.
  f.interval = 10;
  f.intervalRange = 2;
  f.life = 20;
  f.lifeRange = 5;
  f.startDelay = 4;
  f.startDelayRange = 1;
  return f;
}

GenerationFields TimingFields() {
  GenerationFields f;
  f.generateType = 1;
  f.timingTable = {{0.1f, 2.0f}, {0.5f, 3.0f}, {0.9f, 1.0f}};
  f.life = 10;
  f.timingRepeatCount = 2;
  f.burstCount = 1;
  return f;
}

// A duration of -1 stands for endless generation, and a count of 0 for no usable count as well as
// for no children.
struct Estimate {
  std::int32_t duration;
  std::int32_t count;  // for the record's own L
};

struct CapacityCase {
  std::string name;
  GenerationFields fields;
  Estimate expected;
};

// Record must be the layout that belongs to nodeType, since the fields are written by node type
// and read back through Record. Both estimates are taken before file goes out of scope, while the
// record is still in use.
template <typename Record>
Estimate EstimateOf(const GenerationFields& fields, std::uint32_t nodeType) {
  tools::EffectFileWriter writer;
  const auto node = writer.AddNode(tools::EffectFileWriter::kRoot, nodeType);
  test::WriteGenerationFields(writer, node, nodeType, fields);
  test::LoadedFile file(writer);
  const Record* record = file.RecordOf<Record>(node);
  return {GenerationDuration(record), PrimitivesPerGenerator(record)};
}

// Three node layouts are checked against these same rows, so an expected value has to hold for
// quads, stripes and control nulls alike.
std::vector<CapacityCase> CapacityCases() {
  std::vector<CapacityCase> cases;
  // 5 x 25 / 10 is 12.5 children alive at a time, rounded up to 13.
  cases.push_back({"constant: rounded up below the whole burst", ConstantFields(), {210, 13}});
  {
    GenerationFields f = ConstantFields();
    f.life = 40;  // l = 45 >= 3 x 10
    cases.push_back({"constant: every child fits at once", f, {230, 15}});
  }
  {
    GenerationFields f = ConstantFields();
    f.constantEndless = 1;
    // Only the duration changes when generation is endless; the count stays 13.
    cases.push_back({"constant endless", f, {-1, 13}});
  }
  cases.push_back({"timing: whole passes", TimingFields(), {30, 12}});
  {
    GenerationFields f = TimingFields();
    f.burstCount = 2;  // 10 >= 2 x 10 fails
    // The second burst leaves the duration at 30 and moves only the count, from 12 to 13.
    cases.push_back({"timing: passes rounded up", f, {30, 13}});
  }
  {
    GenerationFields f = TimingFields();
    f.timingTable.clear();
    cases.push_back({"timing: empty table", f, {0, 0}});
  }
  {
    GenerationFields f = ConstantFields();
    f.generateType = 2;
    // The delay and life are still set here, yet the duration is 0, unlike the row without
    // children, which keeps its 50 frames.
    cases.push_back({"unknown generation type", f, {0, 0}});
  }
  {
    GenerationFields f = ConstantFields();
    f.constantEndless = 1;
    f.constantFrames = 0;
    f.interval = 0;
    // intervalRange is still 2, so the range does not rescue a zero period from being refused as a
    // divisor.
    cases.push_back({"constant: period 0 has no count", f, {-1, 0}});
  }
  {
    GenerationFields f = TimingFields();
    f.life = 0;  // pass length 0
    // The life range does not lengthen the pass, which stays 0 even though the longest life is 5.
    f.lifeRange = 5;
    f.timingEndless = 1;
    cases.push_back({"timing: pass length 0 has no count", f, {-1, 0}});
  }
  {
    GenerationFields f = TimingFields();
    // The last key's value feeds both estimates: compared with the row of 13 children, this one
    // loses its 30 frames too.
    f.timingTable.back().value = NAN;
    f.burstCount = 2;
    cases.push_back({"timing: NaN last key has no count or duration", f, {0, 0}});
  }
  {
    GenerationFields f = ConstantFields();
    f.generateCount = 0x7FFFFFFF;
    f.burstCount = 0x7FFFFFFF;
    f.life = 0x7FFFFFF0;
    f.lifeRange = 0;
    // The duration stops at INT32_MAX instead of wrapping, while a count that does not fit becomes
    // 0.
    cases.push_back({"constant: a count beyond 32 bits has none", f, {INT32_MAX, 0}});
  }
  {
    GenerationFields f = ConstantFields();
    f.generateCount = 0xFFFFFFFF;  // -1 as stored
    f.life = 40;
    // The negative product stays in the duration, -36 + 5 + 45 = 14, but the count becomes 0, not
    // -3.
    cases.push_back({"constant: a negative count has none", f, {0 - 12 * 3 + 50, 0}});
  }
  {
    GenerationFields f = ConstantFields();
    f.generateCount = 0;
    f.life = 40;
    cases.push_back({"constant: no children", f, {50, 0}});
  }
  return cases;
}

TEST(CapacityEstimationTest, DurationAndCountOfEachRow) {
  for (const CapacityCase& c : CapacityCases()) {
    SCOPED_TRACE(c.name);
    for (std::uint32_t kind : {NodeTypeConst_EmitterQuad, NodeTypeConst_EmitterStripe}) {
      SCOPED_TRACE(kind);
      // kind is a run-time value and the record type a template argument, so each layout needs its
      // own call.
      const Estimate got = kind == NodeTypeConst_EmitterQuad
                               ? EstimateOf<res::Quad>(c.fields, kind)
                               : EstimateOf<res::Stripe>(c.fields, kind);
      EXPECT_EQ(got.duration, c.expected.duration);
      EXPECT_EQ(got.count, c.expected.count);
    }
  }
}

TEST(CapacityEstimationTest, ControlNullReadsItsOwnLayout) {
  for (const CapacityCase& c : CapacityCases()) {
    SCOPED_TRACE(c.name);
    tools::EffectFileWriter writer;
    const auto node = writer.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_ControlNull);
    test::WriteGenerationFields(writer, node, NodeTypeConst_ControlNull, c.fields);
    test::LoadedFile file(writer);
    const auto* record = file.RecordOf<res::ControlNull>(node);
    EXPECT_EQ(GenerationDuration(record), c.expected.duration);
    EXPECT_EQ(InstancesPerParent(record), c.expected.count);
  }
}

TEST(CapacityEstimationTest, CountForAGivenLife) {
  tools::EffectFileWriter writer;
  const auto node = writer.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_ControlNull);
  test::WriteGenerationFields(writer, node, NodeTypeConst_ControlNull, ConstantFields());
  test::LoadedFile file(writer);
  const auto* record = file.RecordOf<res::ControlNull>(node);
  // The life passed in replaces the record's own; 25 equals that one and gives the same 13. At 30,
  // which is 3 x 10, the whole burst of 15 is reached.
  EXPECT_EQ(InstancesPerParent(record, 25), 13);
  EXPECT_EQ(InstancesPerParent(record, 30), 15);
  EXPECT_EQ(InstancesPerParent(record, 29), 15);  // 14.5 rounded up
  EXPECT_EQ(InstancesPerParent(record, 0), 0);
  EXPECT_EQ(InstancesPerParent(record, -5), 0);
}

TEST(CapacityEstimationTest, ScaledCapacities) {
  EXPECT_EQ(ScaleCapacity(3, 2.0f), 6);
  EXPECT_EQ(ScaleCapacity(3, 0.5f), 1);  // truncated
  // There is no minimum of 1: 0.99 truncates to 0.
  EXPECT_EQ(ScaleCapacity(1, 0.99f), 0);
  EXPECT_EQ(ScaleCapacity(0, 2.0f), 0);
  EXPECT_EQ(ScaleCapacity(5, NAN), 0);
  EXPECT_EQ(ScaleCapacity(5, -1.0f), 0);
  // 0x40000000 x 4 is 2^32, which does not fit in 32 bits, so the result is 0 and not a clamped
  // maximum.
  EXPECT_EQ(ScaleCapacity(0x40000000, 4.0f), 0);
  EXPECT_EQ(MultiplyCapacity(4, 6), 24);
  EXPECT_EQ(MultiplyCapacity(0x10000, 0x10000), 0);
  EXPECT_EQ(MultiplyCapacity(-2, 3), 0);
}

}  // namespace
}  // namespace lm3
