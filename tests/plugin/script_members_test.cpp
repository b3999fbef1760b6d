// The three classes' members as a script sees them: argument counts, result
// codes, conversions, and the state each member keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/host_exception.h"
#include "host/array_class.h"
#include "host/window_class.h"
#include "plugin/draw_device_d3d.h"
#include "plugin/lumora.h"
#include "plugin/offscreen_target.h"
#include "plugin/script_binding.h"
#include "plugin/shared_members.h"
#include "plugin_fixture.h"

namespace lm3::test {
namespace {

using host::CallMethod;
using host::CallMethodOn;
using host::GetGlobal;
using host::GetProperty;
using host::NewObject;
using host::ScriptArguments;
using host::SetProperty;

// The values run from 0 to count - 1, so Numbers(3) passes 0, 1, 2. They suit tests where only the
// number of arguments matters, since the first is the integer 0 and not a slot name or an object.
ScriptArguments Numbers(int count) {
  ScriptArguments arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(tTJSVariant(i));
  return arguments;
}

// Holds one live script object of each class. The player is constructed with target_ as its
// argument, so each test starts with it already a child of the D3D object, while the drawing
// device starts without children.
class ScriptMembersTest : public LinkedPluginTest {
 protected:
  void SetUp() override {
    LinkedPluginTest::SetUp();
    target_ = NewObject(L"D3D", {tTJSVariant(640), tTJSVariant(480), tTJSVariant(1)}).value;
    player_ = NewObject(L"Lumora", {target_}).value;
    device_ = NewObject(L"DrawDeviceD3D").value;
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the three
    // objects without checking them again.
    ASSERT_NE(target_.AsObjectNoAddRef(), nullptr);
    ASSERT_NE(player_.AsObjectNoAddRef(), nullptr);
    ASSERT_NE(device_.AsObjectNoAddRef(), nullptr);
  }
  // The variants hold references to script objects. They are cleared before the base fixture's
  // teardown, as they would otherwise keep the objects until the fixture is destroyed, which is
  // after that teardown.
  void TearDown() override {
    player_.Clear();
    target_.Clear();
    device_.Clear();
    LinkedPluginTest::TearDown();
  }
  // Any name other than the first two yields the drawing device, so a table must spell those two
  // exactly. The reference is to the fixture's own variant, so cases that name the same object
  // share its state.
  const tTJSVariant& Object(const std::wstring& which) {
    return which == L"D3D" ? target_ : which == L"Lumora" ? player_ : device_;
  }

  tTJSVariant target_;
  tTJSVariant player_;
  tTJSVariant device_;
};

TEST_F(ScriptMembersTest, MethodsNeedTheirArgumentsAndIgnoreSurplusOnes) {
  struct Case {
    const wchar_t* object;
    const wchar_t* method;
    int arguments;
    tjs_error expected;
  };
  // Pairs such as 16 and 17 for setMatrix (a slot name and 16 elements) pin the exact minimum, and
  // 9 for setPerspective is two beyond it. The rows run in order on the same objects: setMatrix
  // comes before any effect is loaded, yet still succeeds. DrawDeviceD3D.remove also succeeds when
  // its first argument is the number 0 and no object.
  const Case cases[] = {
      {L"Lumora", L"setMatrix", 16, kTjsTooFewArguments},
      {L"Lumora", L"setMatrix", 17, kTjsOk},
      {L"Lumora", L"setPerspective", 6, kTjsTooFewArguments},
      {L"Lumora", L"setPerspective", 7, kTjsOk},
      {L"Lumora", L"setPerspective", 9, kTjsOk},
      {L"Lumora", L"loadEffect", 2, kTjsTooFewArguments},
      {L"Lumora", L"loadEffect", 3, kTjsOk},
      {L"Lumora", L"clear", 0, kTjsOk},
      {L"D3D", L"add", 0, kTjsTooFewArguments},
      {L"D3D", L"remove", 0, kTjsTooFewArguments},
      {L"D3D", L"updateToLayer", 0, kTjsTooFewArguments},
      {L"DrawDeviceD3D", L"add", 0, kTjsTooFewArguments},
      {L"DrawDeviceD3D", L"remove", 0, kTjsTooFewArguments},
      {L"DrawDeviceD3D", L"remove", 2, kTjsOk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CallMethod(Object(c.object), c.method, Numbers(c.arguments)).code, c.expected)
        << host::ToUtf8(c.object) << "." << host::ToUtf8(c.method) << " with " << c.arguments;
  }
}

TEST_F(ScriptMembersTest, ReadOnlyPropertiesRefuseWrites) {
  struct Case {
    const wchar_t* object;
    const wchar_t* property;
  };
  const Case cases[] = {{L"Lumora", L"playing"},           {L"DrawDeviceD3D", L"interface"},
                        {L"DrawDeviceD3D", L"destWidth"},  {L"DrawDeviceD3D", L"destHeight"},
                        {L"DrawDeviceD3D", L"children"},   {L"DrawDeviceD3D", L"primaryLayers"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SetProperty(Object(c.object), c.property, tTJSVariant(1)), kTjsAccessDenied)
        << host::ToUtf8(c.property);
    // Reading must still work after the refused write, which tells a read-only property from one
    // that fails on every access.
    EXPECT_TRUE(GetProperty(Object(c.object), c.property).ok()) << host::ToUtf8(c.property);
  }
}

TEST_F(ScriptMembersTest, ConstructorChecks) {
  EXPECT_EQ(NewObject(L"D3D", {tTJSVariant(640)}).code, kTjsTooFewArguments);
  EXPECT_EQ(NewObject(L"D3D").code, kTjsTooFewArguments);
  // A size with no pixels is refused and makes no object.
  const int badSizes[][2] = {{640, 0}, {0, 480}, {-1, 480}, {640, -480}, {INT32_MIN, 1}};
  // Zero and negative values are tried in both positions. INT32_MIN has no positive counterpart in
  // 32 bits, so a check that negates the size first would not catch it.
  for (const auto& size : badSizes) {
    host::ScriptResult made = NewObject(L"D3D", {tTJSVariant(size[0]), tTJSVariant(size[1])});
    EXPECT_EQ(made.code, kTjsInvalidParameter) << size[0] << " x " << size[1];
    EXPECT_EQ(made.object(), nullptr) << size[0] << " x " << size[1];
  }
  // One pixel each way is the smallest accepted size. The third argument, which SetUp passes, can
  // be left out.
  EXPECT_TRUE(NewObject(L"D3D", {tTJSVariant(1), tTJSVariant(1)}).ok());
  D3D* target = NativeObjectOf<D3D>(target_.AsObjectNoAddRef());
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->width(), 640);
  EXPECT_EQ(target->height(), 480);
  RECT client{};
  // GetWindowRect measures the whole window including any border, so the outer width must equal
  // the requested 640.
  ASSERT_TRUE(GetWindowRect(target->window(), &client));
  EXPECT_EQ(client.right - client.left, 640);
  // Lumora and DrawDeviceD3D take any arguments.
  EXPECT_TRUE(NewObject(L"Lumora").ok());
  EXPECT_TRUE(NewObject(L"DrawDeviceD3D", Numbers(3)).ok());
}

TEST_F(ScriptMembersTest, MembersOnAnObjectWithoutTheirNativeObjectFail) {
  // CallMethodOn looks the member up on the class and takes the object to apply it to separately,
  // which lets a method meet an object of another class.
  tTJSVariant lumoraClass = GetGlobal(L"Lumora");
  // Lumora's method applied to a D3D object.
  EXPECT_EQ(CallMethodOn(lumoraClass, L"loadEffect", target_, Numbers(3)).code,
            kTjsNativeClassMismatch);
  // Without any object.
  EXPECT_EQ(CallMethodOn(lumoraClass, L"clear", tTJSVariant()).code, kTjsNativeClassMismatch);
  tTJSVariant visible;
  EXPECT_EQ(lumoraClass.AsObjectNoAddRef()->PropGet(0, L"visible", &visible,
                                                     device_.AsObjectNoAddRef()),
            kTjsNativeClassMismatch);
  // A Lumora made with one void argument has no native object.
  host::ScriptResult bare = NewObject(L"Lumora", {tTJSVariant()});
  // Construction itself succeeds. The absent native object shows only when a member is used, as a
  // result code.
  ASSERT_TRUE(bare.ok());
  EXPECT_EQ(NativeObjectOf<Lumora>(bare.object()), nullptr);
  EXPECT_EQ(CallMethod(bare.value, L"clear").code, kTjsNativeClassMismatch);
  EXPECT_EQ(GetProperty(bare.value, L"visible").code, kTjsNativeClassMismatch);
}

TEST_F(ScriptMembersTest, PropertiesReadBackWhatWasWritten) {
  EXPECT_EQ(GetProperty(player_, L"visible").value.AsInteger(), 0);
  EXPECT_EQ(GetProperty(player_, L"mode2d").value.AsInteger(), 0);
  EXPECT_EQ(GetProperty(player_, L"playing").value.AsInteger(), 0);
  EXPECT_EQ(SetProperty(player_, L"visible", tTJSVariant(L"1")), kTjsOk);
  // mode2d keeps only whether the value is non-zero, so 2.5 reads back as 1, whereas index keeps
  // its number and sign.
  EXPECT_EQ(SetProperty(player_, L"mode2d", tTJSVariant(2.5)), kTjsOk);
  EXPECT_EQ(SetProperty(player_, L"index", tTJSVariant(-7)), kTjsOk);
  EXPECT_EQ(GetProperty(player_, L"visible").value.AsInteger(), 1);
  EXPECT_EQ(GetProperty(player_, L"mode2d").value.AsInteger(), 1);
  EXPECT_EQ(GetProperty(player_, L"index").value.AsInteger(), -7);
  // clearColor is unsigned 32-bit both ways.
  for (const tTJSVariant& device : {target_, device_}) {
    EXPECT_EQ(GetProperty(device, L"clearColor").value.AsInteger(), 0);
    // 0xFF123456 does not fit a signed 32-bit integer, so it is passed as 64 bits. It must read
    // back as 4279383126; a signed getter would give -15584170.
    EXPECT_EQ(SetProperty(device, L"clearColor", tTJSVariant(static_cast<tjs_int64>(0xFF123456))),
              kTjsOk);
    EXPECT_EQ(GetProperty(device, L"clearColor").value.AsInteger(), 0xFF123456);
    // Writing -1 sets all 32 bits, and the getter returns them as 4294967295.
    EXPECT_EQ(SetProperty(device, L"clearColor", tTJSVariant(-1)), kTjsOk);
    EXPECT_EQ(GetProperty(device, L"clearColor").value.AsInteger(), 0xFFFFFFFF);
  }
  EXPECT_EQ(GetProperty(device_, L"destWidth").value.AsInteger(), 0);
  EXPECT_EQ(GetProperty(device_, L"destHeight").value.AsInteger(), 0);
}

TEST_F(ScriptMembersTest, MethodsConvertTheirArguments) {
  Lumora* player = NativeObjectOf<Lumora>(player_.AsObjectNoAddRef());
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(CallMethod(player_, L"setPerspective",
                         {tTJSVariant(45), tTJSVariant(L"1.5"), tTJSVariant(0.25), tTJSVariant(500),
                          tTJSVariant(1), tTJSVariant(2), tTJSVariant(-3)})
                  .ok());
  // The floats can be compared exactly because each of these values, 1.5 and 0.25 included, has an
  // exact binary representation.
  EXPECT_EQ(player->perspective(), (std::array<float, 7>{45, 1.5f, 0.25f, 500, 1, 2, -3}));
  EXPECT_TRUE(CallMethod(player_, L"loadEffect",
                         {tTJSVariant(L"slot"), tTJSVariant(L"a.lmb"), tTJSVariant(1)})
                  .ok());
  // setMatrix changes only an existing slot, so loadEffect has to come first with the same name.
  ScriptArguments matrix = {tTJSVariant(L"slot")};
  // The script gives the matrix row by row with the translation at the end of each row, and the
  // slot stores it transposed. Element 3 (10) lands in m[12], element 7 (20) in m[13] and element
  // 11 (30) in m[14]. The check that m[3] is 0 rules out a plain copy.
  for (double m : {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1}) matrix.push_back(tTJSVariant(m));
  EXPECT_TRUE(CallMethod(player_, L"setMatrix", matrix).ok());
  ASSERT_EQ(player->slots().count(ttstr(L"slot")), 1u);
  const EffectSlot& slot = player->slots().at(ttstr(L"slot"));
  EXPECT_EQ(slot.file(), ttstr(L"a.lmb"));
  EXPECT_TRUE(slot.loop());
  EXPECT_EQ(slot.matrix().m[12], 10);
  EXPECT_EQ(slot.matrix().m[13], 20);
  EXPECT_EQ(slot.matrix().m[14], 30);
  EXPECT_EQ(slot.matrix().m[3], 0);
  // A missing slot is not made.
  matrix[0] = tTJSVariant(L"other");
  EXPECT_TRUE(CallMethod(player_, L"setMatrix", matrix).ok());
  EXPECT_EQ(player->slots().size(), 1u);
  // The slot reference taken above points into the map that this call empties, so it must not be
  // read from here on.
  EXPECT_TRUE(CallMethod(player_, L"clear").ok());
  EXPECT_TRUE(player->slots().empty());
}

TEST_F(ScriptMembersTest, BaseAndChildrenFollowTheTargets) {
  EXPECT_EQ(GetProperty(player_, L"base").object(), target_.AsObjectNoAddRef());
  host::ScriptResult loose = NewObject(L"Lumora");
  EXPECT_TRUE(GetProperty(loose.value, L"base").value.IsVoid());
  // Moving the player to the drawing device; its children list shows it.
  EXPECT_TRUE(CallMethod(device_, L"add", {player_}).ok());
  // Adding the same player twice must not list it twice, hence the single child expected below.
  EXPECT_TRUE(CallMethod(device_, L"add", {player_}).ok());
  EXPECT_EQ(GetProperty(player_, L"base").object(), device_.AsObjectNoAddRef());
  host::ScriptResult children = GetProperty(device_, L"children");
  ASSERT_NE(host::ArrayItems(children.object()), nullptr);
  ASSERT_EQ(host::ArrayItems(children.object())->size(), 1u);
  EXPECT_EQ(host::ArrayItems(children.object())->at(0).AsObjectNoAddRef(),
            player_.AsObjectNoAddRef());
  // base = something that is no target makes the player parentless.
  EXPECT_EQ(SetProperty(player_, L"base", loose.value), kTjsOk);
  EXPECT_TRUE(GetProperty(player_, L"base").value.IsVoid());
  // The player is attached again first. Otherwise base would already be void and the last check
  // would prove nothing about the target's destruction.
  EXPECT_EQ(SetProperty(player_, L"base", target_), kTjsOk);
  // A destroyed target leaves its children parentless.
  host::InvalidateObject(target_);
  EXPECT_TRUE(GetProperty(player_, L"base").value.IsVoid());
}

TEST_F(ScriptMembersTest, InvalidatingAnObjectDeletesItsNativeObject) {
  ASSERT_TRUE(CallMethod(device_, L"add", {player_}).ok());
  auto* device = NativeObjectOf<DrawDeviceD3D>(device_.AsObjectNoAddRef());
  ASSERT_EQ(device->children().size(), 1u);
  host::InvalidateObject(player_);
  // The player's destructor took it out of its target's children.
  EXPECT_TRUE(device->children().empty());
  // player_ still refers to the script object, which outlives its native one. Its members now
  // report kTjsInvalidObject, unlike the class mismatch given by an object that never had a native
  // one.
  EXPECT_EQ(NativeObjectOf<Lumora>(player_.AsObjectNoAddRef()), nullptr);
  EXPECT_EQ(GetProperty(player_, L"visible").code, kTjsInvalidObject);
}

// Stores through result without testing it, so it can only run if the thunk supplies a variant of
// its own when the host passes none.
tjs_error AnswerOne(D3D&, tTJSVariant* result, tjs_int, tTJSVariant**) {
  *result = tTJSVariant(1);
  return kTjsOk;
}

// A script that discards a member's value makes the host call the member
// without a result; the member still runs.
TEST_F(ScriptMembersTest, MembersRunWithoutAResult) {
  iTJSDispatch2* target = target_.AsObjectNoAddRef();
  // The extra parentheses keep the macro from splitting its argument at the commas of the template
  // list.
  EXPECT_EQ((MethodThunk<D3D, 0, AnswerOne>(nullptr, 0, nullptr, target)), kTjsOk);
  EXPECT_EQ((GetterThunk<D3D, shared_members::GetClearColor<D3D>>(nullptr, 0, nullptr, target)),
            kTjsOk);
  EXPECT_EQ((GetterThunk<D3D, shared_members::GetChildren<D3D>>(nullptr, 0, nullptr, target)),
            kTjsOk);
}

TEST_F(ScriptMembersTest, InterfaceIsTheDrawingDeviceAddressSignExtended) {
  auto* device = NativeObjectOf<DrawDeviceD3D>(device_.AsObjectNoAddRef());
  ASSERT_NE(device, nullptr);
  // The cast comes before the address is taken because a base class part may lie at another
  // address than the whole object, and the window needs the address of the interface.
  auto* drawDevice = static_cast<iTVPDrawDevice*>(device);
  tjs_int64 address = GetProperty(device_, L"interface").value.AsInteger();
  // The low 32 bits are read as a signed number and then widened, so an address of 0x80001000
  // would appear as -2147479552.
  EXPECT_EQ(address, static_cast<tjs_int64>(static_cast<int32_t>(reinterpret_cast<uintptr_t>(drawDevice))));
  // A host window takes the device by that number.
  host::ScriptResult window = NewObject(L"Window");
  ASSERT_EQ(SetProperty(window.value, L"drawDevice", tTJSVariant(address)), kTjsOk);
  auto* hostWindow = dynamic_cast<host::WindowObject*>(window.object());
  // The window must turn the possibly negative number back into the very same pointer.
  EXPECT_EQ(hostWindow->drawDevice(), drawDevice);
  // An add of something that is no child only asks the window to repaint.
  EXPECT_TRUE(CallMethod(device_, L"add", {window.value}).ok());
  EXPECT_EQ(hostWindow->repaintRequests(), 1);
  // Writing 0 takes the device away from the window. primaryLayers is then still an array, only an
  // empty one, and not void.
  ASSERT_EQ(SetProperty(window.value, L"drawDevice", tTJSVariant(0)), kTjsOk);
  host::ScriptResult layers = GetProperty(device_, L"primaryLayers");
  ASSERT_NE(host::ArrayItems(layers.object()), nullptr);
  EXPECT_TRUE(host::ArrayItems(layers.object())->empty());
}

}  // namespace
}  // namespace lm3::test
