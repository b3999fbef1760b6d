/*
 * Drives the host's log, message formatting, debugger output capture and continuous event hooks
 * through the host that the HostTest fixture provides. The functions under test are called by way
 * of HostFunction, and their effects are read back from host().log(), host().debugOutput() and
 * host().events(). The hook tests advance time themselves with PumpFrame, so an expected tick
 * count equals the number of frames pumped while that hook was registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "host/host_exception.h"
#include "host_fixture.h"
#include "host_function_access.h"

namespace lm3::host::test {
namespace {

using LogTest = HostTest;

TEST_F(LogTest, KeepsLinesWithTheirImportance) {
  HostFunction<TVPAddLogFunction>()(ttstr(L"plain"));
  HostFunction<TVPAddImportantLogFunction>()(ttstr(L"loud"));
  ASSERT_EQ(host().log().lines().size(), 2u);
  EXPECT_EQ(host().log().lines()[0].text, L"plain");
  EXPECT_FALSE(host().log().lines()[0].important);
  EXPECT_TRUE(host().log().lines()[1].important);
}

TEST_F(LogTest, FormatReplacesEveryPercentOne) {
  auto format = HostFunction<TVPFormatMessageFunction>();
  EXPECT_EQ(format(L"%1:failed to load file", ttstr(L"a.lmb")), ttstr(L"a.lmb:failed to load file"));
  // Both markers are replaced, while a percent sign that no 1 follows passes through unchanged.
  EXPECT_EQ(format(L"%1 and %1, 100%", ttstr(L"x")), ttstr(L"x and x, 100%"));
  EXPECT_EQ(format(L"no parameter", ttstr(L"x")), ttstr(L"no parameter"));
}

TEST_F(LogTest, ThrowExceptionMessageRaisesAHostException) {
  try {
    HostFunction<TVPThrowExceptionMessageFunction>()(L"Direct3DCreate9() failed.");
    FAIL() << "returned";
  } catch (const HostException& error) {
    EXPECT_EQ(error.message(), L"Direct3DCreate9() failed.");
  }
}

TEST_F(LogTest, KeepsTheDebuggerOutputOfItsLifetime) {
  OutputDebugStringA("Total_lifetime  : 5\n");
  {
    // A capture made meanwhile takes the lines while it lives.
    DebugOutputCapture inner;
    OutputDebugStringA("inner");
    // While inner lives, its line goes to it alone, which is why "inner" is missing from the
    // fixture's own list below.
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"inner"});
  }
  // One call makes one entry, even for an empty string or for text with several newlines.
  OutputDebugStringA("");
  OutputDebugStringA("\n\n---\n");
  EXPECT_EQ(host().debugOutput().lines(),
            (std::vector<std::string>{"Total_lifetime  : 5\n", "", "\n\n---\n"}));
  host().debugOutput().Clear();
  EXPECT_TRUE(host().debugOutput().lines().empty());
}

// Stores the tick before running onCall, so a callback that changes the hook list is itself
// already counted.
class CountingCallback : public tTVPContinuousEventCallbackIntf {
 public:
  void TJS_INTF_METHOD OnContinuousCallback(tjs_uint64 tick) override {
    ticks.push_back(tick);
    if (onCall) onCall();
  }
  std::vector<tjs_uint64> ticks;
  std::function<void()> onCall;
};

using ContinuousEventTest = HostTest;

TEST_F(ContinuousEventTest, EachHookIsCalledOncePerPumpedFrame) {
  auto add = HostFunction<TVPAddContinuousEventHookFunction>();
  auto remove = HostFunction<TVPRemoveContinuousEventHookFunction>();
  CountingCallback a, b;
  add(&a);
  // Adding a hook again must not double its calls: two frames still give a two ticks.
  add(&a);
  add(&b);
  host().PumpFrame();
  host().PumpFrame();
  EXPECT_EQ(a.ticks.size(), 2u);
  EXPECT_LT(a.ticks[0], a.ticks[1]);
  remove(&a);
  host().PumpFrame();
  EXPECT_EQ(a.ticks.size(), 2u);
  EXPECT_EQ(b.ticks.size(), 3u);
  remove(&b);
  // Removing a hook that is already gone must leave the count at 0, not below it.
  remove(&b);
  EXPECT_EQ(host().events().count(), 0);
}

TEST_F(ContinuousEventTest, AHookRemovedDuringAFrameIsNotCalledInIt) {
  auto remove = HostFunction<TVPRemoveContinuousEventHookFunction>();
  CountingCallback first, second;
  first.onCall = [&] { remove(&second); };
  // The order of adding matters: first has to run before second for its removal to fall inside the
  // frame.
  host().events().Add(&first);
  host().events().Add(&second);
  host().PumpFrame();
  EXPECT_EQ(first.ticks.size(), 1u);
  EXPECT_TRUE(second.ticks.empty());
}

}  // namespace
}  // namespace lm3::host::test
