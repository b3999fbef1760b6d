// The runtime's budgets as a script meets them through loadEffect: an effect
// within the memory budget of its manager's factory plays, one over it is
// refused with its reason in the host log and leaves nothing held, and a
// pre-roll is cut where the work budget runs out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/effect_factory.h"
#include "core/runtime_globals.h"
#include "effect_player_fixture.h"
#include "host/host_exception.h"
#include "sim/effect_instance.h"
#include "tests/support/heavy_effect_files.h"

namespace lm3::test {
namespace {

class EffectPlayerBudgetsTest : public EffectPlayerTest {
 protected:
  // A visible player past its first frame: it has its manager, and
  // loadEffect loads at once.
  Lumora* PreparedPlayer() {
    Lumora* player = NewPlayer();
    EXPECT_TRUE(Frame());
    EXPECT_NE(player->manager(), nullptr);
    return player;
  }
  // The factory of the player's manager, as the manager's runtime sees it.
  static EffectFactory& FactoryOf(Lumora* player) {
    auto scope = player->manager()->Enter();
    return GetEffectFactory();
  }
  // What the manager's runtime has allocated and not given back.
  static std::uint32_t HeldBytes(Lumora* player) {
    auto scope = player->manager()->Enter();
    return GetRuntimeStatistics().AllocatedBytes;
  }
  void Clear(Lumora* player) { EXPECT_TRUE(host::CallMethod(ScriptOf(player), L"clear").ok()); }
};

std::wstring NotBuiltLine(std::uint64_t needed, std::uint64_t budget) {
  return L"effect not built: it needs " + std::to_wstring(needed) +
         L" bytes of runtime memory, more than its budget of " + std::to_wstring(budget);
}

// Each file plays under a budget of exactly its estimate and is refused one
// byte below it, with the runtime's line and the player's, holding nothing.
TEST_F(EffectPlayerBudgetsTest, AFilePlaysAtItsEstimateAndIsRefusedOneByteBelowHoldingNothing) {
  struct Case {
    const wchar_t* file;
    Writer writer;
  };
  std::vector<Case> cases;
  cases.push_back({L"one_quad.lmb", QuadEffect()});
  {
    Writer writer;
    const Writer::NodeId control =
        AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(2, 100));
    AddGenerating(writer, control, NodeTypeConst_EmitterQuad, Burst(3, 100));
    AddGenerating(writer, control, NodeTypeConst_EmitterParticle, Burst(2, 100));
    AddGenerating(writer, control, NodeTypeConst_EmitterStripe, Burst(4, 100));
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterSimpleParticle, Burst(5, 100));
    cases.push_back({L"tree.lmb", std::move(writer)});
  }
  {
    Writer writer;
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(20000, 100));
    cases.push_back({L"large_quad.lmb", std::move(writer)});
  }
  Lumora* player = PreparedPlayer();
  ASSERT_FALSE(HasFailure());
  EffectFactory& factory = FactoryOf(player);
  for (const Case& c : cases) {
    const std::wstring file = c.file;
    SCOPED_TRACE(host::ToUtf8(file));
    Write(file, c.writer);
    const std::uint32_t held = HeldBytes(player);
    // The estimate, from a build within the default budget.
    factory.InstanceMemoryBudget = kDefaultInstanceMemoryBudget;
    LoadEffect(player, L"s", c.file);
    ASSERT_NE(Slot(player, L"s").effect(), nullptr);
    const std::uint64_t estimate = factory.LastBuild.EstimatedBytes;
    Clear(player);
    EXPECT_EQ(HeldBytes(player), held);

    factory.InstanceMemoryBudget = estimate - 1;
    LoadEffect(player, L"s", c.file);
    EXPECT_EQ(Slot(player, L"s").effect(), nullptr);
    EXPECT_FALSE(Playing(player));
    EXPECT_EQ(LogLinesHolding(NotBuiltLine(estimate, estimate - 1)), 1);
    EXPECT_EQ(LogLinesHolding(file + L":failed to load file"), 1);
    EXPECT_TRUE(player->manager()->cache().effectFiles().empty());
    EXPECT_EQ(HeldBytes(player), held);

    factory.InstanceMemoryBudget = estimate;
    LoadEffect(player, L"s", c.file);
    ASSERT_NE(Slot(player, L"s").effect(), nullptr);
    EXPECT_EQ(factory.LastBuild.EstimatedBytes, estimate);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(ClockOf(Slot(player, L"s")), 1);
    EXPECT_TRUE(Playing(player));
    EXPECT_EQ(LogLinesHolding(NotBuiltLine(estimate, estimate)), 0);
    Clear(player);
    EXPECT_EQ(HeldBytes(player), held);
  }
}

TEST_F(EffectPlayerBudgetsTest, AMillionPrimitivesAreRefusedUnderTheDefaultBudgetHoldingNothing) {
  Write(L"million.lmb", MillionPrimitives());
  Lumora* player = PreparedPlayer();
  ASSERT_FALSE(HasFailure());
  const std::uint32_t held = HeldBytes(player);
  LoadEffect(player, L"s", L"million.lmb");
  EXPECT_EQ(Slot(player, L"s").effect(), nullptr);
  const EffectBuildReport& report = FactoryOf(player).LastBuild;
  EXPECT_EQ(report.Fault, EffectBuildFault::OverMemoryBudget);
  EXPECT_EQ(LogLinesHolding(NotBuiltLine(report.EstimatedBytes, kDefaultInstanceMemoryBudget)), 1);
  EXPECT_EQ(LogLinesHolding(L"million.lmb:failed to load file"), 1);
  EXPECT_TRUE(player->manager()->cache().effectFiles().empty());
  EXPECT_EQ(HeldBytes(player), held);
}

// Under the default work budget of 4,000,000 slot updates: after k updates
// the two Quads have had 15k(k + 1) + 40k - 180 slot updates (k >= 10),
// which reaches the budget at update 515.
TEST_F(EffectPlayerBudgetsTest, TheLongestPreRollIsCutWhereTheDefaultWorkBudgetEndsAndPlays) {
  Write(L"long.lmb", LongPreroll());
  Lumora* player = PreparedPlayer();
  ASSERT_FALSE(HasFailure());
  LoadEffect(player, L"s", L"long.lmb");
  ASSERT_NE(Slot(player, L"s").effect(), nullptr);
  const EffectBuildReport& report = FactoryOf(player).LastBuild;
  EXPECT_EQ(report.PrerollUpdatesAsked, kMaxPrerollUpdates);
  EXPECT_EQ(report.PrerollUpdatesRun, 515);
  EXPECT_EQ(LogLinesHolding(L"effect pre-roll cut short after 515 of 3600 updates: its work "
                            L"budget of 4000000 slot updates ran out"),
            1);
  ASSERT_TRUE(Frame());
  EXPECT_TRUE(Playing(player));
}

}  // namespace
}  // namespace lm3::test
