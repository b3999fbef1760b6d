#include <gtest/gtest.h>

#include "core/runtime_globals.h"
#include "core/standard_hash.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/recording_vertex_manager.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {
namespace {

// What one effect manager sets up, in the host side's order, inside its own
// context.
struct ManagerStandIn {
  RuntimeContext context;
  test::FailingAllocator allocator;
  test::RecordingVertexManager vertices;
  StandardHash maps[3];

  void Start() {
    // The scope ends with this method, so callers must make the context current again before they
    // use its globals.
    ScopedRuntimeContext scope(context);
    InitEffectFactory(GetEffectFactory());
    InitRuntimeGlobals(GetEffectFactory().Started);
    // This and the assignments below must follow InitRuntimeGlobals, which resets the allocator,
    // maps and vertex manager to null.
    SetAllocator(GetAllocatorHolder(), &allocator);
    for (std::uint32_t i = 0; i < ResourceRegistry::kMapCount; ++i) {
      GetResourceRegistry().Maps[i] = &maps[i];
    }
    GetVertexManagerSlot().Manager = &vertices;
  }

  void Stop() {
    ScopedRuntimeContext scope(context);
    ShutdownRuntimeGlobals(GetEffectFactory().Started);
  }
};

class RuntimeContextTest : public ::testing::Test {
 protected:
  // The recorder outlives each test, so entries left by an earlier one would upset the call
  // counts.
  RuntimeContextTest() { test::RenderCallRecorder::Instance().Clear(); }
};

TEST_F(RuntimeContextTest, TwoManagersDoNotSeeEachOthersGlobals) {
  ManagerStandIn first;
  ManagerStandIn second;
  first.Start();
  int firstTexture = 1;
  void* firstBlock = nullptr;
  {
    ScopedRuntimeContext scope(first.context);
    AddTextureToRegistry(u"glow", &firstTexture);
    firstBlock = Allocate(GetAllocatorHolder(), 64);
  }
  // The second start must not re-point the first manager's globals.
  second.Start();
  int secondTexture = 2;
  void* secondBlock = nullptr;
  {
    ScopedRuntimeContext scope(second.context);
    EXPECT_EQ(FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Texture, u"glow", nullptr), nullptr);
    AddTextureToRegistry(u"glow", &secondTexture);
    secondBlock = Allocate(GetAllocatorHolder(), 8);
    // 8 and not 72: the first manager's 64 bytes are counted in its own context.
    EXPECT_EQ(GetRuntimeStatistics().AllocatedBytes, 8u);
    EXPECT_EQ(GetVertexManagerSlot().Manager, &second.vertices);
  }
  EXPECT_EQ(first.allocator.LiveBlockCount(), 1u);
  EXPECT_EQ(second.allocator.LiveBlockCount(), 1u);
  {
    ScopedRuntimeContext scope(first.context);
    EXPECT_EQ(FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Texture, u"glow", nullptr),
              &firstTexture);
    EXPECT_EQ(GetAllocatorHolder().Allocator, &first.allocator);
    EXPECT_EQ(GetRuntimeStatistics().AllocatedBytes, 64u);
    EXPECT_NE(&GetEffectRenderer(), &second.context.Renderer());
  }

  // Stopping the first leaves the second running.
  first.Stop();
  {
    ScopedRuntimeContext scope(second.context);
    EXPECT_TRUE(GetEffectFactory().Started);
    EXPECT_EQ(GetVertexManagerSlot().Manager, &second.vertices);
    EXPECT_EQ(FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Texture, u"glow", nullptr),
              &secondTexture);
    // A block must be freed with its owner's context current, so that the matching allocator and
    // byte count are used.
    FreeThroughAllocator(GetAllocatorHolder(), secondBlock);
  }
  const auto& calls = test::RenderCallRecorder::Instance().Calls();
  // Two constructor calls from the two starts, then one destructor call from the first stop.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].Name, "RenderContext::~RenderContext");
  EXPECT_EQ(calls[2].Object, &first.context.Renderer().GetRenderContext());

  second.Stop();
  {
    ScopedRuntimeContext scope(first.context);
    // The stopped context still holds its allocator, so a late free works and brings its count
    // from 64 back to 0.
    FreeThroughAllocator(GetAllocatorHolder(), firstBlock);
    EXPECT_EQ(GetRuntimeStatistics().AllocatedBytes, 0u);
  }
  EXPECT_EQ(first.allocator.LiveBlockCount(), 0u);
  EXPECT_EQ(second.allocator.LiveBlockCount(), 0u);
}

TEST_F(RuntimeContextTest, ScopesNestAndRestoreTheContextBefore) {
  RuntimeContext& outside = GetCurrentRuntimeContext();
  RuntimeContext a;
  RuntimeContext b;
  {
    ScopedRuntimeContext useA(a);
    EXPECT_EQ(&GetCurrentRuntimeContext(), &a);
    {
      ScopedRuntimeContext useB(b);
      EXPECT_EQ(&GetCurrentRuntimeContext(), &b);
      EXPECT_EQ(&GetAllocatorHolder(), &b.Allocator);
    }
    EXPECT_EQ(&GetCurrentRuntimeContext(), &a);
  }
  EXPECT_EQ(&GetCurrentRuntimeContext(), &outside);
}

TEST_F(RuntimeContextTest, DefaultContextServesUntilAnotherIsMadeCurrent) {
  RuntimeContext& defaultContext = GetCurrentRuntimeContext();
  RuntimeContext other;
  // Null means no context had been set, although the getter above still returned the default one.
  EXPECT_EQ(SetCurrentRuntimeContext(&other), nullptr);
  EXPECT_EQ(&GetEffectFactory(), &other.Factory);
  EXPECT_EQ(SetCurrentRuntimeContext(nullptr), &other);
  EXPECT_EQ(&GetCurrentRuntimeContext(), &defaultContext);
}

}  // namespace
}  // namespace lm3
