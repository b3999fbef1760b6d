// The layer framework through the off-screen target on the real device:
// child order, membership, visibility, modules and the device fan-out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "host/host_exception.h"
#include "host/layer_class.h"
#include "host/script.h"
#include "plugin/draw_device_d3d.h"
#include "plugin/layer_glue.h"
#include "plugin/offscreen_target.h"
#include "plugin/script_binding.h"
#include "plugin/tvp_functions.h"

namespace lm3::test {
namespace {

using host::CallMethod;
using host::GetProperty;
using host::NewObject;
using ::testing::ElementsAre;

class LayerFrameworkTest : public TargetTest {
 protected:
  void SetUp() override {
    TargetTest::SetUp();
    layerObject_ = NewObject(L"Layer", {tTJSVariant(64), tTJSVariant(48)}).value;
    layer_ = dynamic_cast<host::LayerObject*>(layerObject_.AsObjectNoAddRef());
  }
  void TearDown() override {
    layerObject_.Clear();
    TargetTest::TearDown();
  }
  bool UpdateToLayer() { return TargetTest::UpdateToLayer(layerObject_); }

  CallLog log_;
  tTJSVariant layerObject_;
  host::LayerObject* layer_ = nullptr;
};

TEST_F(LayerFrameworkTest, ChildrenDrawByIndexAndEqualIndicesInJoinOrder) {
  RecordingChild a("a", log_), b("b", log_), c("c", log_), d("d", log_);
  a.SetIndex(1);
  c.SetIndex(1);
  for (RecordingChild* child : {&a, &b, &c, &d}) child->SetParent(target_);
  ASSERT_TRUE(UpdateToLayer());
  EXPECT_THAT(CallsOf(log_, ":draw"), ElementsAre("b", "d", "a", "c"));

  // The same index again changes nothing; another index moves the child.
  log_.clear();
  a.SetIndex(1);
  EXPECT_TRUE(log_.empty());
  a.SetIndex(-1);
  log_.clear();
  ASSERT_TRUE(UpdateToLayer());
  EXPECT_THAT(CallsOf(log_, ":draw"), ElementsAre("a", "b", "d", "c"));
}

TEST_F(LayerFrameworkTest, AddKeepsAChildOnceAndMovesItFromAnotherTarget) {
  tTJSVariant owner = NewObject(L"Array").value;
  RecordingChild child("p", log_, owner.AsObjectNoAddRef());
  tTJSVariant otherObject = NewObject(L"D3D", {tTJSVariant(8), tTJSVariant(8)}).value;
  D3D* other = NativeObjectOf<D3D>(otherObject.AsObjectNoAddRef());

  ASSERT_TRUE(CallMethod(targetObject_, L"add", {owner}).ok());
  ASSERT_TRUE(CallMethod(targetObject_, L"add", {owner}).ok());
  EXPECT_EQ(target_->children().size(), 1u);
  EXPECT_EQ(child.parent(), target_);

  ASSERT_TRUE(CallMethod(otherObject, L"add", {owner}).ok());
  EXPECT_TRUE(target_->children().empty());
  EXPECT_EQ(other->children().size(), 1u);
  EXPECT_EQ(child.parent(), other);

  // Removing it from a target it does not belong to changes nothing.
  ASSERT_TRUE(CallMethod(targetObject_, L"remove", {owner}).ok());
  EXPECT_EQ(child.parent(), other);
  ASSERT_TRUE(CallMethod(otherObject, L"remove", {owner}).ok());
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_TRUE(other->children().empty());

  // A destroyed target leaves its children parentless.
  child.SetParent(other);
  host::InvalidateObject(otherObject);
  EXPECT_EQ(child.parent(), nullptr);
}

TEST_F(LayerFrameworkTest, InvisibleChildrenAreNeitherUpdatedPreparedNorDrawn) {
  RecordingChild shown("shown", log_), hidden("hidden", log_);
  hidden.visible = false;
  shown.SetParent(target_);
  hidden.SetParent(target_);
  log_.clear();
  ASSERT_TRUE(UpdateToLayer());
  ASSERT_TRUE(UpdateToLayer());
  // Each call advances the visible child once, then prepares and draws it.
  EXPECT_THAT(log_, ElementsAre("shown:update", "shown:prepare", "shown:draw", "shown:update",
                                "shown:prepare", "shown:draw"));
}

TEST_F(LayerFrameworkTest, AChildJoiningATargetThatDrawsIsPreparedAtOnceAndReleasedOnLeaving) {
  ASSERT_TRUE(UpdateToLayer());  // makes the adaptor
  RecordingChild child("c", log_);
  child.SetParent(target_);
  EXPECT_THAT(log_, ElementsAre("c:release", "c:prepare"));
  EXPECT_TRUE(child.holdsDeviceObjects());
  log_.clear();
  child.SetParent(nullptr);
  EXPECT_THAT(log_, ElementsAre("c:release"));
  EXPECT_FALSE(child.holdsDeviceObjects());
}

TEST_F(LayerFrameworkTest, RenderWithoutAWindowReturnsFalseAndMakesNoDevice) {
  tTJSVariant deviceObject = NewObject(L"DrawDeviceD3D").value;
  auto* device = NativeObjectOf<DrawDeviceD3D>(deviceObject.AsObjectNoAddRef());
  EXPECT_FALSE(device->Render(nullptr, nullptr));
  EXPECT_EQ(device->adaptor(), nullptr);
  EXPECT_EQ(seam.state().direct3DCreate9Calls, 0);
}

TEST_F(LayerFrameworkTest, SetModuleDeletesTheModuleItReplacesAfterStoringTheNewOne) {
  auto* first = new RecordingModule("first", log_);
  target_->SetModule(7, first);
  EXPECT_EQ(target_->FindModule(7), first);
  EXPECT_EQ(target_->FindModule(8), nullptr);
  auto* second = new RecordingModule("second", log_);
  target_->SetModule(7, second);
  EXPECT_THAT(log_, ElementsAre("first:deleted"));
  EXPECT_EQ(target_->FindModule(7), second);
  log_.clear();
  host::InvalidateObject(targetObject_);
  EXPECT_EQ(log_.back(), "second:deleted");
}

TEST_F(LayerFrameworkTest, ALostDeviceReleasesChildrenThenModulesAndTheResetPreparesThemAgain) {
  RecordingChild a("a", log_), b("b", log_);
  a.SetParent(target_);
  b.SetParent(target_);
  // Keys in text order: "10" comes before "9".
  target_->SetModule(9, new RecordingModule("m9", log_));
  target_->SetModule(10, new RecordingModule("m10", log_));
  ASSERT_TRUE(UpdateToLayer());
  ASSERT_TRUE(a.holdsDeviceObjects());
  const int updates = layer_->updates();
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) layer_->pixels()[y * 64 + x] = 0x12345678;

  // The read-back meets a lost device that could be reset at once.
  seam.state().getBackBufferResults = {D3DERR_DEVICELOST};
  seam.state().cooperativeLevelResults = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
  log_.clear();
  EXPECT_FALSE(UpdateToLayer());
  EXPECT_THAT(CallsOf(log_, ":lost"), ElementsAre("a", "b", "m10", "m9"));
  EXPECT_THAT(CallsOf(log_, ":release"), ElementsAre("a", "b", "m10", "m9"));
  EXPECT_FALSE(a.holdsDeviceObjects());
  EXPECT_FALSE(b.holdsDeviceObjects());
  EXPECT_EQ(layer_->updates(), updates);
  EXPECT_EQ(layer_->Pixel(10, 10), 0x12345678u);
  EXPECT_EQ(seam.Calls(Device9Call::Reset), 0);

  // The next call resets the device (no default-pool object is left to make
  // the reset fail), re-prepares everyone and draws.
  log_.clear();
  EXPECT_TRUE(UpdateToLayer());
  EXPECT_EQ(seam.Calls(Device9Call::Reset), 1);
  EXPECT_THAT(CallsOf(log_, ":reset"), ElementsAre("a", "b", "m10", "m9"));
  EXPECT_THAT(CallsOf(log_, ":draw"), ElementsAre("a", "b"));
  EXPECT_TRUE(a.holdsDeviceObjects());
  EXPECT_EQ(layer_->updates(), updates + 1);
  EXPECT_EQ(layer_->Pixel(10, 10) & 0xFFFFFF, 0u);  // the clear colour 0
}

TEST_F(LayerFrameworkTest, ADeviceStillLostIsOnlyPolled) {
  RecordingChild child("c", log_);
  child.SetParent(target_);
  ASSERT_TRUE(UpdateToLayer());
  seam.state().getBackBufferResults = {D3DERR_DEVICELOST};
  seam.state().cooperativeLevelResults = {D3DERR_DEVICELOST, D3DERR_DEVICELOST};
  EXPECT_FALSE(UpdateToLayer());
  seam.ClearCalls();
  log_.clear();
  EXPECT_FALSE(UpdateToLayer());
  EXPECT_EQ(seam.Calls(Device9Call::BeginScene), 0);
  EXPECT_EQ(seam.Calls(Device9Call::TestCooperativeLevel), 1);
  EXPECT_TRUE(CallsOf(log_, ":draw").empty());
  EXPECT_TRUE(CallsOf(log_, ":prepare").empty());
  // The device works again by itself: the children are prepared again and drawn.
  log_.clear();
  EXPECT_TRUE(UpdateToLayer());
  EXPECT_THAT(CallsOf(log_, ":reset"), ElementsAre("c"));
  EXPECT_THAT(CallsOf(log_, ":draw"), ElementsAre("c"));
}

TEST_F(LayerFrameworkTest, AnExceptionWhileDrawingLeavesNoSceneOpen) {
  RecordingChild child("c", log_);
  child.SetParent(target_);
  child.throwInDraw = true;
  EXPECT_THROW(UpdateToLayer(), std::runtime_error);
  EXPECT_EQ(seam.Calls(Device9Call::BeginScene), seam.Calls(Device9Call::EndScene));
  child.throwInDraw = false;
  EXPECT_TRUE(UpdateToLayer());
}

TEST_F(LayerFrameworkTest, AGetterThatChangesTheChildrenMidWalkMeetsNoStaleChild) {
  // Children a, b, c in that order; the getter of one of them changes the
  // children once, the first time the framework asks. Every walk goes over
  // the children as they were when it began: a child that left is not
  // called again, one that moved is called once, one that joined waits for
  // the next walk.
  struct Case {
    const char* name;
    int asked;  // whose getter acts: 0, 1, 2 for a, b, c
    std::function<void(std::unique_ptr<RecordingChild>* children, LayerBase* target)> change;
    std::vector<std::string> updates;
    std::vector<std::string> draws;
  };
  const Case cases[] = {
      {"removes its own child", 1, [](auto* children, auto*) { children[1]->SetParent(nullptr); },
       {"a", "c"}, {"a", "c"}},
      {"destroys a later child", 0, [](auto* children, auto*) { children[2].reset(); },
       {"a", "b"}, {"a", "b"}},
      {"moves its own child last", 0, [](auto* children, auto*) { children[0]->SetIndex(5); },
       {"a", "b", "c"}, {"b", "c", "a"}},
      {"adds a child", 0, [](auto* children, auto* target) { children[3]->SetParent(target); },
       {"a", "b", "c"}, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    std::unique_ptr<RecordingChild> children[4];
    const char* names[4] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) children[i] = std::make_unique<RecordingChild>(names[i], log);
    for (int i = 0; i < 3; ++i) children[i]->SetParent(target_);
    bool changed = false;
    children[c.asked]->whenAskedVisible = [&] {
      if (changed) return;
      changed = true;
      c.change(children, target_);
    };
    log.clear();
    ASSERT_TRUE(UpdateToLayer());
    EXPECT_EQ(CallsOf(log, ":update"), c.updates);
    EXPECT_EQ(CallsOf(log, ":draw"), c.draws);
  }
}

// The glue that leads from a script object to its native target or child
// is registered on the script object beside the class's own instance. The
// native object forgets its glue when it is deleted, which the class's
// instance does when it is invalidated; the host invalidates every instance
// of an object before it destroys any. So by the time any instance is
// destroyed, no glue is known to a native object any more: this holds it.
TEST_F(LayerFrameworkTest, EveryGlueIsForgottenBeforeTheHostDestroysAnyInstance) {
  // Registered after the class's instance and the glue, so the host
  // invalidates it after them and destroys it after them.
  struct GlueWatcher final : tTJSNativeInstance {
    tTJSNativeInstance* glue = nullptr;
    std::vector<std::string>* events = nullptr;
    bool (*forgotten)(tTJSNativeInstance*) = nullptr;
    tjs_error TJS_INTF_METHOD Construct(tjs_int, tTJSVariant**, iTJSDispatch2*) override {
      return kTjsOk;
    }
    void TJS_INTF_METHOD Invalidate() override {
      events->push_back(forgotten(glue) ? "invalidated, glue forgotten" : "invalidated, glue known");
    }
    void TJS_INTF_METHOD Destruct() override {
      events->push_back("destroyed");
      delete this;
    }
  };
  const auto targetForgotten = [](tTJSNativeInstance* glue) {
    return static_cast<LayerGlue<LayerBase>*>(glue)->native() == nullptr;
  };
  const auto childForgotten = [](tTJSNativeInstance* glue) {
    return static_cast<LayerGlue<LayerObject>*>(glue)->native() == nullptr;
  };
  struct Case {
    const wchar_t* className;
    const wchar_t* glueName;
    bool (*forgotten)(tTJSNativeInstance*);
  };
  const Case cases[] = {{L"D3D", L"D3DLayerBaseNativeInstance", targetForgotten},
                        {L"DrawDeviceD3D", L"D3DLayerBaseNativeInstance", targetForgotten},
                        {L"Lumora", L"D3DLayerObjectNativeInstance", childForgotten}};
  for (const Case& c : cases) {
    SCOPED_TRACE(host::ToUtf8(c.className));
    tTJSVariant object = c.className == std::wstring(L"D3D")
                             ? NewObject(c.className, {tTJSVariant(8), tTJSVariant(8)}).value
                             : NewObject(c.className).value;
    iTJSDispatch2* dispatch = object.AsObjectNoAddRef();
    ASSERT_NE(dispatch, nullptr);
    tTJSNativeInstance* glue = nullptr;
    ASSERT_EQ(dispatch->NativeInstanceSupport(kTjsNisGetInstance,
                                              TJSRegisterNativeClass(c.glueName), &glue),
              kTjsOk);
    ASSERT_NE(glue, nullptr);
    ASSERT_FALSE(c.forgotten(glue));
    std::vector<std::string> events;
    auto* watcher = new GlueWatcher();
    watcher->glue = glue;
    watcher->events = &events;
    watcher->forgotten = c.forgotten;
    tTJSNativeInstance* registered = watcher;
    ASSERT_EQ(dispatch->NativeInstanceSupport(kTjsNisRegister,
                                              TJSRegisterNativeClass(L"GlueWatcher"), &registered),
              kTjsOk);
    host::InvalidateObject(object);
    EXPECT_EQ(events, (std::vector<std::string>{"invalidated, glue forgotten", "destroyed"}));
  }
}

}  // namespace
}  // namespace lm3::test
