/*
 * Sends one call to each of several rendering services inside a private runtime context and checks
 * what the shared recorder logged for it. The recorder is a single process-wide instance, so the
 * test clears it at both ends. Log order equals call order, which lets entries be checked by
 * index.
 */
#include <gtest/gtest.h>

#include "core/draw_info.h"
#include "core/render_services.h"
#include "core/runtime_globals.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {
namespace {

// Later tests compare the runtime's calls on the rendering services through
// this stand-in; it must show which object was called, with which arguments.
TEST(RecordingRenderServicesTest, RecordsObjectArgumentsAndPointers) {
  RuntimeContext context;
  ScopedRuntimeContext scope(context);
  test::RenderCallRecorder& recorder = test::RenderCallRecorder::Instance();
  recorder.Clear();
  InitRuntimeGlobals(GetEffectFactory().Started);

  DrawInfo info;
  EffectRenderer& renderer = GetEffectRenderer();
  renderer.SetCullMode(info, true, false);
  renderer.SetAlphaTestLessEqual(info, 0.0f, true);
  renderer.GetRenderContext().GetConstantBlock().SetViewMatrix(*info.GetViewMatrix());
  DrawTableSet set;
  void* device = nullptr;
  ResetMassParticleStates(set, &device);
  recorder.Observer = [](const test::RenderCall&) {};

  const auto& calls = recorder.Calls();
  // Starting the runtime logs the render context's constructor as entry 0, so the four calls above
  // are entries 1 to 4. ASSERT stops here on a mismatch, before the indexing below.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1].Name, "EffectRenderer::SetCullMode");
  EXPECT_EQ(calls[1].Object, &renderer);
  EXPECT_EQ(calls[1].Arguments, "1,0");
  EXPECT_EQ(calls[1].Pointer, &info);
  EXPECT_EQ(calls[2].Arguments, "0.000000,1");
  EXPECT_EQ(calls[3].Object, &renderer.GetRenderContext().GetConstantBlock());
  EXPECT_EQ(calls[3].Pointer, info.GetViewMatrix());
  EXPECT_EQ(calls[4].Name, "ResetMassParticleStates");
  EXPECT_EQ(calls[4].Object, &set);
  EXPECT_EQ(calls[4].Pointer, &device);

  // Stopping has to precede Clear, because it logs the renderer's destruction.
  ShutdownRuntimeGlobals(GetEffectFactory().Started);
  recorder.Clear();
  EXPECT_TRUE(recorder.Calls().empty());
  EXPECT_FALSE(recorder.Observer) << "Clear restores the defaults";
}

}  // namespace
}  // namespace lm3
