// The object model as a plug-in sees it: classes made through the binder,
// construction, native instances by class ID, invalidation, references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_exception.h"
#include "host/script.h"
#include "host_fixture.h"
#include "host_function_access.h"

namespace lm3::host::test {
namespace {

// What the recording instances saw, in order.
std::vector<std::wstring> g_events;
// Construct returns this code, so a test can make construction fail. SetUp resets it, as globals
// outlive a single test.
tjs_error g_constructResult = kTjsOk;
int g_constructCalls = 0;

// Writes its calls to g_events rather than to itself, so a test can still read them after the
// instance has deleted itself. The name tells apart several instances on one object.
class RecordingInstance final : public tTJSNativeInstance {
 public:
  explicit RecordingInstance(std::wstring name) : name_(std::move(name)) {}
  tjs_error TJS_INTF_METHOD Construct(tjs_int numparams, tTJSVariant**, iTJSDispatch2*) override {
    ++g_constructCalls;
    g_events.push_back(name_ + L".construct(" + std::to_wstring(numparams) + L")");
    return g_constructResult;
  }
  void TJS_INTF_METHOD Invalidate() override { g_events.push_back(name_ + L".invalidate"); }
  // The instance owns itself and must come from new. The event is recorded first, because name_ is
  // gone after the delete.
  void TJS_INTF_METHOD Destruct() override {
    g_events.push_back(name_ + L".destruct");
    delete this;
  }

 private:
  std::wstring name_;
};

tTJSNativeInstance* TJS_INTF_METHOD MakeRecordingInstance() {
  return new RecordingInstance(L"native");
}

// Checks the count before touching param[0], which does not exist in a call without arguments. The
// same function serves as the method "echo" and as the setter of "sink".
tjs_error TJS_INTF_METHOD Echo(tTJSVariant* result, tjs_int numparams, tTJSVariant** param,
                               iTJSDispatch2*) {
  if (numparams < 1) return kTjsTooFewArguments;
  *result = *param[0];
  return kTjsOk;
}

tjs_error TJS_INTF_METHOD ReadSeven(tTJSVariant* result, tjs_int, tTJSVariant**, iTJSDispatch2*) {
  *result = tTJSVariant(7);
  return kTjsOk;
}

// Builds a script class "Thing" anew for each test, with a method, a property that can only be
// read and one that can only be written, and publishes it as a global so that NewObject finds it
// by name.
class NativeClassTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    g_events.clear();
    g_constructResult = kTjsOk;
    g_constructCalls = 0;
    cls_ = HostFunction<TJSCreateNativeClassForPluginFunction>()(ttstr(L"Thing"),
                                                                   MakeRecordingInstance);
    classId_ = HostFunction<TJSRegisterNativeClassFunction>()(L"Thing");
    // Must happen before the first object is made: construction attaches the factory's instance
    // under this ID, and InstanceOf looks it up by the same ID.
    HostFunction<TJSNativeClassSetClassIDFunction>()(cls_, classId_);
    AddMember(L"echo", HostFunction<TJSCreateNativeClassMethodFunction>()(Echo));
    // A null setter makes "seven" read-only, and in the next line a null getter makes "sink"
    // write-only; the missing side answers kTjsAccessDenied.
    AddMember(L"seven", HostFunction<TJSCreateNativeClassPropertyFunction>()(ReadSeven, nullptr));
    AddMember(L"sink", HostFunction<TJSCreateNativeClassPropertyFunction>()(nullptr, Echo));
    tTJSVariant value(cls_);
    host().global()->PropSet(0, L"Thing", &value, host().global());
    // Gives up the creator's reference. From here the global object keeps the class alive, and
    // cls_ is a plain pointer that must not be released again.
    cls_->Release();
  }
  // Takes over the caller's reference to member: the class holds its own after registration, so
  // the one from creation is dropped here.
  void AddMember(const tjs_char* name, iTJSDispatch2* member) {
    HostFunction<TJSNativeClassRegisterNCMFunction>()(cls_, name, member);
    member->Release();
  }
  // Returns a borrowed pointer, or null when the object has no instance under this ID or has been
  // invalidated.
  static tTJSNativeInstance* InstanceOf(const tTJSVariant& object, tjs_int32 classId) {
    tTJSNativeInstance* instance = nullptr;
    if (TjsFailed(object.AsObjectNoAddRef()->NativeInstanceSupport(kTjsNisGetInstance, classId,
                                                                   &instance)))
      return nullptr;
    return instance;
  }

  iTJSDispatch2* cls_ = nullptr;
  tjs_int32 classId_ = 0;
};

TEST_F(NativeClassTest, ConstructionAttachesTheFactorysInstanceUnderTheClassId) {
  ScriptResult made = NewObject(L"Thing", {tTJSVariant(1), tTJSVariant(2)});
  ASSERT_TRUE(made.ok());
  EXPECT_NE(InstanceOf(made.value, classId_), nullptr);
  // An ID the object has no instance for must fail instead of returning whatever instance there
  // is.
  EXPECT_EQ(InstanceOf(made.value, classId_ + 100), nullptr);
  EXPECT_EQ(g_events, std::vector<std::wstring>{L"native.construct(2)"});
}

TEST_F(NativeClassTest, OneVoidArgumentMakesAnObjectWithoutNativeInstance) {
  ScriptResult made = NewObject(L"Thing", {tTJSVariant()});
  ASSERT_TRUE(made.ok());
  // A single void argument skips Construct altogether, so the counter stays at 0 although the
  // object was made.
  EXPECT_EQ(g_constructCalls, 0);
  EXPECT_EQ(InstanceOf(made.value, classId_), nullptr);
  // Two void arguments, or one that is not void, construct normally.
  EXPECT_TRUE(NewObject(L"Thing", {tTJSVariant(), tTJSVariant()}).ok());
  // The integer 0 is a value and not void, so it constructs. Together with the two voids above
  // that makes 2 calls.
  EXPECT_TRUE(NewObject(L"Thing", {tTJSVariant(0)}).ok());
  EXPECT_EQ(g_constructCalls, 2);
}

TEST_F(NativeClassTest, AFailingConstructEndsConstructionWithItsCode) {
  g_constructResult = kTjsTooFewArguments;
  ScriptResult made = NewObject(L"Thing", {tTJSVariant(1)});
  EXPECT_EQ(made.code, kTjsTooFewArguments);
  EXPECT_EQ(made.object(), nullptr);
  // An instance whose Construct failed is destructed without an invalidate, since it never became
  // part of a usable object.
  EXPECT_EQ(g_events, (std::vector<std::wstring>{L"native.construct(1)", L"native.destruct"}));
}

TEST_F(NativeClassTest, InvalidationTellsEveryInstanceBeforeDestroyingAny) {
  ScriptResult made = NewObject(L"Thing");
  // Registration hands glue over to the object, which later calls its Destruct and so deletes it;
  // the test must not delete it itself.
  tTJSNativeInstance* glue = new RecordingInstance(L"glue");
  ASSERT_EQ(made.object()->NativeInstanceSupport(kTjsNisRegister, 77, &glue), kTjsOk);
  // A second instance under a taken ID is refused.
  tTJSNativeInstance* again = glue;
  // The refusal must not pass ownership a second time, or the one instance would be destructed
  // twice; the event list below shows one destruct.
  EXPECT_TRUE(TjsFailed(made.object()->NativeInstanceSupport(kTjsNisRegister, 77, &again)));
  EXPECT_EQ(made.object()->IsValid(0, nullptr, made.object()), kTjsValid);
  // Drops the construct event, so that the list below holds just what invalidation causes.
  g_events.clear();
  InvalidateObject(made.value);
  // Both invalidates precede the first destruct, so neither instance is deleted while the other is
  // still being told. The native one leads because construction attached it before glue was
  // registered.
  EXPECT_EQ(g_events, (std::vector<std::wstring>{L"native.invalidate", L"glue.invalidate",
                                                 L"native.destruct", L"glue.destruct"}));
  EXPECT_EQ(made.object()->IsValid(0, nullptr, made.object()), kTjsNotValid);
  // The instances are deleted by now, so the lookup has to fail and not return a stale pointer.
  EXPECT_EQ(InstanceOf(made.value, classId_), nullptr);
  g_events.clear();
  made.value.Clear();  // the last reference: no second invalidation
  EXPECT_TRUE(g_events.empty());
}

TEST_F(NativeClassTest, TheLastReleaseInvalidates) {
  ScriptResult made = NewObject(L"Thing");
  g_events.clear();
  made.value.Clear();
  EXPECT_EQ(g_events, (std::vector<std::wstring>{L"native.invalidate", L"native.destruct"}));
}

TEST_F(NativeClassTest, ClassIdsAreStablePerName) {
  auto registerClass = HostFunction<TJSRegisterNativeClassFunction>();
  // SetUp already registered "Thing", so asking again must return the same ID and not a new one.
  EXPECT_EQ(registerClass(L"Thing"), classId_);
  EXPECT_NE(registerClass(L"Other"), classId_);
  EXPECT_EQ(registerClass(L"Other"), registerClass(L"Other"));
}

TEST_F(NativeClassTest, MembersRunWithTheirObjectAndReturnTheirCodes) {
  ScriptResult made = NewObject(L"Thing");
  ScriptResult echoed = CallMethod(made.value, L"echo", {tTJSVariant(L"hello")});
  ASSERT_TRUE(echoed.ok());
  EXPECT_EQ(echoed.value.AsString(), ttstr(L"hello"));
  // The code that Echo returns for missing arguments reaches the caller unchanged.
  EXPECT_EQ(CallMethod(made.value, L"echo").code, kTjsTooFewArguments);
  EXPECT_EQ(GetProperty(made.value, L"seven").value.AsInteger(), 7);
  EXPECT_EQ(SetProperty(made.value, L"seven", tTJSVariant(1)), kTjsAccessDenied);
  EXPECT_EQ(GetProperty(made.value, L"sink").code, kTjsAccessDenied);
  EXPECT_EQ(SetProperty(made.value, L"sink", tTJSVariant(1)), kTjsOk);
  EXPECT_EQ(CallMethod(made.value, L"nothing").code, kTjsMemberNotFound);
}

TEST_F(NativeClassTest, ScriptMembersMayBeAbsent) {
  ScriptResult made = NewObject(L"Thing");
  // With true as the third argument an absent member is an error; without it the same read
  // succeeds and gives void.
  EXPECT_EQ(GetProperty(made.value, L"index", true).code, kTjsMemberNotFound);
  ScriptResult loose = GetProperty(made.value, L"index");
  EXPECT_TRUE(loose.ok());
  EXPECT_TRUE(loose.value.IsVoid());
  // Writing an absent member creates it, so the strict read that failed above now succeeds.
  EXPECT_EQ(SetProperty(made.value, L"index", tTJSVariant(3)), kTjsOk);
  EXPECT_EQ(GetProperty(made.value, L"index", true).value.AsInteger(), 3);
}

TEST_F(NativeClassTest, PluginObjectCountFollowsReferencesOnPluginObjects) {
  auto count = HostFunction<TVPGetPluginObjectCountFunction>();
  // The class (held by the global object) and its three members.
  const tjs_int baseline = count();
  EXPECT_EQ(baseline, 4);
  // An object adds its own reference and the one it holds on its class.
  ScriptResult made = NewObject(L"Thing");
  // With the baseline of 4 this is 6, and the variant copied below makes it 7, as a copy adds a
  // reference but no object.
  EXPECT_EQ(count(), baseline + 2);
  tTJSVariant copy = made.value;
  EXPECT_EQ(count(), baseline + 3);
  copy.Clear();
  made.value.Clear();
  EXPECT_EQ(count(), baseline);
  // The global object held the last reference to the class, and the class the last ones to its
  // three members, so the count falls from 4 to 0.
  host().global()->DeleteMember(0, L"Thing", host().global());
  EXPECT_EQ(count(), 0);
}

TEST_F(NativeClassTest, ArraysGrowThroughAdd) {
  iTJSDispatch2* array = HostFunction<TJSCreateArrayObjectFunction>()(nullptr);
  tTJSVariant held(array);
  // The variant holds its own reference, so the one from creation is given back and held alone
  // keeps the array alive.
  array->Release();
  EXPECT_TRUE(CallMethod(held, L"add", {tTJSVariant(L"a")}).ok());
  EXPECT_TRUE(CallMethod(held, L"add", {tTJSVariant(2)}).ok());
  EXPECT_EQ(GetProperty(held, L"count").value.AsInteger(), 2);
  EXPECT_EQ(CallMethod(held, L"add").code, kTjsTooFewArguments);
}

TEST_F(NativeClassTest, ExpressionsNameGlobals) {
  tTJSVariant layerClass;
  HostFunction<TVPExecuteExpressionFunction>()(ttstr(L"Layer"), &layerClass);
  // The expression must yield the very class object the host holds, not an equal copy.
  EXPECT_EQ(layerClass.AsObjectNoAddRef(), host().layerClass());
  EXPECT_THROW(HostFunction<TVPExecuteExpressionFunction>()(ttstr(L"NoSuchGlobal"), &layerClass),
               HostException);
}

}  // namespace
}  // namespace lm3::host::test
