/*
 * Follows the runtime globals through start, repeated start, stop and restart. The factory's
 * Started flag is passed to both InitRuntimeGlobals and ShutdownRuntimeGlobals and decides whether
 * they do anything. The recorder shows when the renderer is constructed and destroyed, while the
 * other globals are read directly. Starting clears the allocator, so it has to be set afterwards;
 * stopping keeps it, so that live blocks can still be freed.
 */
#include "core/runtime_globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/standard_hash.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/recording_vertex_manager.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {
namespace {

using Names = std::vector<std::string>;

class RuntimeGlobalsTest : public ::testing::Test {
 protected:
  // Entering the scope first gives each test fresh globals; clearing the recorder lets tests
  // compare the complete list of calls.
  RuntimeGlobalsTest() : scope_(context_) { test::RenderCallRecorder::Instance().Clear(); }
  // This body runs before scope_ is destroyed, so it stops the test's own context. After a test
  // that never started or has already stopped, it does nothing.
  ~RuntimeGlobalsTest() override { ShutdownRuntimeGlobals(GetEffectFactory().Started); }

  Names RenderCalls() { return test::RenderCallRecorder::Instance().Names(); }

  RuntimeContext context_;
  ScopedRuntimeContext scope_;
};

TEST_F(RuntimeGlobalsTest, FactoryStartsStoppedWithItsDefaults) {
  EffectFactory& factory = GetEffectFactory();
  // Values unlike the defaults come first, so the checks prove that InitEffectFactory writes the
  // fields.
  factory.Started = true;
  factory.CapacityScale = 3.0f;
  factory.FramesPerSecond = 30.0f;
  InitEffectFactory(factory);
  EXPECT_FALSE(factory.Started);
  EXPECT_EQ(factory.CapacityScale, 1.0f);
  EXPECT_EQ(factory.FramesPerSecond, 60.0f);
}

TEST_F(RuntimeGlobalsTest, StartEmptiesTheGlobalsAndConstructsTheRenderer) {
  test::FailingAllocator allocator;
  test::RecordingVertexManager vertices;
  StandardHash map;
  // The globals are filled before the start, to show that starting overwrites leftovers and does
  // not rely on a new context being empty.
  GetAllocatorHolder().Allocator = &allocator;
  GetVertexManagerSlot().Manager = &vertices;
  GetResourceRegistry().Maps[1] = &map;
  GetRuntimeStatistics().DrawCalls = 5;
  GetRuntimeStatistics().AllocatedBytes = 9;

  InitEffectFactory(GetEffectFactory());
  InitRuntimeGlobals(GetEffectFactory().Started);
  EXPECT_TRUE(GetEffectFactory().Started);
  EXPECT_EQ(GetAllocatorHolder().Allocator, nullptr);
  EXPECT_EQ(GetVertexManagerSlot().Manager, nullptr);
  EXPECT_EQ(GetResourceRegistry().Maps[1], nullptr);
  EXPECT_EQ(GetRuntimeStatistics().DrawCalls, 0u);
  EXPECT_EQ(GetRuntimeStatistics().AllocatedBytes, 0u);
  EXPECT_EQ(RenderCalls(), Names{"RenderContext::RenderContext"});
  // The recorded object is the context inside the current renderer, so construction happened in
  // place and not on a temporary.
  EXPECT_EQ(test::RenderCallRecorder::Instance().Calls()[0].Object, &GetEffectRenderer().GetRenderContext());
}

TEST_F(RuntimeGlobalsTest, SecondStartChangesNothing) {
  test::FailingAllocator allocator;
  InitRuntimeGlobals(GetEffectFactory().Started);
  SetAllocator(GetAllocatorHolder(), &allocator);
  void* block = Allocate(GetAllocatorHolder(), 12);
  InitRuntimeGlobals(GetEffectFactory().Started);
  EXPECT_EQ(GetAllocatorHolder().Allocator, &allocator);
  // A start that ran again would have zeroed this count and dropped the allocator, and the block
  // could not be returned below.
  EXPECT_EQ(GetRuntimeStatistics().AllocatedBytes, 12u);
  EXPECT_EQ(RenderCalls(), Names{"RenderContext::RenderContext"});
  FreeThroughAllocator(GetAllocatorHolder(), block);
}

TEST_F(RuntimeGlobalsTest, StopBeforeAnyStartDoesNothing) {
  test::RecordingVertexManager vertices;
  GetVertexManagerSlot().Manager = &vertices;
  // Started is false here, so the stop returns without emptying the slot or destroying a renderer
  // that was never constructed.
  ShutdownRuntimeGlobals(GetEffectFactory().Started);
  EXPECT_FALSE(GetEffectFactory().Started);
  EXPECT_EQ(GetVertexManagerSlot().Manager, &vertices);
  EXPECT_TRUE(RenderCalls().empty());
}

// The host side's order: start, allocator, maps, vertex manager; at the
// end it deletes its maps and then stops the runtime.
TEST_F(RuntimeGlobalsTest, StopTearsDownRendererSlotAndRegistryButKeepsAllocator) {
  test::FailingAllocator allocator;
  test::RecordingVertexManager vertices;
  // Held on the heap so that the test can delete the maps before the stop.
  auto* maps = new StandardHash[3];

  InitEffectFactory(GetEffectFactory());
  InitRuntimeGlobals(GetEffectFactory().Started);
  SetAllocator(GetAllocatorHolder(), &allocator);
  for (std::uint32_t i = 0; i < ResourceRegistry::kMapCount; ++i) {
    GetResourceRegistry().Maps[i] = &maps[i];
  }
  GetVertexManagerSlot().Manager = &vertices;
  // The allocator's address serves only as a non-null value to store.
  AddTextureToRegistry(u"spark", &allocator);
  void* block = Allocate(GetAllocatorHolder(), 20);
  GetRuntimeStatistics().VerticesDrawn = 600;

  // From here until the stop, the registry holds dangling pointers. The stop may therefore set
  // them to null but must not read through them.
  delete[] maps;
  ShutdownRuntimeGlobals(GetEffectFactory().Started);

  EXPECT_FALSE(GetEffectFactory().Started);
  EXPECT_EQ(RenderCalls(), (Names{"RenderContext::RenderContext", "RenderContext::~RenderContext"}));
  EXPECT_EQ(GetVertexManagerSlot().Manager, nullptr);
  // The deleted maps are no longer reachable: lookups and forwarders find
  // nothing instead of reading freed memory.
  for (std::uint32_t i = 0; i < ResourceRegistry::kMapCount; ++i) {
    EXPECT_EQ(GetResourceRegistry().Maps[i], nullptr);
  }
  EXPECT_EQ(FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Texture, u"spark", nullptr), nullptr);
  RemoveTextureFromRegistry(u"spark");
  // Blocks still alive can be given back.
  EXPECT_EQ(GetAllocatorHolder().Allocator, &allocator);
  // The stop leaves the statistics alone: the 20 bytes still belong to the live block, and the
  // free below needs a correct count.
  EXPECT_EQ(GetRuntimeStatistics().AllocatedBytes, 20u);
  EXPECT_EQ(GetRuntimeStatistics().VerticesDrawn, 600u);
  FreeThroughAllocator(GetAllocatorHolder(), block);
  EXPECT_EQ(allocator.LiveBlockCount(), 0u);

  ShutdownRuntimeGlobals(GetEffectFactory().Started);  // a second stop does nothing
  // Still one construction and one destruction; a second destructor call on the same renderer
  // would make three.
  EXPECT_EQ(RenderCalls().size(), 2u);
}

TEST_F(RuntimeGlobalsTest, StartAfterStopConstructsAFreshRenderer) {
  InitRuntimeGlobals(GetEffectFactory().Started);
  ShutdownRuntimeGlobals(GetEffectFactory().Started);
  InitRuntimeGlobals(GetEffectFactory().Started);
  // The stop clears Started, which is what allows the second start to construct again.
  EXPECT_EQ(RenderCalls(), (Names{"RenderContext::RenderContext", "RenderContext::~RenderContext",
                                  "RenderContext::RenderContext"}));
}

TEST_F(RuntimeGlobalsTest, VertexBufferForwardersAskTheManagerInTheSlot) {
  EXPECT_EQ(GetCurrentVertexBufferIndex(), 0);
  EXPECT_EQ(GetDrawVertexBufferIndex(), 0);
  EXPECT_EQ(GetVertexBufferCount(), 0) << "no manager: no buffers";

  test::RecordingVertexManager vertices;
  vertices.CurrentBufferIndex = 1;
  vertices.DrawBufferIndex = 2;
  vertices.BufferCount = 3;
  GetVertexManagerSlot().Manager = &vertices;
  EXPECT_EQ(GetCurrentVertexBufferIndex(), 1);
  EXPECT_EQ(GetDrawVertexBufferIndex(), 2);
  EXPECT_EQ(GetVertexBufferCount(), 3);
  // Exactly one manager call per forwarder, in call order. The three earlier queries left no
  // trace, as the slot was empty.
  EXPECT_EQ(vertices.Calls, (Names{"GetCurrentBufferIndex", "GetDrawBufferIndex", "GetBufferCount"}));
}

}  // namespace
}  // namespace lm3
