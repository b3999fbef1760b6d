#include "core/standard_hash.h"

#include <gtest/gtest.h>

#include <string>

#include "core/wide_name.h"

namespace lm3 {
namespace {

int p = 1;
int q = 2;

TEST(CompareWideNamesTest, OrdersByUnsignedCodeUnitsWithPrefixesFirst) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool less;
  };
  const Case cases[] = {
      {u"a", u"b", true},       {u"b", u"a", false},
      {u"a", u"a", false},      {u"", u"", false},
      {u"", u"a", true},        {u"A", u"AB", true},  // a proper prefix sorts first
      {u"AB", u"A", false},     {u"B", u"a", true},   // no case folding: 'B' (0x42) < 'a' (0x61)
      {u"a", u"\uFFFF", true},                        // code units compare unsigned
      {u"\u00E9", u"e", false}, {u"ab\u8000", u"ab\u7FFF", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareWideNames(c.a, c.b), c.less);
  }
}

TEST(StandardHashTest, AddNeverReplacesAnEntry) {
  StandardHash hash;
  hash.Add(u"A", &p);
  hash.Add(u"A", &q);
  EXPECT_EQ(hash.Find(u"A", nullptr), &p);
  EXPECT_EQ(hash.GetKeyStringCount(), 1u) << "the refused Add keeps no copy of the name";
}

TEST(StandardHashTest, FindReturnsTheDefaultForAbsentNames) {
  StandardHash hash;
  int fallback = 0;
  EXPECT_EQ(hash.Find(u"missing", &fallback), &fallback);
  EXPECT_EQ(hash.Find(u"missing", nullptr), nullptr);
  hash.Add(u"present", nullptr);
  EXPECT_TRUE(hash.Contains(u"present"));
  EXPECT_EQ(hash.Find(u"present", &fallback), nullptr) << "a stored null is a value, not absence";
}

TEST(StandardHashTest, PrefixNamesAndCaseVariantsAreDistinctKeys) {
  StandardHash hash;
  int r = 3;
  hash.Add(u"AB", &p);
  hash.Add(u"A", &q);
  hash.Add(u"ab", &r);
  EXPECT_EQ(hash.Find(u"AB", nullptr), &p);
  EXPECT_EQ(hash.Find(u"A", nullptr), &q);
  EXPECT_EQ(hash.Find(u"ab", nullptr), &r);
  EXPECT_FALSE(hash.Contains(u"a"));
  EXPECT_FALSE(hash.Contains(u"ABC"));
  EXPECT_FALSE(hash.Contains(u""));
}

TEST(StandardHashTest, KeepsItsOwnCopyOfEachName) {
  StandardHash hash;
  char16_t buffer[] = u"texture01";
  hash.Add(buffer, &p);
  for (char16_t& unit : buffer) {
    unit = u'x';
  }
  buffer[9] = 0;
  EXPECT_EQ(hash.Find(u"texture01", nullptr), &p);
  EXPECT_FALSE(hash.Contains(buffer));
}

TEST(StandardHashTest, RemoveLetsGoOfTheEntryAndItsName) {
  StandardHash hash;
  hash.Remove(u"A");  // on an empty map: nothing happens
  EXPECT_EQ(hash.GetKeyStringCount(), 0u);

  hash.Add(u"A", &p);
  hash.Add(u"B", &q);
  hash.Remove(u"C");  // absent: nothing happens
  EXPECT_EQ(hash.GetKeyStringCount(), 2u);
  hash.Remove(u"A");
  EXPECT_FALSE(hash.Contains(u"A"));
  EXPECT_EQ(hash.Find(u"B", nullptr), &q);
  EXPECT_EQ(hash.GetKeyStringCount(), 1u);
  hash.Remove(u"B");
  EXPECT_EQ(hash.GetKeyStringCount(), 0u);

  // A removed name can be added again with a new value.
  hash.Add(u"A", &q);
  EXPECT_EQ(hash.Find(u"A", nullptr), &q);
}

TEST(StandardHashTest, ClearEmptiesTheMap) {
  StandardHash hash;
  int r = 3;
  hash.Add(u"one", &p);
  hash.Add(u"two", &q);
  hash.Add(u"three", &r);
  hash.Clear();
  EXPECT_FALSE(hash.Contains(u"one"));
  EXPECT_FALSE(hash.Contains(u"two"));
  EXPECT_FALSE(hash.Contains(u"three"));
  EXPECT_EQ(hash.GetKeyStringCount(), 0u);
}

// An effect file's name reference may be empty (null after relocation); a
// lookup by it finds nothing instead of reading through null.
TEST(StandardHashTest, NullNamesAreNeverStoredOrFound) {
  StandardHash hash;
  hash.Add(nullptr, &p);
  EXPECT_EQ(hash.GetKeyStringCount(), 0u);
  EXPECT_FALSE(hash.Contains(nullptr));
  EXPECT_EQ(hash.Find(nullptr, &q), &q);
  hash.Remove(nullptr);
}

std::u16string NumberedName(int i) {
  std::u16string name = u"n";
  for (int v = i; v > 0; v /= 7) {
    name += static_cast<char16_t>(u'a' + v % 7);
  }
  return name;
}

// Keys point into the map's own strings; they must stay valid while the tree
// grows and shrinks around them.
TEST(StandardHashTest, ManyNamesStayFindable) {
  StandardHash hash;
  static int values[200];
  for (int i = 0; i < 200; ++i) {
    hash.Add(NumberedName(i).c_str(), &values[i]);
  }
  for (int i = 0; i < 200; i += 2) {
    hash.Remove(NumberedName(i).c_str());
  }
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(hash.Find(NumberedName(i).c_str(), nullptr), i % 2 ? &values[i] : nullptr) << i;
  }
  EXPECT_EQ(hash.GetKeyStringCount(), 100u);
}

}  // namespace
}  // namespace lm3
