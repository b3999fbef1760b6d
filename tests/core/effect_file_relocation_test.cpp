/*
 * Loads files built by the writer and checks what relocation leaves in memory: stored offsets
 * turned into addresses, child tables filled in, and user data converted according to its type.
 * Most tests build a file, load it in place, and compare the accessors' results with the bytes
 * kept from before loading. The later ones cover the mark that says a block is already relocated,
 * which makes a second relocation do nothing and makes loading refuse the block. Addresses are
 * 32-bit words, so they depend on where the block lies and are compared with its section bases
 * instead of constants.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/effect_file.h"
#include "core/enumerations.h"
#include "core/node_header.h"
#include "core/record_encodings.h"
#include "core/user_data.h"
#include "effect_file_test_util.h"

namespace lm3::testing {
namespace {

using res::EffectFileFault;
using tools::EffectFileWriter;
using tools::UserDataItem;

constexpr std::uint32_t kControlNull = 0;
constexpr std::uint32_t kQuad = 2;
// This kind has no record layout, unlike the two above, which is what the test of unrelocated
// children relies on.
constexpr std::uint32_t kCameraLookat = 19;

// Offset 0 is a real place, the first byte of a section, so it must not be mistaken for a missing
// pointer. Missing is stored as a separate value, none, and only that becomes null.
TEST(EffectFileRelocationTest, NoneBecomesNullAndZeroBecomesTheSectionBase) {
  EffectFileWriter writer;
  const auto stored = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  const auto none = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  writer.SetString(stored, 0x18, u"first");                          // string offset 0
  writer.SetFloatCurve(stored, 0x284, {tools::FloatKeyData{}});      // data offset 0
  LoadedEffect loaded = Load(writer);
  ASSERT_EQ(loaded.fault, EffectFileFault::None);
  // Confirms the setup first: both pointers really are stored as 0. If the writer placed something
  // else at the start of a section, the checks below would no longer test this case.
  ASSERT_EQ(loaded.StoredWord(loaded.written.recordAt[stored] + 0x18), 0u);
  ASSERT_EQ(loaded.StoredWord(loaded.written.recordAt[stored] + 0x288), 0u);

  EXPECT_EQ(res::AddressOf(res::GetName(loaded.Record(stored))), loaded.StringBase());
  EXPECT_EQ(Text(res::GetName(loaded.Record(stored))), u"first");
  EXPECT_EQ(loaded.Word(loaded.written.recordAt[stored] + 0x288), loaded.DataBase());
  EXPECT_EQ(res::GetName(loaded.Record(none)), nullptr);
  EXPECT_EQ(loaded.Word(loaded.written.recordAt[none] + 0x288), 0u);
  // A record without children has no child table: none becomes null.
  EXPECT_EQ(loaded.Word(loaded.written.recordAt[none] + 0x14), 0u);
}

// Nests nodes to different depths, so that a parent's next child does not simply follow the
// previous one: b comes after a, a1 and a2, yet it must be the root's second child and a1 must not
// appear in the root's table.
TEST(EffectFileRelocationTest, ChildTablesHoldExactlyTheDirectChildren) {
  EffectFileWriter writer;
  const auto a = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  const auto a1 = writer.AddNode(a, kQuad);
  const auto a2 = writer.AddNode(a1, kControlNull);
  const auto b = writer.AddNode(EffectFileWriter::kRoot, 9);
  const auto b1 = writer.AddNode(b, kControlNull);
  const auto b2 = writer.AddNode(b1, 17);
  const auto c = writer.AddNode(EffectFileWriter::kRoot, 7);
  LoadedEffect loaded = Load(writer);
  ASSERT_EQ(loaded.fault, EffectFileFault::None);

  const res::NodeHeader* root = res::GetRootNode(loaded.file());
  ASSERT_EQ(root, loaded.Record(EffectFileWriter::kRoot));
  // Lists the expected direct children of each node, leaves included, whose count must be zero.
  const struct {
    std::size_t parent;
    std::vector<std::size_t> children;
  } kTree[] = {{EffectFileWriter::kRoot, {a, b, c}}, {a, {a1}}, {a1, {a2}}, {a2, {}},
               {b, {b1}}, {b1, {b2}}, {b2, {}}, {c, {}}};
  for (const auto& entry : kTree) {
    const res::NodeHeader* parent = loaded.Record(entry.parent);
    // The number of children is stored twice, once as the child count and once as the length of
    // the child list, and the two must agree.
    ASSERT_EQ(res::GetChildListCount(parent), entry.children.size()) << entry.parent;
    ASSERT_EQ(res::GetChildCount(parent), entry.children.size()) << entry.parent;
    for (std::size_t i = 0; i < entry.children.size(); ++i) {
      EXPECT_EQ(res::GetChild(parent, static_cast<std::uint32_t>(i)), loaded.Record(entry.children[i]))
          << entry.parent << " child " << i;
    }
  }
  EXPECT_EQ(res::GetNodeType(loaded.Record(b2)), NodeTypeConst_ObjectReference);
}

// A kind without a layout has length zero for the walk, so the walk does not move past it. The
// root's third child is therefore read at the camera's address again, and the record of the node
// called unreached is not visited.
TEST(EffectFileRelocationTest, ChildOfAKindWithoutLayoutRepeatsItsAddressAndIsNotRelocated) {
  EffectFileWriter writer;
  const auto first = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  const auto camera = writer.AddNode(EffectFileWriter::kRoot, kCameraLookat);
  const auto unreached = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  writer.SetString(camera, 0x18, u"camera");
  writer.SetString(unreached, 0x18, u"unreached");
  LoadedEffect loaded = Load(writer);
  ASSERT_EQ(loaded.fault, EffectFileFault::None);

  const res::NodeHeader* root = res::GetRootNode(loaded.file());
  EXPECT_EQ(res::GetChild(root, 0), loaded.Record(first));
  EXPECT_EQ(res::GetChild(root, 1), loaded.Record(camera));
  EXPECT_EQ(res::GetChild(root, 2), loaded.Record(camera));
  // The first 0x30 bytes include the child table at 0x14 and the name at 0x18. Both nodes were
  // given names, so a relocation would change these bytes.
  for (std::size_t node : {camera, unreached}) {
    const std::uint32_t at = loaded.written.recordAt[node];
    EXPECT_EQ(std::memcmp(loaded.At(at), loaded.stored.data() + at, 0x30), 0) << node;
  }
}

TEST(EffectFileRelocationTest, UserDataValuesAreRelocatedByType) {
  EffectFileWriter writer;
  writer.SetEffectUserData({UserDataItem::Int(u"count", 7), UserDataItem::Vector(u"offset", 1.0f, 2.0f, 3.0f),
                            UserDataItem::Bool(u"on", 0x00000100), UserDataItem::Bool(std::nullopt, 0),
                            UserDataItem::String(u"label", u"spark"), UserDataItem::Color(u"tint", 0.25f, 0.5f, 0.75f, 1.0f),
                            UserDataItem::Float(u"rate", 1.5f), UserDataItem::Raw(u"odd", 9, 0x12345678)});
  LoadedEffect loaded = Load(writer);
  ASSERT_EQ(loaded.fault, EffectFileFault::None);

  const res::UserDataArray* array = res::GetUserDataArray(loaded.file());
  ASSERT_EQ(res::GetUserDataCount(array), 8u);
  const auto element = [&](std::uint32_t i) { return res::GetUserDataElement(array, i); };
  // The array is a count followed by a pointer. The stored pointer is an offset into the data
  // section, so the section's own offset is added to get a place in the file.
  const std::uint32_t elementsAt =
      loaded.written.dataSection + loaded.StoredWord(loaded.written.dataSection + loaded.written.userDataAt + 4);
  // An element takes 12 bytes with its value in the last four: the value of element 2 lies at
  // elementsAt + 32.
  const auto storedValue = [&](std::uint32_t i) { return loaded.StoredWord(elementsAt + 12 * i + 8); };

  EXPECT_EQ(Text(res::GetUserDataName(element(0))), u"count");
  EXPECT_EQ(res::GetUserDataType(element(0)), UserDataElementTypeConst_Int);
  EXPECT_EQ(res::GetUserDataInt(element(0)), 7);

  // A vector does not fit in the value word, so the word holds an offset into the data section and
  // is relocated like a pointer.
  EXPECT_EQ(res::AddressOf(res::GetUserDataVector(element(1))), loaded.DataBase() + storedValue(1));
  EXPECT_EQ(res::GetUserDataVector(element(1))[2], 3.0f);

  // Only the Bool's first byte is rewritten: 0x00000100 becomes 0x00000101.
  EXPECT_EQ(loaded.Word(elementsAt + 12 * 2 + 8), 0x00000101u);
  EXPECT_TRUE(res::GetUserDataBool(element(2)));
  // A false Bool stays zero, and its missing name becomes null like any other string stored as
  // none.
  EXPECT_EQ(loaded.Word(elementsAt + 12 * 3 + 8), 0u);
  EXPECT_EQ(res::GetUserDataName(element(3)), nullptr);

  EXPECT_EQ(Text(res::GetUserDataString(element(4))), u"spark");
  EXPECT_EQ(res::GetUserDataColor(element(5))[1], 0.5f);
  EXPECT_EQ(res::GetUserDataFloat(element(6)), 1.5f);
  // Type 9 is not one of the types the loader converts, so its value must pass through unchanged
  // even though it could be read as an offset.
  EXPECT_EQ(loaded.Word(elementsAt + 12 * 7 + 8), 0x12345678u);
  EXPECT_EQ(res::GetUserDataType(element(7)), static_cast<UserDataElementTypeConst>(9));
}

// With a count of zero the element pointer is still relocated, but what it points at is not an
// element and must not be converted.
TEST(EffectFileRelocationTest, EmptyUserDataArrayGetsOnlyItsElementPointer) {
  EffectFileWriter writer;
  const auto quad = writer.AddNode(EffectFileWriter::kRoot, kQuad);
  // Shaped like one element: a name of none, type 5, value 1. Were it treated as one, the name
  // word would become zero and the comparison below would fail.
  const std::uint8_t untouched[12] = {0xff, 0xff, 0xff, 0xff, 5, 0, 0, 0, 1, 0, 0, 0};
  const std::uint32_t elements = writer.AddData(untouched, sizeof untouched);
  // The Quad's user data count is at 0x54 and its pointer at 0x58. They are set by hand to combine
  // a count of zero with a real offset.
  writer.SetU32(quad, 0x54, 0);
  writer.SetU32(quad, 0x58, elements);
  LoadedEffect loaded = Load(writer);
  ASSERT_EQ(loaded.fault, EffectFileFault::None);

  EXPECT_EQ(loaded.Word(loaded.written.recordAt[quad] + 0x58), loaded.DataBase() + elements);
  EXPECT_EQ(std::memcmp(loaded.At(loaded.written.dataSection + elements), untouched, sizeof untouched), 0);
}

TEST(EffectFileRelocationTest, HeaderAccessorsReadTheDataSectionValues) {
  EffectFileWriter writer;
  // As the first string it has offset 0, so its address must equal the base of the string section
  // and not be null.
  writer.AddTextureName(u"smoke");  // the first string: offset 0
  writer.AddTextureName(u"spark");
  writer.AddModelName(u"rock");
  writer.AddTextureName2(u"glow");
  writer.AddSolutionName(u"burst");
  writer.AddSolutionName(u"trail");
  // A negative value shows that the pre-roll count is read as signed.
  writer.SetPrerollFrames(-3);
  writer.SetTotalLifetime(240);
  // Any value but 0 and 1 serves here: the accessor below must report true for 2 as well.
  writer.SetDepthSort(2);
  writer.SetModeFlag(7);
  writer.SetFrameLimit(300);
  LoadedEffect loaded = Load(writer);
  ASSERT_EQ(loaded.fault, EffectFileFault::None);
  void* file = loaded.file();

  ASSERT_EQ(res::GetTextureNameCount(file), 2u);
  EXPECT_EQ(res::AddressOf(res::GetTextureName(file, 0)), loaded.StringBase());
  EXPECT_EQ(Text(res::GetTextureName(file, 0)), u"smoke");
  EXPECT_EQ(Text(res::GetTextureName(file, 1)), u"spark");
  ASSERT_EQ(res::GetModelNameCount(file), 1u);
  EXPECT_EQ(Text(res::GetModelName(file, 0)), u"rock");
  ASSERT_EQ(res::GetTextureName2Count(file), 1u);
  EXPECT_EQ(Text(res::GetTextureName2(file, 0)), u"glow");
  ASSERT_EQ(res::GetSolutionNameCount(file), 2u);
  EXPECT_EQ(Text(res::GetSolutionName(file, 1)), u"trail");
  EXPECT_EQ(res::GetPrerollFrameCount(file), -3);
  EXPECT_EQ(res::GetTotalLifetime(file), 240u);
  EXPECT_TRUE(res::IsDepthSortEnabled(file));
  EXPECT_EQ(res::GetModeFlag(file), 7u);
  EXPECT_EQ(res::GetFrameLimit(file), 300u);
  // No effect user data was added, yet the array itself can still be read: its count is 0 and its
  // element pointer null.
  EXPECT_EQ(res::GetUserDataCount(res::GetUserDataArray(file)), 0u);
  EXPECT_EQ(res::GetUserDataElements(res::GetUserDataArray(file)), nullptr);
}

// Adding the bases again would turn the pointers into wrong addresses, so the first relocation
// leaves a mark in the block and the second stops on seeing it.
TEST(EffectFileRelocationTest, SecondRelocationOfTheSameMemoryChangesNothing) {
  EffectFileWriter writer;
  const auto quad = writer.AddNode(EffectFileWriter::kRoot, kQuad);
  writer.SetString(quad, 0x18, u"quad");
  writer.SetUserData(quad, {UserDataItem::Bool(u"b", 0x100), UserDataItem::String(u"s", u"t")});
  writer.SetVectorCurve(quad, 0x3f0, {tools::VectorKeyData{}});
  LoadedEffect loaded = Load(writer);
  ASSERT_EQ(loaded.fault, EffectFileFault::None);
  ASSERT_TRUE(res::IsEffectBinaryRelocated(loaded.file()));

  const std::vector<std::uint8_t> once = loaded.written.bytes;
  // Returns true although it does nothing: the result says that the block is relocated, not that
  // work was done.
  EXPECT_TRUE(res::RelocateEffectBinary(loaded.file(), once.size()));
  EXPECT_EQ(loaded.written.bytes, once);
  EXPECT_EQ(Text(res::GetName(loaded.Record(quad))), u"quad");
}

TEST(EffectFileRelocationTest, FreshBytesCarryingTheRelocatedMarkAreRefusedAndLeftAlone) {
  EffectFileWriter writer;
  writer.AddNode(EffectFileWriter::kRoot, kQuad);
  tools::WrittenEffectFile written = writer.Build();
  // The lowest bit of byte 9 is the mark. Setting it on fresh bytes makes stored offsets look like
  // finished addresses.
  written.bytes[9] |= 0x01;
  const std::vector<std::uint8_t> before = written.bytes;

  // Loading expects bytes as stored, so it refuses a marked block instead of reporting success for
  // pointers that were not converted.
  EXPECT_EQ(res::LoadEffectBinary(written.bytes.data(), written.bytes.size()), EffectFileFault::AlreadyRelocated);
  EXPECT_EQ(written.bytes, before);
  // Relocation on its own takes the mark at its word and does nothing.
  EXPECT_TRUE(res::RelocateEffectBinary(written.bytes.data(), written.bytes.size()));
  EXPECT_EQ(written.bytes, before);
}

TEST(EffectFileRelocationTest, TheRootIsAControlNullWhateverItsNodeType) {
  EffectFileWriter writer;
  writer.SetString(EffectFileWriter::kRoot, 0xa0, u"shape model");
  const auto child = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  // Changed after the string and the child were added, so the record keeps its ControlNull
  // contents and only its type word disagrees.
  writer.OverrideRecordWord(EffectFileWriter::kRoot, 0x00, 5);  // says MassParticle, EmitterType 0
  LoadedEffect loaded = Load(writer);
  ASSERT_EQ(loaded.fault, EffectFileFault::None);
  // The text can be read only if the word at 0xa0 was turned into an address, which shows that the
  // root's string members were relocated despite the type.
  EXPECT_EQ(Text(res::ReadStringReference(loaded.Record(EffectFileWriter::kRoot), 0xa0)), u"shape model");
  EXPECT_EQ(res::GetChild(res::GetRootNode(loaded.file()), 0), loaded.Record(child));
}

TEST(EffectFileRelocationTest, RelocateEffectBinaryLoadsAFreshFile) {
  EffectFileWriter writer;
  const auto node = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  writer.SetString(node, 0x18, u"child");
  tools::WrittenEffectFile written = writer.Build();
  // Called without LoadEffectBinary, so this covers relocation as an entry point of its own on a
  // block without the mark.
  ASSERT_TRUE(res::RelocateEffectBinary(written.bytes.data(), written.bytes.size()));
  EXPECT_TRUE(res::IsEffectBinaryRelocated(written.bytes.data()));
  EXPECT_EQ(Text(res::GetName(res::GetChild(res::GetRootNode(written.bytes.data()), 0))), u"child");
}

}  // namespace
}  // namespace lm3::testing
