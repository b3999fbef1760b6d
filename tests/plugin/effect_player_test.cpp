// The effect player as a script drives it: slots load at the player's
// preparation through the target's shared manager, advance once per update
// in name order, loop or end, and come back after a device loss.
#include <gtest/gtest.h>

#include "effect_player_fixture.h"
#include "host/host_exception.h"
#include "host/window_class.h"
#include "sim/emitter_kinds.h"
#include "sim/node_children.h"
#include "core/runtime_globals.h"
#include "plugin/adapters/lm_binary.h"
#include "tests/support/heavy_effect_files.h"

namespace lm3::test {
namespace {

using host::CallMethod;
using host::GetProperty;
using host::NewObject;

TEST_F(EffectPlayerTest, SlotsLoadAtTheFirstPreparedFrameAndAdvanceOncePerUpdate) {
  Write(L"a.lmb", QuadEffect());
  Lumora* player = NewPlayer();
  LoadEffect(player, L"s", L"a.lmb");
  // No frame yet: the slot only records its file.
  EXPECT_EQ(Slot(player, L"s").effect(), nullptr);
  EXPECT_EQ(host().storage().opens(), 0);
  EXPECT_FALSE(Playing(player));

  ASSERT_TRUE(Frame());
  const EffectSlot& slot = Slot(player, L"s");
  ASSERT_NE(slot.effect(), nullptr);
  ASSERT_NE(player->manager(), nullptr);
  EXPECT_EQ(player->manager(), ModuleOf(target_)->manager());
  // The module and the player hold the manager.
  EXPECT_EQ(player->manager()->GetRefCount(), 2);
  EXPECT_EQ(ClockOf(slot), 0);
  EXPECT_TRUE(Playing(player));
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  EXPECT_EQ(ClockOf(slot), 2);
  EXPECT_EQ(host().storage().opens(), 1);
}

TEST_F(EffectPlayerTest, LoadingASlotAgainGivesItsEffectBackFirst) {
  Write(L"a.lmb", QuadEffect());
  Lumora* player = NewPlayer();
  LoadEffect(player, L"s", L"a.lmb");
  ASSERT_TRUE(Frame());
  const LMEffect* first = Slot(player, L"s").effect();
  // A prepared player loads at once. Had the first effect still held its
  // file, the cached file would have been shared instead of read again.
  LoadEffect(player, L"s", L"a.lmb", true);
  EXPECT_NE(Slot(player, L"s").effect(), nullptr);
  EXPECT_NE(Slot(player, L"s").effect(), first);
  EXPECT_EQ(host().storage().opens(), 2);
  EXPECT_EQ(player->manager()->cache().effectFiles().at(u"a.lmb")->GetRefCount(), 1);
  EXPECT_TRUE(Slot(player, L"s").loop());
}

TEST_F(EffectPlayerTest, EveryLoadReportsToTheDebuggerInSlotOrder) {
  Writer b = QuadEffect();
  b.SetTotalLifetime(2);
  Write(L"b.lmb", b);
  Writer a = QuadEffect();
  a.SetTotalLifetime(1);
  a.SetEffectUserData({tools::UserDataItem::Float(u"speed", 0.5f),
                       tools::UserDataItem::Raw(u"odd", 9, 7)});
  Write(L"a.lmb", a);
  Lumora* player = NewPlayer();
  LoadEffect(player, L"b", L"b.lmb");
  LoadEffect(player, L"a", L"a.lmb");
  host().debugOutput().Clear();
  ASSERT_TRUE(Frame());
  EXPECT_EQ(host().debugOutput().lines(),
            (std::vector<std::string>{"Total_lifetime  : 1\n",
                                      "\n\n----------------------------\n",
                                      "Type  : UserDataElementTypeConst_Float\n",
                                      "Name  : speed\n", "Value : 0.500000\n", "\n",
                                      "Type  : UNKNOWN\n", "Name  : odd\n", "unknown type\n", "\n",
                                      "Total_lifetime  : 2\n",
                                      "\n\n----------------------------\n"}));
}

// The seed the first emitter of the slot's effect took when it last started.
std::uint32_t StartSeedOf(const EffectSlot& slot) {
  std::uint32_t seed = 0;
  bool first = true;
  ForEachControlNullChild(*slot.effect()->instance(), [&](const NodeChild& child) {
    if (first) seed = static_cast<const obj::emitter::QuadEmitter*>(child.Object)->KeptSeed;
    first = false;
  });
  return seed;
}

// Slots "a", "b" and "c", assigned in the order c, a, b to a player that
// loads them at once. Every start of an effect takes the next values of the
// runtime's seed counter, so the seeds kept after a restart in the same
// update tell the order in which that update visited the slots. Their files
// draw one, two and three Quads, so the triangles of the draw calls tell
// the order of the draw.
TEST_F(EffectPlayerTest, SlotsAdvanceAndDrawInNameOrderWhateverTheOrderOfAssignment) {
  for (int quads = 1; quads <= 3; ++quads) {
    Writer writer;
    writer.SetFrameLimit(2);
    AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, Burst(quads, 100));
    Write(std::to_wstring(quads) + L".lmb", writer);
  }
  Lumora* player = NewPlayer();
  ASSERT_TRUE(Frame());
  LoadEffect(player, L"c", L"3.lmb", true);
  LoadEffect(player, L"a", L"1.lmb", true);
  LoadEffect(player, L"b", L"2.lmb", true);
  // Loaded in the order of assignment.
  EXPECT_LT(StartSeedOf(Slot(player, L"c")), StartSeedOf(Slot(player, L"a")));
  EXPECT_LT(StartSeedOf(Slot(player, L"a")), StartSeedOf(Slot(player, L"b")));

  seam.ClearCalls();
  ASSERT_TRUE(Frame());
  std::vector<std::uint32_t> triangles;
  for (const DrawArgs& draw : seam.Log().Draws()) triangles.push_back(draw.primitiveCount);
  EXPECT_EQ(triangles, (std::vector<std::uint32_t>{2, 4, 6}));

  ASSERT_TRUE(Frame());
  // This update finds all three over and restarts them.
  ASSERT_TRUE(Frame());
  for (const wchar_t* name : {L"a", L"b", L"c"}) EXPECT_EQ(ClockOf(Slot(player, name)), 0);
  EXPECT_LT(StartSeedOf(Slot(player, L"a")), StartSeedOf(Slot(player, L"b")));
  EXPECT_LT(StartSeedOf(Slot(player, L"b")), StartSeedOf(Slot(player, L"c")));
}

TEST_F(EffectPlayerTest, SetMatrixPlacesTheSlotsEffect) {
  Write(L"a.lmb", QuadEffect());
  Lumora* player = NewPlayer();
  LoadEffect(player, L"s", L"a.lmb");
  host::ScriptArguments matrix = {tTJSVariant(L"s")};
  for (double m : {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1})
    matrix.push_back(tTJSVariant(m));
  ASSERT_TRUE(CallMethod(ScriptOf(player), L"setMatrix", matrix).ok());
  ASSERT_TRUE(Frame());
  const Matrix44& world = StateOf(Slot(player, L"s")).Instance.WorldMatrix;
  EXPECT_EQ(world.m[12], 10.0f);
  EXPECT_EQ(world.m[13], 20.0f);
  EXPECT_EQ(world.m[14], 30.0f);
  EXPECT_EQ(world.m[3], 0.0f);
}

TEST_F(EffectPlayerTest, EachDrawUsesItsPlayersCamera) {
  Write(L"a.lmb", QuadEffect());
  Lumora* flat = NewPlayer();
  Lumora* deep = NewPlayer();
  ASSERT_EQ(host::SetProperty(ScriptOf(flat), L"index", tTJSVariant(1)), kTjsOk);
  LoadEffect(flat, L"s", L"a.lmb");
  LoadEffect(deep, L"s", L"a.lmb");
  ASSERT_EQ(host::SetProperty(ScriptOf(flat), L"mode2d", tTJSVariant(1)), kTjsOk);
  ASSERT_TRUE(CallMethod(ScriptOf(deep), L"setPerspective",
                         {tTJSVariant(0.5), tTJSVariant(2.0), tTJSVariant(1.0), tTJSVariant(50.0),
                          tTJSVariant(0.0), tTJSVariant(0.0), tTJSVariant(10.0)})
                  .ok());
  // The flat player draws last (index 1): the manager keeps its camera, the
  // target's size centred on the origin.
  ASSERT_TRUE(Frame());
  const DrawInfo& flatCamera = flat->manager()->drawInfo();
  EXPECT_EQ(flatCamera.ProjectionMatrix.m[0], 2.0f / 64.0f);
  EXPECT_EQ(flatCamera.ProjectionMatrix.m[5], 2.0f / 48.0f);
  EXPECT_EQ(flatCamera.ProjectionMatrix.m[10], -0.01f);
  EXPECT_EQ(flatCamera.ViewMatrix.m[14], 0.0f);
  EXPECT_EQ(flatCamera.Device, target_->adaptor()->GetDevice());

  ASSERT_EQ(host::SetProperty(ScriptOf(flat), L"index", tTJSVariant(-1)), kTjsOk);
  ASSERT_TRUE(Frame());
  const DrawInfo& deepCamera = deep->manager()->drawInfo();
  Matrix44 view, projection;
  MakeLookAtRH(view, Vector3(0, 0, 10), Vector3(0, 0, 0), Vector3(0, 1, 0));
  MakePerspectiveFovRH(projection, 0.5f, 2.0f, 1.0f, 50.0f);
  EXPECT_EQ(std::vector<float>(deepCamera.ViewMatrix.m, deepCamera.ViewMatrix.m + 16),
            std::vector<float>(view.m, view.m + 16));
  EXPECT_EQ(std::vector<float>(deepCamera.ProjectionMatrix.m, deepCamera.ProjectionMatrix.m + 16),
            std::vector<float>(projection.m, projection.m + 16));
  EXPECT_EQ(deepCamera.ViewMatrix.m[14], -10.0f);
  // The scene's lights, as every camera sets them.
  auto scope = deep->manager()->Enter();
  const ShaderConstantBlock& constants = GetEffectRenderer().GetRenderContext().GetConstantBlock();
  EXPECT_EQ(constants.LightDirection.x, 1.0f);
  EXPECT_EQ(constants.LightColor.w, 1.0f);
  EXPECT_EQ(constants.AmbientLightColor.x, 0.2f);
}

// With a frame limit of 3 the effect plays three frames; the update after
// them finds it over.
TEST_F(EffectPlayerTest, ALoopingEffectRestartsWhenFoundFinishedAndAOneShotEffectEnds) {
  Write(L"short.lmb", QuadEffect(100, 3));
  Lumora* looping = NewPlayer();
  Lumora* once = NewPlayer();
  LoadEffect(looping, L"s", L"short.lmb", true);
  LoadEffect(once, L"s", L"short.lmb", false);
  ASSERT_TRUE(Frame());
  std::vector<int> loopClocks;
  std::vector<bool> oncePlaying;
  for (int frame = 0; frame < 7; ++frame) {
    ASSERT_TRUE(Frame());
    loopClocks.push_back(ClockOf(Slot(looping, L"s")));
    oncePlaying.push_back(Playing(once));
    EXPECT_TRUE(Playing(looping));
  }
  // The update that finds the effect over restarts it at once.
  EXPECT_EQ(loopClocks, (std::vector<int>{1, 2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(oncePlaying, (std::vector<bool>{true, true, true, false, false, false, false}));
  EXPECT_TRUE(IsStopRequested(StateOf(Slot(once, L"s"))));
  EXPECT_FALSE(IsStopRequested(StateOf(Slot(looping, L"s"))));
}

TEST_F(EffectPlayerTest, AFileThatCannotBeLoadedIsLoggedAtEveryPreparedFrameUntilCleared) {
  Lumora* player = NewPlayer();
  LoadEffect(player, L"missing", L"none.lmb");
  LoadEffect(player, L"unnamed", L"");
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(Frame());
  // Storage's line and the player's, at each of the three preparations.
  EXPECT_EQ(LogLinesHolding(L"none.lmb:failed to load file"), 6);
  EXPECT_EQ(static_cast<int>(host().log().lines().size()), 6);
  EXPECT_FALSE(Playing(player));
  ASSERT_TRUE(CallMethod(ScriptOf(player), L"clear").ok());
  ASSERT_TRUE(Frame());
  EXPECT_EQ(LogLinesHolding(L"none.lmb:failed to load file"), 6);
}

TEST_F(EffectPlayerTest, HostileEffectFilesAreRefusedWithALogLine) {
  std::vector<std::uint8_t> truncated = QuadEffect().Build().bytes;
  truncated.resize(100);
  std::vector<std::uint8_t> relocated = QuadEffect().Build().bytes;
  relocated[9] |= 1;
  std::vector<std::uint8_t> badOffset = QuadEffect().Build().bytes;
  tools::PokeU32(badOffset, 4 * 30, 0xFFFFFF00u);  // the string section far beyond the end
  std::vector<std::uint8_t> badChild = QuadEffect().Build().bytes;
  tools::PokeU32(badChild, 0x80 + 4, 0x7FFFFFF0u);  // the root's record size
  Write(L"truncated.lmb", truncated);
  Write(L"relocated.lmb", relocated);
  Write(L"offset.lmb", badOffset);
  Write(L"child.lmb", badChild);
  Write(L"empty.lmb", std::vector<std::uint8_t>());
  // A few hundred bytes that would take hundreds of megabytes to play.
  Write(L"big.lmb", MillionPrimitives());
  Write(L"good.lmb", QuadEffect());
  Lumora* player = NewPlayer();
  const wchar_t* files[] = {L"truncated.lmb", L"relocated.lmb", L"offset.lmb", L"child.lmb",
                            L"empty.lmb", L"big.lmb"};
  for (const wchar_t* file : files) LoadEffect(player, file, file);
  LoadEffect(player, L"zz", L"good.lmb");
  ASSERT_TRUE(Frame());
  for (const wchar_t* file : files) {
    SCOPED_TRACE(host::ToUtf8(file));
    EXPECT_EQ(Slot(player, file).effect(), nullptr);
  }
  // The reason, then the player's own line.
  for (const wchar_t* file : {L"truncated.lmb", L"relocated.lmb", L"offset.lmb", L"child.lmb",
                              L"empty.lmb"})
    EXPECT_EQ(LogLinesHolding(std::wstring(file) + L":failed to load file"), 2);
  EXPECT_EQ(LogLinesHolding(L"effect not built: it needs "), 1);
  EXPECT_EQ(LogLinesHolding(L"big.lmb:failed to load file"), 1);
  EXPECT_NE(Slot(player, L"zz").effect(), nullptr);
  EXPECT_EQ(player->manager()->cache().effectFiles().size(), 1u);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(ClockOf(Slot(player, L"zz")), 1);
}

// A module that says on the debugger output when the target resets it.
class ResetMarkingModule final : public LayerModule {
 public:
  void PrepareDevice(D3DAdaptor*) override {}
  void OnDeviceReset(D3DAdaptor*) override { OutputDebugStringA("module reset\n"); }
  void OnDeviceLost() override {}
};

TEST_F(EffectPlayerTest, ALostDeviceRestartsEveryEffectOnceTheManagerIsBack) {
  Write(L"a.lmb", QuadEffect());
  Lumora* player = NewPlayer();
  LoadEffect(player, L"s", L"a.lmb");
  for (int frame = 0; frame < 4; ++frame) ASSERT_TRUE(Frame());
  ASSERT_EQ(ClockOf(Slot(player, L"s")), 3);
  LMManager* manager = ModuleOf(target_)->manager();
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 2);  // the manager's vertex buffers
  // Reset after the player's module: its key, the class ID's decimal text,
  // sorts after that of the player's module.
  target_->SetModule(LumoraModule::ClassId() * 10, new ResetMarkingModule());

  seam.state().getBackBufferResults = {D3DERR_DEVICELOST};
  seam.state().cooperativeLevelResults = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
  EXPECT_FALSE(Frame());
  // The player gave its effects and its manager back; the module kept it.
  EXPECT_EQ(Slot(player, L"s").effect(), nullptr);
  EXPECT_EQ(player->manager(), nullptr);
  EXPECT_EQ(ModuleOf(target_)->manager(), manager);
  EXPECT_EQ(manager->GetRefCount(), 1);
  EXPECT_TRUE(manager->cache().effectFiles().empty());
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);

  // The reset works because nothing of the default pool was alive. Every
  // module is reset before the effect loads again, from its start, in the
  // same frame.
  host().debugOutput().Clear();
  ASSERT_TRUE(Frame());
  EXPECT_EQ(seam.Calls(Device9Call::Reset), 1);
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 2);
  ASSERT_GE(host().debugOutput().lines().size(), 2u);
  EXPECT_EQ(host().debugOutput().lines()[0], "module reset\n");
  EXPECT_EQ(host().debugOutput().lines()[1], "Total_lifetime  : 0\n");
  EXPECT_EQ(player->manager(), manager);
  ASSERT_NE(Slot(player, L"s").effect(), nullptr);
  EXPECT_EQ(ClockOf(Slot(player, L"s")), 0);
  EXPECT_EQ(host().storage().opens(), 2);
}

TEST_F(EffectPlayerTest, PlayersOfTwoTargetsRunAndEitherTargetCanGoFirst) {
  Write(L"part.lmb", QuadEffect());
  Write(L"whole.lmb", ReferencingEffect(u"part.lmb"));
  for (bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst);
    tTJSVariant otherObject = NewObject(L"D3D", {tTJSVariant(32), tTJSVariant(32)}).value;
    tTJSVariant otherLayer = NewObject(L"Layer", {tTJSVariant(32), tTJSVariant(32)}).value;
    Lumora* first = NewPlayer();
    Lumora* second = NewPlayer(&otherObject);
    LoadEffect(first, L"s", L"whole.lmb", true);
    LoadEffect(second, L"s", L"whole.lmb", true);
    for (int frame = 0; frame < 3; ++frame) {
      ASSERT_TRUE(Frame());
      ASSERT_TRUE(CallMethod(otherObject, L"updateToLayer", {otherLayer}).value.AsInteger());
    }
    ASSERT_NE(first->manager(), nullptr);
    ASSERT_NE(second->manager(), nullptr);
    EXPECT_NE(first->manager(), second->manager());
    EXPECT_EQ(ClockOf(Slot(first, L"s")), 2);
    EXPECT_EQ(ClockOf(Slot(second, L"s")), 2);

    Lumora* survivor = firstGoesFirst ? second : first;
    if (firstGoesFirst)
      host::InvalidateObject(targetObject_);
    else
      host::InvalidateObject(otherObject);
    EXPECT_EQ((firstGoesFirst ? first : second)->manager(), nullptr);
    for (int frame = 0; frame < 2; ++frame)
      ASSERT_TRUE(firstGoesFirst
                      ? CallMethod(otherObject, L"updateToLayer", {otherLayer}).value.AsInteger()
                      : Frame());
    EXPECT_EQ(ClockOf(Slot(survivor, L"s")), 4);
    players_.clear();
    otherObject.Clear();
    otherLayer.Clear();
    if (firstGoesFirst) {
      targetObject_ = NewObject(L"D3D", {tTJSVariant(64), tTJSVariant(48)}).value;
      target_ = NativeObjectOf<D3D>(targetObject_.AsObjectNoAddRef());
    }
  }
}

// The window device advances its players once per host frame and draws
// them when its window repaints.
TEST_F(EffectPlayerTest, PlayersOfAWindowDeviceAndAnOffscreenTargetRunSideBySide) {
  Write(L"part.lmb", QuadEffect());
  Write(L"whole.lmb", ReferencingEffect(u"part.lmb"));
  for (bool windowGoesFirst : {true, false}) {
    SCOPED_TRACE(windowGoesFirst);
    tTJSVariant windowObject = NewObject(L"Window").value;
    auto* window = dynamic_cast<host::WindowObject*>(windowObject.AsObjectNoAddRef());
    ASSERT_NE(window, nullptr);
    tTJSVariant deviceObject = NewObject(L"DrawDeviceD3D").value;
    ASSERT_EQ(host::SetProperty(windowObject, L"drawDevice",
                                host::GetProperty(deviceObject, L"interface").value),
              kTjsOk);
    ASSERT_EQ(host::SetProperty(windowObject, L"innerWidth", tTJSVariant(32)), kTjsOk);
    ASSERT_EQ(host::SetProperty(windowObject, L"innerHeight", tTJSVariant(32)), kTjsOk);
    Lumora* onWindow = NewPlayer(&deviceObject);
    Lumora* offscreen = NewPlayer();
    LoadEffect(onWindow, L"s", L"whole.lmb", true);
    LoadEffect(offscreen, L"s", L"whole.lmb", true);
    // The off-screen target of the previous round still has its device and
    // loaded its player's slot at once; the window device loads at its first
    // repaint.
    window->Repaint();
    ASSERT_TRUE(Frame());
    const int onWindowStart = ClockOf(Slot(onWindow, L"s"));
    const int offscreenStart = ClockOf(Slot(offscreen, L"s"));
    for (int frame = 0; frame < 3; ++frame) {
      host().PumpFrame();
      window->Repaint();
      ASSERT_TRUE(Frame());
    }
    ASSERT_NE(onWindow->manager(), nullptr);
    ASSERT_NE(offscreen->manager(), nullptr);
    EXPECT_NE(onWindow->manager(), offscreen->manager());
    EXPECT_EQ(ClockOf(Slot(onWindow, L"s")), onWindowStart + 3);
    EXPECT_EQ(ClockOf(Slot(offscreen, L"s")), offscreenStart + 3);

    if (windowGoesFirst) {
      host::InvalidateObject(deviceObject);
      windowObject.Clear();
      EXPECT_EQ(onWindow->manager(), nullptr);
      ASSERT_TRUE(Frame());
      EXPECT_EQ(ClockOf(Slot(offscreen, L"s")), offscreenStart + 4);
    } else {
      host::InvalidateObject(targetObject_);
      EXPECT_EQ(offscreen->manager(), nullptr);
      host().PumpFrame();
      window->Repaint();
      EXPECT_EQ(ClockOf(Slot(onWindow, L"s")), onWindowStart + 4);
    }
    players_.clear();
    deviceObject.Clear();
    windowObject.Clear();
    if (!windowGoesFirst) {
      targetObject_ = NewObject(L"D3D", {tTJSVariant(64), tTJSVariant(48)}).value;
      target_ = NativeObjectOf<D3D>(targetObject_.AsObjectNoAddRef());
    }
  }
}

TEST_F(EffectPlayerTest, APlayerDestroyedWhilePlayingGivesItsEffectsBack) {
  Write(L"a.lmb", QuadEffect());
  Lumora* player = NewPlayer();
  Lumora* other = NewPlayer();
  LoadEffect(player, L"s", L"a.lmb");
  LoadEffect(other, L"s", L"a.lmb");
  ASSERT_TRUE(Frame());
  LMManager* manager = ModuleOf(target_)->manager();
  EXPECT_EQ(manager->GetRefCount(), 3);
  EXPECT_EQ(manager->cache().effectFiles().at(u"a.lmb")->GetRefCount(), 2);
  host::InvalidateObject(ScriptOf(player));
  EXPECT_EQ(manager->GetRefCount(), 2);
  EXPECT_EQ(manager->cache().effectFiles().at(u"a.lmb")->GetRefCount(), 1);
  EXPECT_EQ(target_->children().size(), 1u);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(ClockOf(Slot(other, L"s")), 1);
}

}  // namespace
}  // namespace lm3::test
