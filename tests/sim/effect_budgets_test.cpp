// What one effect file may cost its host: the runtime memory of an
// instance, held against the factory's budget before any buffer its
// capacities size is allocated (its node objects, which references multiply,
// while they are made), the work of its pre-roll, held against the factory's
// work budget, the Timing-table keys one of its updates may visit, the
// depth-sort entries one frame's merge may move, and the depth its
// references nest it to; with the lines the factory logs for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/effect_factory.h"
#include "core/effect_state.h"
#include "sim/emitter_kinds.h"
#include "sim/generator_records.h"
#include "tests/sim/effect_instance_fixture.h"
#include "tests/support/heavy_effect_files.h"

namespace lm3 {
namespace {

using obj::emitter::QuadEmitter;
using test::AddGenerating;
using test::AddReference;
using test::Burst;
using test::ChildObject;
using test::EveryFrame;
using test::NodeId;
using test::OneFrame;
using test::Writer;

class EffectBudgetsTest : public test::EffectInstanceTest {
 protected:
  EffectBudgetsTest() {
    factory_.Log.Write = [](const char* line, void* lines) {
      static_cast<std::vector<std::string>*>(lines)->push_back(line);
    };
    factory_.Log.User = &logged_;
  }
  // The lines the factory logged since the last call.
  std::vector<std::string> TakeLogged() { return std::exchange(logged_, {}); }

  // The largest single allocation asked for since the allocator's last reset.
  std::uint32_t LargestRequest() const {
    const std::vector<std::uint32_t>& sizes = allocator_.RequestedSizes();
    return sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
  }

  // A chain of files: a top file with `outer` ControlNull levels above a
  // reference to f0, then `files` files of 62 ControlNull levels above a
  // reference to the next, the last with a Quad at its 64th level instead.
  // Each file is valid on its own; together they nest 2 + outer + 63 x files
  // levels deep. Returns the top file.
  const void* LoadReferenceChain(int outer, int files) {
    for (int f = 0; f < files; ++f) {
      Writer writer;
      NodeId node = Writer::kRoot;
      for (int level = 0; level < 62; ++level) {
        node = AddGenerating(writer, node, NodeTypeConst_ControlNull, Burst(1, 1000));
      }
      if (f + 1 < files) {
        AddReference(writer, node, FileName(f + 1), true);
      } else {
        AddGenerating(writer, node, NodeTypeConst_EmitterQuad, Burst(1, 1000));
      }
      Register(FileName(f), writer);
    }
    Writer top;
    NodeId node = Writer::kRoot;
    for (int level = 0; level < outer; ++level) {
      node = AddGenerating(top, node, NodeTypeConst_ControlNull, Burst(1, 1000));
    }
    AddReference(top, node, FileName(0), true);
    return Load(top);
  }

  // With the factory's `budget` at `bound` the file builds, reporting
  // `bound` as its `reported` cost, runs and logs nothing; one below it is
  // refused with `fault` and `line`, having asked for its node objects alone
  // (under 4 KB) and left nothing allocated.
  void ExpectBuiltUpToTheBudget(const void* file, std::uint64_t EffectFactory::*budget,
                                std::uint64_t EffectBuildReport::*reported, std::uint64_t bound,
                                EffectBuildFault fault, const std::string& line) {
    factory_.*budget = bound;
    ControlNullObject* root = Build(file);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(factory_.LastBuild.*reported, bound);
    for (int i = 0; i < 3; ++i) UpdateEffectInstance(*root, OneFrame());
    Destroy(root);
    EXPECT_TRUE(TakeLogged().empty());

    factory_.*budget = bound - 1;
    allocator_.Reset();
    EXPECT_EQ(Build(file), nullptr);
    EXPECT_EQ(factory_.LastBuild.Fault, fault);
    EXPECT_EQ(factory_.LastBuild.*reported, bound);
    std::uint64_t asked = 0;
    for (const std::uint32_t size : allocator_.RequestedSizes()) asked += size;
    EXPECT_LT(asked, 4096u);
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
    EXPECT_EQ(TakeLogged(), std::vector<std::string>{line});
  }

  static std::u16string FileName(int i) {
    const std::string digits = std::to_string(i);
    return u"f" + std::u16string(digits.begin(), digits.end());
  }

  std::vector<std::string> logged_;
};

TEST_F(EffectBudgetsTest, AMillionPrimitivesAreRefusedBeforeTheirBuffersAreAllocated) {
  const void* file = Load(test::MillionPrimitives());
  allocator_.Reset();
  EXPECT_EQ(Build(file), nullptr);
  const EffectBuildReport& report = factory_.LastBuild;
  EXPECT_EQ(report.Fault, EffectBuildFault::OverMemoryBudget);
  EXPECT_GT(report.EstimatedBytes, std::uint64_t{1000000} * sizeof(QuadEmitter::Primitive));
  // Only the root object and its child-object block were made, to be sized.
  EXPECT_EQ(allocator_.AllocationCount(), 2u);
  EXPECT_LE(LargestRequest(), kAllocationHeaderSize + sizeof(ControlNullObject));
  EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
  const std::vector<std::string> lines = TakeLogged();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "effect not built: it needs " + std::to_string(report.EstimatedBytes) +
                          " bytes of runtime memory, more than its budget of 67108864");
}

// Files of every kind of object and buffer. Each builds under a budget of
// exactly its estimate, holding exactly that much, and is refused with one
// byte less, with its log line, leaving nothing allocated.
TEST_F(EffectBudgetsTest, AnInstanceBuildsWithinItsEstimateAndNotOneByteBelow) {
  Register(u"part", test::ReferencedPart());
  struct Case {
    const char* name;
    Writer writer;
    float scale;
  };
  std::vector<Case> cases;
  cases.push_back({"every kind of object and buffer", test::RichEffect(), 1.0f});
  cases.push_back({"the same, capacities scaled", test::RichEffect(), 3.0f});
  {
    Writer writer;
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(20000, 100));
    cases.push_back({"a large Quad", std::move(writer), 1.0f});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    factory_.CapacityScale = c.scale;
    const void* file = Load(c.writer);
    factory_.InstanceMemoryBudget = kDefaultInstanceMemoryBudget;
    ControlNullObject* probe = Build(file);
    ASSERT_NE(probe, nullptr);
    const std::uint64_t estimate = factory_.LastBuild.EstimatedBytes;
    EXPECT_EQ(allocator_.LiveBytes(), estimate);
    Destroy(probe);

    factory_.InstanceMemoryBudget = estimate - 1;
    TakeLogged();
    EXPECT_EQ(Build(file), nullptr);
    EXPECT_EQ(factory_.LastBuild.Fault, EffectBuildFault::OverMemoryBudget);
    EXPECT_EQ(factory_.LastBuild.EstimatedBytes, estimate);
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
    EXPECT_EQ(TakeLogged().size(), 1u);

    factory_.InstanceMemoryBudget = estimate;
    ControlNullObject* root = Build(file);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(factory_.LastBuild.Fault, EffectBuildFault::None);
    EXPECT_EQ(allocator_.LiveBytes(), estimate);
    EXPECT_TRUE(TakeLogged().empty());
    Destroy(root);
  }
}

// One Quad producing 10 primitives a frame: after update k its generator has
// written 10k slots, so k updates cost 10 + 20 + ... + 10k = 5k(k + 1) slot
// updates.
Writer TenAFrame(std::int32_t preroll) {
  Writer writer;
  writer.SetPrerollFrames(preroll);
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, EveryFrame(10, 200));
  return writer;
}

std::int32_t FilledSlots(ControlNullObject& root) {
  return GetFillCount(ChildObject<QuadEmitter>(root, 0).Generators[0]);
}

TEST_F(EffectBudgetsTest, TheWorkBudgetEndsAPreRollAtTheSameUpdateEveryTime) {
  struct Case {
    std::uint64_t budget;
    std::int32_t preroll;
    std::int32_t run;
    bool cut;
  };
  const Case cases[] = {
      {1000, 100, 14, true},  // 5 x 13 x 14 = 910 < 1000 <= 5 x 14 x 15 = 1050
      {1050, 100, 14, true},
      {1051, 100, 15, true},
      {1000, 14, 14, false},  // the count ends it before the budget
      {0, 100, 0, true},
      {kDefaultPrerollWorkBudget, 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.budget << " for " << c.preroll);
    factory_.PrerollWorkBudget = c.budget;
    ControlNullObject* root = Build(TenAFrame(c.preroll));
    ASSERT_NE(root, nullptr);
    const EffectBuildReport& report = factory_.LastBuild;
    EXPECT_EQ(report.PrerollUpdatesAsked, c.preroll);
    EXPECT_EQ(report.PrerollUpdatesRun, c.run);
    EXPECT_EQ(report.PrerollCutShort, c.cut);
    EXPECT_EQ(FilledSlots(*root), 10 * c.run);
    const std::vector<std::string> lines = TakeLogged();
    if (c.cut) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], "effect pre-roll cut short after " + std::to_string(c.run) + " of " +
                              std::to_string(c.preroll) + " updates: its work budget of " +
                              std::to_string(c.budget) + " slot updates ran out");
    } else {
      EXPECT_TRUE(lines.empty());
    }
    // A restart pre-rolls to the same update, under the budget of the
    // factory of the current runtime context.
    GetEffectFactory().PrerollWorkBudget = c.budget;
    UpdateEffectInstance(*root, OneFrame());
    void* device = nullptr;
    InitializeEffect(*root, &device);
    EXPECT_EQ(FilledSlots(*root), 10 * c.run);
    Destroy(root);
  }
}

// A ControlNull making 10 instances a frame, each giving its Quad a
// generator of one primitive: after update k both have 10k slots, so k
// updates cost 10k(k + 1), twice what the Quad's slots alone would.
TEST_F(EffectBudgetsTest, InstanceSlotsCountAsWorkBesidesPrimitiveSlots) {
  Writer writer;
  writer.SetPrerollFrames(100);
  const NodeId control =
      AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, EveryFrame(10, 200));
  AddGenerating(writer, control, NodeTypeConst_EmitterQuad, Burst(1, 100000));
  const void* file = Load(writer);
  for (const auto& [budget, run] : {std::pair<std::uint64_t, std::int32_t>{900, 9}, {1000, 10}}) {
    SCOPED_TRACE(budget);
    factory_.PrerollWorkBudget = budget;
    ControlNullObject* root = Build(file);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(factory_.LastBuild.PrerollUpdatesRun, run);
    EXPECT_EQ(ChildObject<ControlNullObject>(*root, 0).LiveCount, 10 * run);
    Destroy(root);
  }
}

// The work budget (here one small enough for a test's time) ends the
// longest pre-roll of a heavy file early.
TEST_F(EffectBudgetsTest, TheLongestPreRollOfAHeavyFileEndsWithinTheWorkBudget) {
  factory_.PrerollWorkBudget = 100000;
  ControlNullObject* root = Build(test::LongPreroll());
  ASSERT_NE(root, nullptr);
  const EffectBuildReport& report = factory_.LastBuild;
  EXPECT_LE(report.EstimatedBytes, kDefaultInstanceMemoryBudget);
  EXPECT_GT(report.EstimatedBytes, kDefaultInstanceMemoryBudget / 4);
  EXPECT_EQ(report.PrerollUpdatesAsked, kMaxPrerollUpdates);
  EXPECT_TRUE(report.PrerollCutShort);
  // 30 + 60 + ... + 30k, and the lighter Quad's 4 a frame, reach 100000
  // after 80 updates.
  EXPECT_EQ(report.PrerollUpdatesRun, 80);
}

// Timing generation from `keys` keys at one time, the last worth one child:
// once a generator's first pass has ended, every update's window holds the
// time again and sweeps the whole table.
test::GenerationFields KeysAtOneTime(std::uint32_t keys) {
  test::GenerationFields f = Burst(0, 1);
  f.generateType = GenerateTypeConst_Timing;
  f.timingEndless = 1;
  f.timingTable.assign(keys, {0.0f, 0.0f});
  f.timingTable.back().value = 1.0f;
  return f;
}

// Files whose Timing generators may sweep their tables: each node's
// generator slots times its keys, whether the table is an emitter's or a
// ControlNull's and whether it is played through a reference. Each builds
// under a key budget of exactly that and is refused one key below, with its
// line, before anything its capacities size is allocated.
TEST_F(EffectBudgetsTest, AnUpdateMayVisitNoMoreTimingKeysThanTheBudget) {
  {
    Writer part;
    const NodeId control =
        AddGenerating(part, Writer::kRoot, NodeTypeConst_ControlNull, Burst(40, 100000));
    AddGenerating(part, control, NodeTypeConst_EmitterQuad, KeysAtOneTime(300));
    Register(u"part", part);
  }
  struct Case {
    const char* name;
    Writer writer;
    std::uint64_t keys;
  };
  std::vector<Case> cases;
  {
    Writer writer;
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, KeysAtOneTime(300));
    cases.push_back({"a Quad of the root", std::move(writer), 300});
  }
  {
    Writer writer;
    const NodeId control =
        AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(40, 100000));
    AddGenerating(writer, control, NodeTypeConst_EmitterStripe, KeysAtOneTime(300));
    AddGenerating(writer, control, NodeTypeConst_EmitterSimpleParticle, KeysAtOneTime(2));
    cases.push_back({"emitters of 40 instances", std::move(writer), 40 * 302});
  }
  {
    Writer writer;
    const NodeId control =
        AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(40, 100000));
    const NodeId timed =
        AddGenerating(writer, control, NodeTypeConst_ControlNull, KeysAtOneTime(300));
    AddGenerating(writer, timed, NodeTypeConst_EmitterQuad);
    cases.push_back({"a ControlNull of 40 instances", std::move(writer), 40 * 300});
  }
  {
    Writer writer;
    AddReference(writer, Writer::kRoot, u"part", true);
    AddReference(writer, Writer::kRoot, u"part", true);
    cases.push_back({"twice through a reference", std::move(writer), 2 * 40 * 300});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBuiltUpToTheBudget(Load(c.writer), &EffectFactory::TimingKeyBudget,
                             &EffectBuildReport::TimingKeysPerUpdate, c.keys,
                             EffectBuildFault::OverTimingKeyBudget,
                             "effect not built: its Timing generators may visit " +
                                 std::to_string(c.keys) +
                                 " table keys in one update, more than its budget of " +
                                 std::to_string(c.keys - 1));
  }
}

// A ControlNull of 2000 instances, each giving a Quad a Timing generator of
// 1000 keys at one time: 2 million key visits in every update of a file
// well inside the memory budget. The default key budget refuses it.
TEST_F(EffectBudgetsTest, TheDefaultKeyBudgetRefusesTablesSweptByThousandsOfGenerators) {
  Writer writer;
  const NodeId control =
      AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(2000, 100000));
  AddGenerating(writer, control, NodeTypeConst_EmitterQuad, KeysAtOneTime(1000));
  EXPECT_EQ(Build(writer), nullptr);
  EXPECT_EQ(factory_.LastBuild.Fault, EffectBuildFault::OverTimingKeyBudget);
  EXPECT_LE(factory_.LastBuild.EstimatedBytes, kDefaultInstanceMemoryBudget);
  EXPECT_EQ(factory_.LastBuild.TimingKeysPerUpdate, 2000000u);
  EXPECT_EQ(TakeLogged(), std::vector<std::string>{
                              "effect not built: its Timing generators may visit 2000000 table "
                              "keys in one update, more than its budget of 1000000"});
}

// A pre-roll counts the sweeps its updates may make: one slot update for
// every 64 keys. A Quad of 6400 keys at one time under a ControlNull of 10
// instances may sweep 64,000 keys an update, 1000 slot updates' worth,
// besides the 10 instance slots and at most 30 primitive slots (3 a
// generator): 19 updates come to at most 19 x 1040 = 19,760, 20 to at least
// 20 x 1010 = 20,200. The slots alone would let all 100 run.
TEST_F(EffectBudgetsTest, APreRollCountsTheTimingKeysItsUpdatesMaySweep) {
  Writer writer;
  writer.SetPrerollFrames(100);
  const NodeId control =
      AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(10, 100000));
  AddGenerating(writer, control, NodeTypeConst_EmitterQuad, KeysAtOneTime(6400));
  factory_.PrerollWorkBudget = 20000;
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(factory_.LastBuild.TimingKeysPerUpdate, 64000u);
  EXPECT_EQ(factory_.LastBuild.PrerollUpdatesRun, 20);
  EXPECT_TRUE(factory_.LastBuild.PrerollCutShort);
  EXPECT_LE(GetFillCount(ChildObject<QuadEmitter>(ChildObject<ControlNullObject>(*root, 0), 0)
                             .Generators[0]),
            3);
  Destroy(root);
}

// A depth-sorted file's merge may move, in every frame, each emitter's
// entries and all merged before them: the emitters times the primitive
// capacity, references' emitters included. Each file builds under a merge
// budget of exactly that and is refused one entry below, with its line,
// before anything its capacities size is allocated; without the effect's
// depth sort there is no merge.
TEST_F(EffectBudgetsTest, AFrameMayMergeNoMoreDepthEntriesThanTheBudget) {
  {
    Writer part;
    for (int i = 0; i < 3; ++i) {
      AddGenerating(part, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(4));
    }
    Register(u"part", part);
  }
  struct Case {
    const char* name;
    Writer writer;
    std::uint64_t entries;
  };
  std::vector<Case> cases;
  {
    Writer writer;
    writer.SetDepthSort(1);
    for (int i = 0; i < 10; ++i) {
      AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(5));
    }
    cases.push_back({"10 Quads of 5", std::move(writer), 10 * 50});
  }
  {
    Writer writer;
    writer.SetDepthSort(1);
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(5));
    AddReference(writer, Writer::kRoot, u"part", true);
    AddReference(writer, Writer::kRoot, u"part", true);
    cases.push_back({"a Quad and two references", std::move(writer), 7 * (5 + 2 * 12)});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBuiltUpToTheBudget(Load(c.writer), &EffectFactory::DepthMergeBudget,
                             &EffectBuildReport::DepthMergeEntriesPerFrame, c.entries,
                             EffectBuildFault::OverDepthMergeBudget,
                             "effect not built: merging its depth-sorted emitters may move " +
                                 std::to_string(c.entries) +
                                 " entries a frame, more than its budget of " +
                                 std::to_string(c.entries - 1));
  }
  Writer unsorted;
  for (int i = 0; i < 10; ++i) {
    AddGenerating(unsorted, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(5));
  }
  factory_.DepthMergeBudget = 0;
  ControlNullObject* root = Build(unsorted);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(factory_.LastBuild.DepthMergeEntriesPerFrame, 0u);
  Destroy(root);
}

// 64 references to a file of 64 Quads of one primitive: 4096 emitters in a
// file of a few kilobytes, whose merge would move 4096 x 4096 entries every
// frame. The default merge budget refuses it.
TEST_F(EffectBudgetsTest, TheDefaultMergeBudgetRefusesThousandsOfSortedEmitters) {
  Writer part;
  for (int i = 0; i < 64; ++i) {
    AddGenerating(part, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(1));
  }
  Register(u"part", part);
  Writer writer;
  writer.SetDepthSort(1);
  for (int i = 0; i < 64; ++i) AddReference(writer, Writer::kRoot, u"part", true);
  EXPECT_EQ(Build(writer), nullptr);
  EXPECT_EQ(factory_.LastBuild.Fault, EffectBuildFault::OverDepthMergeBudget);
  EXPECT_EQ(factory_.LastBuild.DepthMergeEntriesPerFrame, 4096u * 4096u);
  EXPECT_EQ(TakeLogged(), std::vector<std::string>{
                              "effect not built: merging its depth-sorted emitters may move "
                              "16777216 entries a frame, more than its budget of 16000000"});
}

TEST_F(EffectBudgetsTest, AFileThatCannotBeAllocatedSaysSo) {
  Writer writer;
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(0));
  EXPECT_EQ(Build(writer), nullptr);
  EXPECT_EQ(factory_.LastBuild.Fault, EffectBuildFault::AllocationFailed);
  EXPECT_EQ(TakeLogged(),
            std::vector<std::string>{"effect not built: its buffers could not be allocated (the "
                                     "allocator refused, or the file sizes one to nothing)"});
}

// Six small files, each a ControlNull with four enabled references to every
// one of the six. Every reference makes its file's objects again, along
// every path of files not yet on its way: 20 x 16 x 12 x 8 x 4 paths, about
// 600 MB of objects from files of a few kilobytes. The object pass stops as
// soon as its objects pass the budget, before any capacity is sized.
TEST_F(EffectBudgetsTest, FilesThatReferenceEachOtherAreRefusedOnceTheirObjectsPassTheBudget) {
  constexpr int kFiles = 6;
  for (int f = 0; f < kFiles; ++f) {
    Writer writer;
    const NodeId control = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull);
    for (int name = 0; name < kFiles; ++name) {
      for (int k = 0; k < 4; ++k) AddReference(writer, control, FileName(name), true);
    }
    Register(FileName(f), writer);
  }
  Writer top;
  AddReference(top, Writer::kRoot, FileName(0), true);
  const void* file = Load(top);
  factory_.InstanceMemoryBudget = 1u << 20;
  allocator_.Reset();
  EXPECT_EQ(Build(file), nullptr);
  EXPECT_EQ(factory_.LastBuild.Fault, EffectBuildFault::ObjectsOverMemoryBudget);
  EXPECT_EQ(factory_.LastBuild.EstimatedBytes, 0u);
  std::uint64_t asked = 0;
  for (const std::uint32_t size : allocator_.RequestedSizes()) asked += size;
  EXPECT_LE(asked, factory_.InstanceMemoryBudget);
  EXPECT_GT(asked, factory_.InstanceMemoryBudget / 2);
  EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
  EXPECT_EQ(TakeLogged(), std::vector<std::string>{
                              "effect not built: its node objects, made again for every reference "
                              "to a file, need more than its budget of 1048576 bytes of runtime "
                              "memory"});
}

// Chains of files that reference the next: up to 128 levels an instance
// builds and runs; one level more, or a chain of 400 files (25,202 levels,
// which no stack holds recursive walks of), is refused with its line and
// leaves nothing allocated.
TEST_F(EffectBudgetsTest, ReferencesNestAnInstanceAtMost128LevelsDeep) {
  struct Case {
    int outer;
    int files;
    bool built;
  };
  const Case cases[] = {{0, 2, true}, {1, 2, false}, {0, 400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << 2 + c.outer + 63 * c.files << " levels");
    effects_.Clear();
    const void* file = LoadReferenceChain(c.outer, c.files);
    TakeLogged();
    ControlNullObject* root = Build(file);
    EXPECT_EQ(root != nullptr, c.built);
    if (root != nullptr) {
      for (int i = 0; i < 3; ++i) UpdateEffectInstance(*root, OneFrame());
      EXPECT_EQ(GetNodeCounter(GetRootEffectState(*root), NodeCounter::Primitives, 0), 1u);
      EXPECT_TRUE(TakeLogged().empty());
      Destroy(root);
      continue;
    }
    EXPECT_EQ(factory_.LastBuild.Fault, EffectBuildFault::NestingTooDeep);
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
    EXPECT_EQ(TakeLogged(), std::vector<std::string>{"effect not built: its references nest its "
                                                     "nodes deeper than 128 levels"});
  }
}

}  // namespace
}  // namespace lm3
