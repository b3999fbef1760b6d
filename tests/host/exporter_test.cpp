/*
 * Checks how a HostImport gets its function from a FunctionExporter: it looks the signature string
 * up at first use and keeps what it found for later uses. A signature the exporter does not hold
 * raises UnboundFunctionError, and that failure is not kept. Signatures are compared as exact
 * text.
 */
#include <gtest/gtest.h>

#include "host/api/host_import.h"
#include "host/exporter.h"
#include "host/host_exception.h"
#include "host_fixture.h"

namespace lm3::host::test {
namespace {

struct MissingFunction {
  using Type = void(TJS_INTF_METHOD*)();
  static constexpr const tjs_char* kSignature = L"void ::TVPNotAHostFunction()";
};

using ExporterTest = HostTest;

TEST_F(ExporterTest, LooksEachFunctionUpOnceAndKeepsIt) {
  FunctionExporter exporter;
  HostImport<TVPAddLogFunction> addLog;
  addLog.Resolve(&exporter)(ttstr(L"first"));
  // This call resolves again, so the count of 1 below means it used the function kept from the
  // first.
  addLog.Resolve(&exporter)(ttstr(L"second"));
  EXPECT_EQ(exporter.lookupsOf(TVPAddLogFunction::kSignature), 1);
  ASSERT_EQ(host().log().lines().size(), 2u);
  EXPECT_EQ(host().log().lines()[1].text, L"second");
}

TEST_F(ExporterTest, UnknownSignatureRaisesTheUnboundFunctionErrorAtFirstUse) {
  FunctionExporter exporter;
  HostImport<MissingFunction> missing;
  try {
    missing.Resolve(&exporter);
    // FAIL leaves the test here; without it a Resolve that raised nothing would pass the catch
    // block by unnoticed.
    FAIL() << "no error";
  } catch (const UnboundFunctionError& error) {
    EXPECT_EQ(error.signature(), L"void ::TVPNotAHostFunction()");
  }
  // Not remembered as found: the next use fails the same way.
  EXPECT_THROW(missing.Resolve(&exporter), UnboundFunctionError);
}

TEST_F(ExporterTest, AFunctionTheHostLacksIsUnbound) {
  FunctionExporter exporter;
  exporter.Remove(TVPAddImportantLogFunction::kSignature);
  HostImport<TVPAddImportantLogFunction> addImportantLog;
  EXPECT_THROW(addImportantLog.Resolve(&exporter), UnboundFunctionError);
}

TEST_F(ExporterTest, SignaturesMustMatchExactly) {
  FunctionExporter exporter;
  EXPECT_NE(exporter.FindFunction(L"void ::TVPAddLog(const ttstr &)"), nullptr);
  // Only the space before the ampersand is missing; the next one lacks just the leading colons.
  EXPECT_EQ(exporter.FindFunction(L"void ::TVPAddLog(const ttstr&)"), nullptr);
  EXPECT_EQ(exporter.FindFunction(L"void TVPAddLog(const ttstr &)"), nullptr);
  EXPECT_EQ(exporter.FindFunction(nullptr), nullptr);
}

}  // namespace
}  // namespace lm3::host::test
