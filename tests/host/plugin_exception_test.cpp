// Host exceptions raised inside a plug-in DLL unwind the plug-in's frames
// (running their destructors) and reach the host.
#include <gtest/gtest.h>

#include "host/host_exception.h"
#include "host/plugin_module.h"
#include "host/script.h"
#include "host_fixture.h"

namespace lm3::host::test {
namespace {

// Loads the small test plug-in and links it to the fixture's host, which makes the plug-in publish
// its class "Thrower" as a global.
class PluginExceptionTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    plugin_ = std::make_unique<PluginModule>(ProgramFolder() + L"\\host_test_plugin.dll");
    ASSERT_EQ(plugin_->Link(host().exporter()), S_OK);
  }
  void TearDown() override {
    // Unlinking comes before the module is freed, and both before the host goes, because V2Unlink
    // calls back into the host. A test that unlinks by itself resets plugin_, so this check keeps
    // Unlink from running twice.
    if (plugin_) {
      EXPECT_EQ(plugin_->Unlink(), S_OK);
    }
    plugin_.reset();
    HostTest::TearDown();
  }
  std::unique_ptr<PluginModule> plugin_;
};

TEST_F(PluginExceptionTest, HostExceptionUnwindsPluginFramesToTheHost) {
  tTJSVariant thrower = GetGlobal(L"Thrower");
  ASSERT_NE(thrower.AsObjectNoAddRef(), nullptr);
  try {
    CallMethod(thrower, L"throwWithGuard");
    FAIL() << "no exception reached the host";
  } catch (const HostException& error) {
    EXPECT_EQ(error.message(), L"thrown inside the plug-in");
  }
  // Exactly one line shows that the guard's destructor ran once while the exception passed through
  // the plug-in's frame.
  EXPECT_EQ(host().log().CountContaining(L"guard destroyed"), 1);
}

TEST_F(PluginExceptionTest, UnboundFunctionErrorUnwindsPluginFramesToTheHost) {
  tTJSVariant thrower = GetGlobal(L"Thrower");
  EXPECT_THROW(CallMethod(thrower, L"callUnbound"), UnboundFunctionError);
  EXPECT_EQ(host().log().CountContaining(L"guard destroyed"), 1);
}

TEST_F(PluginExceptionTest, UnlinkRemovesTheClass) {
  EXPECT_EQ(plugin_->Unlink(), S_OK);
  EXPECT_TRUE(GetGlobal(L"Thrower").IsVoid());
  plugin_.reset();
}

TEST(PluginModuleTest, AFileThatIsNoPluginIsRefused) {
  EXPECT_THROW(PluginModule(ProgramFolder() + L"\\no_such_plugin.dll"), HostException);
  // This is a real DLL that can be loaded, so the refusal must come from its lacking a plug-in's
  // entry points.
  EXPECT_THROW(PluginModule(L"kernel32.dll"), HostException);
}

}  // namespace
}  // namespace lm3::host::test
