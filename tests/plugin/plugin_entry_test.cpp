/*
 * Links and unlinks the plug-in against a test host and checks what scripts and Windows can see at
 * each stage: the three global classes, the window class and the result codes. Most tests call
 * LinkPlugin and UnlinkPlugin in this process, while one goes through the built DLL. The rule
 * behind them is that unlinking fails with E_FAIL while a script object is alive, so each test
 * must drop its objects before the unlink that has to succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_exception.h"
#include "host/api/host_functions.h"
#include "host/exporter.h"
#include "host/plugin_module.h"
#include "plugin_fixture.h"

namespace lm3::test {
namespace {

using host::GetGlobal;
using host::NewObject;

// One global appearing or disappearing, with the window class's presence sampled at that same
// moment, so that one list shows the order of both.
struct GlobalChange {
  std::wstring name;
  bool added;
  bool windowClassExisted;
  bool operator==(const GlobalChange& other) const {
    return name == other.name && added == other.added &&
           windowClassExisted == other.windowClassExisted;
  }
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the lists when they
// differ.
void PrintTo(const GlobalChange& change, std::ostream* out) {
  *out << host::ToUtf8(change.name) << (change.added ? " added" : " deleted")
       << (change.windowClassExisted ? " (window class)" : " (no window class)");
}

TEST(PluginEntryTest, WindowClassComesFirstAndGoesLastClassesKeepTheirOrder) {
  host::Host host(L".");
  std::vector<GlobalChange> changes;
  // Runs during the link and unlink calls, so WindowClassExists() sees the state midway through
  // them, not the final one.
  host.onGlobalChange = [&](const std::wstring& name, bool added) {
    changes.push_back({name, added, WindowClassExists()});
  };
  ASSERT_FALSE(WindowClassExists());
  ASSERT_EQ(LinkPlugin(host.exporter()), S_OK);
  ASSERT_EQ(UnlinkPlugin(), S_OK);
  EXPECT_FALSE(WindowClassExists());
  // True in the first entry means the window class was there before D3D was added; true in the
  // last means it outlived Lumora. Removal runs in the same order as adding, not in reverse.
  const std::vector<GlobalChange> expected = {
      {L"D3D", true, true},     {L"DrawDeviceD3D", true, true},  {L"Lumora", true, true},
      {L"D3D", false, true},    {L"DrawDeviceD3D", false, true}, {L"Lumora", false, true}};
  EXPECT_EQ(changes, expected);
}

using PluginLinkTest = LinkedPluginTest;

TEST_F(PluginLinkTest, UnlinkWaitsUntilScriptsReleaseTheirObjects) {
  host::ScriptResult player = NewObject(L"Lumora");
  ASSERT_TRUE(player.ok());
  EXPECT_EQ(UnlinkPlugin(), E_FAIL);
  for (const wchar_t* name : {L"D3D", L"DrawDeviceD3D", L"Lumora"})
    EXPECT_NE(GetGlobal(name).AsObjectNoAddRef(), nullptr) << host::ToUtf8(name);
  EXPECT_TRUE(WindowClassExists());
  // Still fully working.
  EXPECT_TRUE(host::SetProperty(player.value, L"visible", tTJSVariant(1)) == kTjsOk);

  // Dropping this reference is what turns the E_FAIL above into S_OK.
  player.value.Clear();
  EXPECT_EQ(UnlinkPlugin(), S_OK);
  for (const wchar_t* name : {L"D3D", L"DrawDeviceD3D", L"Lumora"})
    EXPECT_TRUE(GetGlobal(name).IsVoid()) << host::ToUtf8(name);
  EXPECT_FALSE(WindowClassExists());
  EXPECT_EQ(host().storage().liveStreams(), 0);
  // Linked again for the fixture's own unlink.
  ASSERT_EQ(LinkPlugin(host().exporter()), S_OK);
}

TEST_F(PluginLinkTest, EveryClassHasAFinalizeThatDoesNothing) {
  for (const wchar_t* name : {L"D3D", L"DrawDeviceD3D", L"Lumora"}) {
    host::ScriptResult made =
        NewObject(name, {tTJSVariant(64), tTJSVariant(64)});
    // The object dies at the end of each pass, so the unlink in TearDown can succeed.
    ASSERT_TRUE(made.ok()) << host::ToUtf8(name);
    EXPECT_EQ(host::CallMethod(made.value, L"finalize").code, kTjsOk);
  }
}

// The DLL itself, loaded and linked as the host does it.
TEST(PluginDllTest, LinksAndUnlinksThroughItsExports) {
  host::Host host(L".");
  // Declared after the host, so it is destroyed first, while the host still exists.
  host::PluginModule plugin(host::ProgramFolder() + L"\\lumora.dll");
  ASSERT_EQ(plugin.Link(host.exporter()), S_OK);
  EXPECT_TRUE(WindowClassExists());
  {
    host::ScriptResult target = NewObject(L"D3D", {tTJSVariant(32), tTJSVariant(32)});
    host::ScriptResult player = NewObject(L"Lumora", {target.value});
    ASSERT_TRUE(player.ok());
    EXPECT_EQ(host::GetProperty(player.value, L"base").object(), target.object());
    // Both objects are still in scope here; the closing brace releases them for the next Unlink.
    EXPECT_EQ(plugin.Unlink(), E_FAIL);
  }
  EXPECT_EQ(plugin.Unlink(), S_OK);
  EXPECT_FALSE(WindowClassExists());
  EXPECT_TRUE(GetGlobal(L"Lumora").IsVoid());
}

}  // namespace
}  // namespace lm3::test

namespace lm3::test {
namespace {

TEST(PluginHostAccessTest, EachHostFunctionIsLookedUpOnce) {
  {
    host::Host host(L".");
    ASSERT_EQ(LinkPlugin(host.exporter()), S_OK);
    host::ScriptResult target = host::NewObject(L"D3D", {tTJSVariant(8), tTJSVariant(8)});
    host::ScriptResult player = host::NewObject(L"Lumora", {target.value});
    player.value.Clear();
    target.value.Clear();
    ASSERT_EQ(UnlinkPlugin(), S_OK);
  }
  // Every class registration and removal used the global object and the
  // binder; each function was still looked up only once.
  host::FunctionExporter& exporter = host::HostExporter();
  // Exactly 1 also catches a function that was never looked up.
  for (const tjs_char* signature :
       {TVPGetScriptDispatchFunction::kSignature, TJSCreateNativeClassMethodFunction::kSignature,
        TJSRegisterNativeClassFunction::kSignature, TVPGetPluginObjectCountFunction::kSignature})
    EXPECT_EQ(exporter.lookupsOf(signature), 1) << host::ToUtf8(signature);
}

}  // namespace
}  // namespace lm3::test
