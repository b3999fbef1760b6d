/*
 * Checks how script values convert between numbers, strings and booleans, and how strings compare.
 */
#include <gtest/gtest.h>

#include "host/api/tjs_value.h"

namespace {

TEST(VariantTest, ConvertsAsScriptsDo) {
  struct Case {
    tTJSVariant value;
    tjs_int64 integer;
    bool boolean;
  };
  // Reals lose their fraction toward zero, so -2.75 gives -2. The boolean comes from the value
  // itself: 0.25 is true although its integer is 0. A leading zero does not mean octal, so "010"
  // is 10, while 0x1F is read as hex, 31.
  const Case cases[] = {
      {tTJSVariant(), 0, false},
      {tTJSVariant(42), 42, true},
      {tTJSVariant(static_cast<tjs_int64>(0xFFFFFFFFLL)), 0xFFFFFFFFLL, true},
      {tTJSVariant(-2.75), -2, true},
      {tTJSVariant(0.25), 0, true},
      {tTJSVariant(L"123"), 123, true},
      {tTJSVariant(L"010"), 10, true},
      {tTJSVariant(L"0x1F"), 31, true},
      {tTJSVariant(L"-0x10"), -16, true},
      {tTJSVariant(L"1.9"), 1, true},
      {tTJSVariant(L"0"), 0, false},
      {tTJSVariant(L""), 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.AsInteger(), c.integer) << c.value.AsString().c_str();
    EXPECT_EQ(c.value.AsBoolean(), c.boolean) << c.value.AsString().c_str();
  }
  EXPECT_EQ(tTJSVariant(L"0.5").AsReal(), 0.5);
  EXPECT_EQ(tTJSVariant(7).AsString(), ttstr(L"7"));
  EXPECT_EQ(tTJSVariant(-7).AsString(), ttstr(L"-7"));
}

TEST(VariantTest, StringsOrderByCodeUnits) {
  EXPECT_TRUE(ttstr(L"a") < ttstr(L"b"));
  // Upper-case B is 0x42 and lower-case a is 0x61, so the order follows neither the alphabet nor a
  // locale.
  EXPECT_TRUE(ttstr(L"B") < ttstr(L"a"));
  EXPECT_TRUE(ttstr(L"a") < ttstr(L"ab"));
  EXPECT_EQ(ttstr(12), ttstr(L"12"));
  static_assert(sizeof(tjs_char) == 2, "UTF-16");
}

}  // namespace
