/*
 * Checks that the loader accepts well-formed files, and refuses damaged ones with the expected
 * fault and without changing a byte. Most tests start from one small valid file, break a single
 * thing before or after it is built, and load an exactly sized copy. The faults depend on the
 * order of the loader's checks, so a case must stay valid in everything that is judged before its
 * own defect. The last tests build their own files to probe limits: nesting depth, block
 * alignment, kinds without a layout, and how far a string reaches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/effect_file.h"
#include "core/effect_file_validation.h"
#include "effect_file_test_util.h"

namespace lm3::testing {
namespace {

using res::EffectFileFault;
using tools::EffectFileWriter;
using tools::UserDataItem;
using tools::WrittenEffectFile;

// A small file with a bit of everything the loader checks.
struct SmallFile {
  EffectFileWriter writer;
  // The ids follow the order of the AddNode calls: root 0, a 1, a1 2, quad 3, stripe 4, gravity 5.
  // Several broken files use these numbers directly as recordAt[1], recordAt[3] and recordAt[5],
  // so a node inserted in between would make them damage the wrong record.
  EffectFileWriter::NodeId a = 0, a1 = 0, quad = 0, stripe = 0, gravity = 0;

  SmallFile() {
    a = writer.AddNode(EffectFileWriter::kRoot, 0);
    writer.SetString(a, 0x18, u"a");
    writer.SetFloatCurve(a, 0x284, {{}, {}});
    a1 = writer.AddNode(a, 0);
    quad = writer.AddNode(EffectFileWriter::kRoot, 2);
    writer.SetString(quad, 0x360, u"texture");
    writer.SetPatternTable(quad, 0x388, true, {{}, {}});
    // The order matters to the broken files, which find the values by position: the vector is
    // element 1 and the string element 2, at 12 and 24 bytes from the first.
    writer.SetUserData(quad, {UserDataItem::Int(u"i", 1), UserDataItem::Vector(u"v", 1, 2, 3),
                              UserDataItem::String(u"s", u"text")});
    stripe = writer.AddNode(EffectFileWriter::kRoot, 7);
    // Must stay the last node, because one broken file stretches this record to the end of the
    // file.
    gravity = writer.AddNode(EffectFileWriter::kRoot, 9);
    writer.SetVectorCurve(gravity, 0x60, {{}});
    writer.AddTextureName(u"texture");
    writer.SetEffectUserData({UserDataItem::Color(u"c", 1, 1, 1, 1)});
  }
};

// Loads a copy of `bytes` in a block of exactly that size, so that any read
// past the end is caught by the address sanitizer, and checks that a refused
// file is left as it was.
EffectFileFault LoadExactCopy(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
  const EffectFileFault fault = res::LoadEffectBinary(block.data(), block.size());
  // Checked for refusals only, since an accepted file is relocated in place and therefore differs
  // from its bytes.
  if (fault != EffectFileFault::None) {
    EXPECT_EQ(block, bytes) << "a refused file was written to";
  }
  return fault;
}

TEST(EffectFileValidationTest, TheSmallFileLoads) {
  SmallFile small;
  EXPECT_EQ(LoadExactCopy(small.writer.Build().bytes), EffectFileFault::None);
}

TEST(EffectFileValidationTest, EveryTruncationIsRefusedUntouched) {
  SmallFile small;
  const std::vector<std::uint8_t> whole = small.writer.Build().bytes;
  // Tries each length from 0 up to one byte short of the file. Even that last one must fail,
  // because the file ends with a string and the cut leaves half of its terminator.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::vector<std::uint8_t> prefix(whole.begin(), whole.begin() + length);
    const EffectFileFault fault = LoadExactCopy(prefix);
    EXPECT_NE(fault, EffectFileFault::None) << "truncated to " << length;
    // The header takes 128 bytes, so below that there is nothing else to judge. From 128 on the
    // fault depends on what the cut hits, and only the refusal is checked.
    if (length < 128) {
      EXPECT_EQ(fault, EffectFileFault::HeaderTruncated) << length;
    }
  }
}

// One way to damage the small file. An edit overrides words in the writer, which works when the
// value is known beforehand; a poke changes the finished bytes, for values that depend on where
// the writer put things. Either may be null.
struct BrokenFile {
  const char* what;
  std::function<void(SmallFile&)> edit;            // before building
  std::function<void(WrittenEffectFile&)> poke;    // after building
  EffectFileFault fault;
};

// Gives the start of the strings as an offset from the data section, the form in which a child
// table's place is stored.
std::uint32_t ToStringSection(const WrittenEffectFile& f) { return f.stringSection - f.dataSection; }

// In the cases below, header words are named by index for the writer and by byte offset for pokes:
// word 30, the string section, is at 0x78, and 0x7c is the data section. The root's record follows
// the header at 0x80, so its child table word is at 0x80 + 0x14.
const std::vector<BrokenFile>& BrokenFiles() {
  static const std::vector<BrokenFile> kCases = {
      {"relocated mark preset", nullptr, [](WrittenEffectFile& f) { f.bytes[9] |= 1; },
       EffectFileFault::AlreadyRelocated},
      {"data section beyond the end", nullptr,
       [](WrittenEffectFile& f) { tools::PokeU32(f.bytes, 0x7c, static_cast<std::uint32_t>(f.bytes.size()) + 4); },
       EffectFileFault::SectionOutsideFile},
      {"string section beyond the end", [](SmallFile& s) { s.writer.OverrideHeaderWord(30, 0xFFFFFF00u); }, nullptr,
       EffectFileFault::SectionOutsideFile},
      {"pre-roll value beyond the end", [](SmallFile& s) { s.writer.OverrideHeaderWord(25, 0xFFFFFFF0u); }, nullptr,
       EffectFileFault::HeaderValueOutsideData},
      {"frame limit misaligned", nullptr,
       [](WrittenEffectFile& f) { tools::PokeU32(f.bytes, 29 * 4, tools::PeekU32(f.bytes, 29 * 4) + 1); },
       EffectFileFault::HeaderValueOutsideData},
      {"name table longer than the file", [](SmallFile& s) { s.writer.OverrideHeaderWord(4, 0x40000000u); }, nullptr,
       EffectFileFault::NameTableOutsideData},
      {"RecordSize 0", [](SmallFile& s) { s.writer.OverrideRecordWord(s.quad, 0x04, 0); }, nullptr,
       EffectFileFault::RecordTooShort},
      {"RecordSize below the Quad layout", [](SmallFile& s) { s.writer.OverrideRecordWord(s.quad, 0x04, 0x484); },
       nullptr, EffectFileFault::RecordTooShort},
      {"root RecordSize below the ControlNull layout",
       [](SmallFile& s) { s.writer.OverrideRecordWord(EffectFileWriter::kRoot, 0x04, 0x288); }, nullptr,
       EffectFileFault::RecordTooShort},
      {"RecordSize past the end", [](SmallFile& s) { s.writer.OverrideRecordWord(s.gravity, 0x04, 0xFFFFFFF0u); },
       nullptr, EffectFileFault::RecordOutsideFile},
      {"RecordSize not a multiple of 4", [](SmallFile& s) { s.writer.OverrideRecordWord(s.a, 0x04, 0x28e); }, nullptr,
       EffectFileFault::RecordMisaligned},
      {"ChildList.Count differs from ChildCount",
       [](SmallFile& s) { s.writer.OverrideRecordWord(EffectFileWriter::kRoot, 0x10, 3); }, nullptr,
       EffectFileFault::ChildCountMismatch},
      {"a child beyond the end of the file", nullptr,
       [](WrittenEffectFile& f) {
         // The last record runs to the end of the file and claims a child.
         f.bytes.resize((f.bytes.size() + 3) & ~std::size_t{3}, 0);
         // The padding above makes the file's size a multiple of 4. Otherwise the stretched
         // RecordSize could be refused as misaligned before the child is looked at.
         const std::uint32_t gravity = f.recordAt[5];
         // A record's first child comes right after it, so a record that ends with the file leaves
         // its child no room.
         tools::PokeU32(f.bytes, gravity + 0x04, static_cast<std::uint32_t>(f.bytes.size()) - gravity);
         // Both counts are set to 1, since a difference between them would be reported as a
         // ChildCountMismatch. The table offset becomes 0, a real place, because none together
         // with a count is a fault of its own.
         tools::PokeU32(f.bytes, gravity + 0x08, 1);
         tools::PokeU32(f.bytes, gravity + 0x10, 1);
         tools::PokeU32(f.bytes, gravity + 0x14, 0);
       },
       EffectFileFault::RecordOutsideFile},
      {"children but no child table",
       [](SmallFile& s) { s.writer.OverrideRecordWord(EffectFileWriter::kRoot, 0x14, tools::kNone); }, nullptr,
       EffectFileFault::NoneWithCount},
      {"child table beyond the end",
       [](SmallFile& s) { s.writer.OverrideRecordWord(EffectFileWriter::kRoot, 0x14, 0x7FFFFFF0u); }, nullptr,
       EffectFileFault::ChildTableOutsideData},
      {"child table misaligned", nullptr,
       [](WrittenEffectFile& f) { tools::PokeU32(f.bytes, 0x80 + 0x14, f.childTableAt[0] + 2); },
       EffectFileFault::ChildTableOutsideData},
      {"huge ChildCount",
       [](SmallFile& s) {
         // With four bytes per entry this count needs 0x100000004 bytes, which is 4 in 32 bits: a
         // wrapped size would look like a table of one entry. The list count is changed along with
         // it so that the two still agree.
         s.writer.OverrideRecordWord(EffectFileWriter::kRoot, 0x08, 0x40000001u);
         s.writer.OverrideRecordWord(EffectFileWriter::kRoot, 0x10, 0x40000001u);
       },
       nullptr, EffectFileFault::ChildTableOutsideData},
      {"two records share a child table", nullptr,
       [](WrittenEffectFile& f) { tools::PokeU32(f.bytes, f.recordAt[1] + 0x14, f.childTableAt[0]); },
       EffectFileFault::WritesOverlap},
      {"a child table over the strings", nullptr,
       [](WrittenEffectFile& f) { tools::PokeU32(f.bytes, f.recordAt[1] + 0x14, ToStringSection(f)); },
       EffectFileFault::ReadOverlapsWrite},
      {"a name table over a child table", nullptr,
       [](WrittenEffectFile& f) { tools::PokeU32(f.bytes, 6 * 4, f.childTableAt[0]); },
       EffectFileFault::ReadOverlapsWrite},
      {"curve keys beyond the end", [](SmallFile& s) { s.writer.OverrideRecordWord(s.a, 0x288, 0x7FFFFF00u); },
       nullptr, EffectFileFault::CurveOutsideData},
      {"curve key count whose 32-bit size wraps",
       [](SmallFile& s) { s.writer.OverrideRecordWord(s.gravity, 0x60, 0x04924925u); }, nullptr,
       EffectFileFault::CurveOutsideData},
      {"curve keys misaligned", nullptr,
       [](WrittenEffectFile& f) { tools::PokeU32(f.bytes, f.recordAt[1] + 0x288, tools::PeekU32(f.bytes, f.recordAt[1] + 0x288) + 2); },
       EffectFileFault::CurveOutsideData},
      {"curve keys but no offset", [](SmallFile& s) { s.writer.OverrideRecordWord(s.a, 0x288, tools::kNone); }, nullptr,
       EffectFileFault::NoneWithCount},
      {"pattern frames beyond the end", [](SmallFile& s) { s.writer.OverrideRecordWord(s.quad, 0x38c, 0x01000000u); },
       nullptr, EffectFileFault::CurveOutsideData},
      {"user data beyond the end", [](SmallFile& s) { s.writer.OverrideRecordWord(s.quad, 0x54, 0x00100000u); },
       nullptr, EffectFileFault::UserDataOutsideData},
      {"user data count but no elements",
       [](SmallFile& s) { s.writer.OverrideRecordWord(s.quad, 0x58, tools::kNone); }, nullptr,
       EffectFileFault::NoneWithCount},
      {"two arrays share their elements", nullptr,
       [](WrittenEffectFile& f) {
         // Copies the count and the pointer of the quad's array into the effect's array. Both
         // pointers are counted from the data section, so the same word names the same elements,
         // and relocating both arrays would add the bases to them twice.
         const std::uint32_t quadArray = f.recordAt[3] + 0x54;
         const std::uint32_t effectArray = f.dataSection + f.userDataAt;
         tools::PokeU32(f.bytes, effectArray, tools::PeekU32(f.bytes, quadArray));
         tools::PokeU32(f.bytes, effectArray + 4, tools::PeekU32(f.bytes, quadArray + 4));
       },
       EffectFileFault::WritesOverlap},
      {"vector value beyond the end", nullptr,
       [](WrittenEffectFile& f) {
         // Finds the quad's elements through the pointer at 0x58, the word after the count at
         // 0x54.
         const std::uint32_t elements = f.dataSection + tools::PeekU32(f.bytes, f.recordAt[3] + 0x58);
         // Element 1 is the vector, and its value, 8 bytes into the element, is the offset of its
         // numbers.
         tools::PokeU32(f.bytes, elements + 12 + 8, 0x7FFFFFF0u);
       },
       EffectFileFault::UserDataValueOutsideFile},
      {"string value beyond the end", nullptr,
       [](WrittenEffectFile& f) {
         const std::uint32_t elements = f.dataSection + tools::PeekU32(f.bytes, f.recordAt[3] + 0x58);
         // Element 2 is the string. An element's name may be none, but a string value of none is
         // refused.
         tools::PokeU32(f.bytes, elements + 24 + 8, tools::kNone);
       },
       EffectFileFault::StringOutsideFile},
      {"name beyond the end", [](SmallFile& s) { s.writer.OverrideRecordWord(s.a, 0x18, 0x00FFFFFEu); }, nullptr,
       EffectFileFault::StringOutsideFile},
      {"name at an odd offset", [](SmallFile& s) { s.writer.OverrideRecordWord(s.a, 0x18, 1); }, nullptr,
       EffectFileFault::StringOutsideFile},
      {"last string unterminated", nullptr,
       [](WrittenEffectFile& f) { f.bytes[f.bytes.size() - 2] = 'x'; }, EffectFileFault::StringUnterminated},
      // Strings are judged once the node tree has passed, so the tree's own
      // fault is the one told.
      {"last string unterminated and the last record too short", nullptr,
       [](WrittenEffectFile& f) {
         // Makes the final zero code unit nonzero, so the last string runs on to the end of the
         // file.
         f.bytes[f.bytes.size() - 2] = 'x';
         // A RecordSize of 8 is shorter than the record's layout. The file now has two faults, and
         // the one from the tree must be reported.
         tools::PokeU32(f.bytes, f.recordAt[5] + 0x04, 8);
       },
       EffectFileFault::RecordTooShort},
      {"Quad whose EmitterType says Particle", [](SmallFile& s) { s.writer.OverrideRecordWord(s.quad, 0x38, 1); },
       nullptr, EffectFileFault::EmitterTypeMismatch},
      {"Stripe whose EmitterType says Quad", [](SmallFile& s) { s.writer.OverrideRecordWord(s.stripe, 0x38, 0); },
       nullptr, EffectFileFault::EmitterTypeMismatch},
  };
  // Built on the first call and shared afterwards. The cases are only read, and the files they
  // change are made anew for each one.
  return kCases;
}

TEST(EffectFileValidationTest, BrokenFilesAreRefusedUntouched) {
  for (const BrokenFile& broken : BrokenFiles()) {
    SCOPED_TRACE(broken.what);
    // Each case gets a new file, since an edit changes the writer for good.
    SmallFile small;
    if (broken.edit) broken.edit(small);
    WrittenEffectFile written = small.writer.Build();
    if (broken.poke) broken.poke(written);
    // The message loads the bytes again to put the fault found into words. That works because
    // LoadExactCopy leaves its argument alone.
    EXPECT_EQ(LoadExactCopy(written.bytes), broken.fault)
        << res::DescribeEffectFileFault(LoadExactCopy(written.bytes));
  }
}

// Tries the deepest chain allowed and one level more, so that the limit is pinned from both sides.
TEST(EffectFileValidationTest, NestingIsBounded) {
  for (const std::uint32_t depth : {res::kMaxNodeDepth, res::kMaxNodeDepth + 1}) {
    EffectFileWriter writer;
    EffectFileWriter::NodeId node = EffectFileWriter::kRoot;
    // The root counts as the first level, hence the start at 1: a depth of 3 adds two nodes, each
    // the child of the one before.
    for (std::uint32_t level = 1; level < depth; ++level) node = writer.AddNode(node, 0);
    EXPECT_EQ(LoadExactCopy(writer.Build().bytes),
              depth > res::kMaxNodeDepth ? EffectFileFault::NestingTooDeep : EffectFileFault::None)
        << depth;
  }
}

TEST(EffectFileValidationTest, AMisalignedBlockIsRefused) {
  SmallFile small;
  const std::vector<std::uint8_t> bytes = small.writer.Build().bytes;
  // Two spare bytes in front let the copy start two bytes after the vector's aligned beginning, at
  // an address that is not a multiple of 4.
  std::vector<std::uint8_t> block(bytes.size() + 2);
  std::copy(bytes.begin(), bytes.end(), block.begin() + 2);
  // The size passed is that of the file, without the spare bytes, so the address is the only thing
  // wrong.
  EXPECT_EQ(res::LoadEffectBinary(block.data() + 2, bytes.size()), EffectFileFault::BlockMisaligned);
}

TEST(EffectFileValidationTest, KindsWithoutLayoutKeepLengthZero) {
  // A kind-8 child in the middle: the walk reads it again for every later
  // child of its parent and for the parent's later siblings.
  EffectFileWriter writer;
  const auto a = writer.AddNode(EffectFileWriter::kRoot, 0);
  // The first child of a, followed by a sibling, so that the walk still has records to look for
  // after it.
  const auto placeholder = writer.AddNode(a, 8);
  writer.AddNode(a, 0);
  writer.AddNode(EffectFileWriter::kRoot, 0);
  LoadedEffect loaded = Load(writer);
  ASSERT_EQ(loaded.fault, EffectFileFault::None);
  const res::NodeHeader* root = res::GetRootNode(loaded.file());
  // Child 1 was added as a different node, but the walk has not moved past the placeholder and
  // finds it again; the root's second child below ends up there for the same reason.
  EXPECT_EQ(res::GetChild(loaded.Record(a), 1), loaded.Record(placeholder));
  EXPECT_EQ(res::GetChild(root, 1), loaded.Record(placeholder));
}

// A string runs from its start to its first zero code unit, and no byte of
// that may lie where relocation writes. Here the root's child table is moved
// into and past the two strings "abc" and "xy" at the start of the string
// section, and the file goes on past the strings with bytes that are not
// zero.
TEST(EffectFileValidationTest, AStringReachesAsFarAsItsFirstZeroUnit) {
  struct Case {
    const char* what;
    // Counted in bytes from the start of the string section. The strings fill "abc" 0 to 7 and
    // "xy" 8 to 13, terminators included, and the table has one entry of four bytes. Starting at 4
    // it covers the end of "abc", at 8 the letters of "xy", at 12 the last terminator, and at 16
    // it touches neither.
    std::uint32_t tableFromStrings;  // where the child table starts
    EffectFileFault fault;
  };
  const Case kCases[] = {
      {"over the end of the string before", 4, EffectFileFault::ReadOverlapsWrite},
      {"over the start of a string", 8, EffectFileFault::ReadOverlapsWrite},
      {"over a terminator", 12, EffectFileFault::ReadOverlapsWrite},
      {"after every string", 16, EffectFileFault::None},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EffectFileWriter writer;
    const auto child = writer.AddNode(EffectFileWriter::kRoot, 0);
    writer.SetString(child, 0x18, u"abc");
    writer.SetString(EffectFileWriter::kRoot, 0x18, u"xy");
    WrittenEffectFile written = writer.Build();
    // Confirms the layout the offsets rely on: four code units for "abc" and three for "xy" make
    // 14 bytes, with nothing after them.
    ASSERT_EQ(written.bytes.size(), written.stringSection + 14);
    // Makes room for a table at 16 to 19. The filler is nonzero, so a string read past its
    // terminator would run into the table and turn the last case into a refusal.
    written.bytes.resize(written.stringSection + 24, 'z');
    // Redirects the root's child table. Its word counts from the data section, so the place inside
    // the strings is converted by subtracting that section's offset.
    tools::PokeU32(written.bytes, 0x80 + 0x14,
                   written.stringSection + c.tableFromStrings - written.dataSection);
    EXPECT_EQ(LoadExactCopy(written.bytes), c.fault);
  }
}

// A string needs room for one code unit before the end of the file, at an
// even address: the root's name is pointed at the file's last two bytes
// (its final zero: an empty string), at its last byte and at its end, with
// the string section at an even and at an odd offset.
TEST(EffectFileValidationTest, AStringMayStartAtTheLastCodeUnit) {
  struct Case {
    const char* what;
    std::uint32_t fromEnd;  // bytes between the name's start and the end
    EffectFileFault evenSection;
    // Differs from the even case only for the last two bytes: there is room for a code unit, but
    // it would start at an odd address.
    EffectFileFault oddSection;
  };
  const Case kCases[] = {
      {"at the last two bytes", 2, EffectFileFault::None, EffectFileFault::StringOutsideFile},
      {"at the last byte", 1, EffectFileFault::StringOutsideFile, EffectFileFault::StringOutsideFile},
      {"at the end", 0, EffectFileFault::StringOutsideFile, EffectFileFault::StringOutsideFile},
  };
  for (const bool odd : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.what) + (odd ? ", odd string section" : ", even string section"));
      EffectFileWriter writer;
      writer.SetString(EffectFileWriter::kRoot, 0x18, u"name");
      WrittenEffectFile written = writer.Build();
      if (odd) {
        // One byte more before the strings moves the section, and the
        // strings with it, to an odd offset.
        written.bytes.insert(written.bytes.begin() + written.stringSection, 0);
        // Moves the section in the header and in the written record together, as the name's offset
        // below is computed from the latter. Data offsets stay right because the strings come
        // after the data.
        tools::PokeU32(written.bytes, 30 * 4, ++written.stringSection);
      }
      const auto size = static_cast<std::uint32_t>(written.bytes.size());
      // Name offsets count from the string section. For "name", which takes 10 bytes, 2 from the
      // end gives offset 8, its terminator. In an odd section 1 from the end is an even address,
      // but only one byte is left there, so it is refused for lack of room.
      tools::PokeU32(written.bytes, 0x80 + 0x18, size - c.fromEnd - written.stringSection);
      EXPECT_EQ(LoadExactCopy(written.bytes), odd ? c.oddSection : c.evenSection);
    }
  }
}

}  // namespace
}  // namespace lm3::testing
