/*
 * Checks, kind by kind, that relocation adds a section address to exactly the words of a record
 * that are pointers and leaves the others as stored. The expected pointer words come from the
 * tools' table of record kinds, while the loader works from its own layouts, so the two
 * descriptions are tested against each other. Each record is written with its pointers filled,
 * then relocated either by loading the whole file or by calling its kind's routine directly, and
 * both results go through the same word-by-word comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "core/effect_file.h"
#include "core/effect_file_validation.h"
#include "core/node_relocation.h"
#include "core/record_layout.h"
#include "effect_file_test_util.h"
#include "tools/effect_record_kinds.h"

namespace lm3::testing {
namespace {

using tools::DataMemberEncoding;
using tools::EffectFileWriter;
using tools::RecordKind;

using RelocateFn = std::uint32_t (*)(res::NodeHeader*, std::uint32_t, std::uint32_t);

// Maps a node type to the routine that relocates its record. The 15 cases match the 15 record
// kinds asserted below; types such as 1, 8 and 16 have no routine and give null, which the caller
// asserts against before calling.
RelocateFn RoutineOf(std::uint32_t nodeType) {
  switch (nodeType) {
    case 0: return res::RelocateControlNullRecord;
    case 2: return res::RelocateQuadRecord;
    case 3: return res::RelocateParticleRecord;
    case 4: return res::RelocateSimpleParticleRecord;
    case 5: return res::RelocateMassParticleRecord;
    case 6: return res::RelocateModelRecord;
    case 7: return res::RelocateStripeRecord;
    case 9: return res::RelocateFieldGravityRecord;
    case 10: return res::RelocateFieldWindRecord;
    case 11: return res::RelocateFieldVortexRecord;
    case 12: return res::RelocateFieldRadialpowerRecord;
    case 13: return res::RelocateFieldDecelerationRecord;
    case 14: return res::RelocateFieldCollisionRecord;
    case 15: return res::RelocateFieldGoalRecord;
    case 17: return res::RelocateObjectReferenceRecord;
    default: return nullptr;
  }
}

// A file whose only child is a record of `kind` with every string member,
// curve, pattern table and its user data filled, each pointing somewhere
// else.
tools::WrittenEffectFile WriteFilledRecord(const RecordKind& kind, EffectFileWriter::NodeId* node) {
  EffectFileWriter writer;
  *node = writer.AddNode(EffectFileWriter::kRoot, kind.nodeType);
  // The name at 0x18 is common to the records and is not in kind.strings, so it is set separately
  // here and added separately to the expected pointers.
  writer.SetString(*node, 0x18, u"node name");
  for (const tools::StringMember& member : kind.strings) {
    writer.SetString(*node, member.at, std::u16string(member.name, member.name + std::strlen(member.name)));
  }
  // Each table gets at least one entry, so its pointer word holds a real offset. With empty tables
  // the comparison could pass without testing any addition.
  for (const tools::DataMember& member : kind.data) {
    switch (member.encoding) {
      case DataMemberEncoding::FloatCurve: writer.SetFloatCurve(*node, member.at, {{}, {}}); break;
      case DataMemberEncoding::VectorCurve: writer.SetVectorCurve(*node, member.at, {{}}); break;
      case DataMemberEncoding::PatternTable: writer.SetPatternTable(*node, member.at, true, {{}, {}, {}}); break;
    }
  }
  if (kind.userDataAt != 0) writer.SetUserData(*node, {tools::UserDataItem::Int(u"n", 3)});
  return writer.Build();
}

// Every word of the record is either one of its kind's pointer words, now
// the stored offset plus its section's base, or unchanged.
void ExpectRelocatedWords(const RecordKind& kind, const std::uint8_t* record, const std::uint8_t* storedRecord,
                          std::uint32_t stringBase, std::uint32_t dataBase) {
  // Maps the offset of each pointer word to the base it must gain. Two entries hold for each kind:
  // the name at 0x18 counts from the strings, the child table at 0x14 from the data section.
  std::map<std::uint32_t, std::uint32_t> baseOf = {{0x18, stringBase}, {0x14, dataBase}};
  for (const tools::StringMember& member : kind.strings) baseOf[member.at] = stringBase;
  for (const tools::DataMember& member : kind.data) baseOf[tools::PointerWordOf(member)] = dataBase;
  // The user data begins with its count; the element pointer is the word after it.
  if (kind.userDataAt != 0) baseOf[kind.userDataAt + 4] = dataBase;
  // Walks the whole record and not just the pointers, so a write to a word that should have been
  // left alone is caught too.
  for (std::uint32_t at = 0; at < kind.length; at += 4) {
    std::uint32_t now, stored;
    std::memcpy(&now, record + at, 4);
    std::memcpy(&stored, storedRecord + at, 4);
    const auto pointer = baseOf.find(at);
    if (pointer == baseOf.end()) {
      EXPECT_EQ(now, stored) << kind.name << " word 0x" << std::hex << at;
    } else if (stored == tools::kNone) {
      // The record has no children, so its child table word at 0x14 is stored as none and takes
      // this branch: it must become null, not none plus the base.
      EXPECT_EQ(now, 0u) << kind.name << " word 0x" << std::hex << at;
    } else {
      // For example, a stored offset of 0x40 with a section at 0x10000000 must read 0x10000040.
      EXPECT_EQ(now, stored + pointer->second) << kind.name << " word 0x" << std::hex << at;
    }
  }
}

TEST(EffectFileRecordKindsTest, LoadingRelocatesExactlyEachKindsPointerWords) {
  for (const RecordKind& kind : tools::RecordKinds()) {
    EffectFileWriter::NodeId node = 0;
    LoadedEffect loaded = LoadWritten(WriteFilledRecord(kind, &node));
    ASSERT_EQ(loaded.fault, res::EffectFileFault::None) << kind.name;
    const std::uint32_t at = loaded.written.recordAt[node];
    ExpectRelocatedWords(kind, loaded.At(at), loaded.stored.data() + at, loaded.StringBase(), loaded.DataBase());
  }
}

TEST(EffectFileRecordKindsTest, EachKindsRoutineRelocatesItsRecordAlike) {
  for (const RecordKind& kind : tools::RecordKinds()) {
    EffectFileWriter::NodeId node = 0;
    tools::WrittenEffectFile written = WriteFilledRecord(kind, &node);
    // Validates without loading, because loading would already relocate the record and the routine
    // below would then add the bases a second time.
    ASSERT_EQ(res::ValidateEffectBinary(written.bytes.data(), written.bytes.size()), res::EffectFileFault::None);
    // Copied before the routine runs, since it rewrites the record in place and the comparison
    // needs the stored words.
    const std::vector<std::uint8_t> stored = written.bytes;
    std::uint8_t* record = written.bytes.data() + written.recordAt[node];
    const std::uint32_t stringBase = res::AddressOf(written.bytes.data() + written.stringSection);
    const std::uint32_t dataBase = res::AddressOf(written.bytes.data() + written.dataSection);
    ASSERT_NE(RoutineOf(kind.nodeType), nullptr) << kind.name;
    // The routine returns the length of the record it handled, which must agree with the tools'
    // table.
    const std::uint32_t length = RoutineOf(kind.nodeType)(reinterpret_cast<res::NodeHeader*>(record), stringBase, dataBase);
    EXPECT_EQ(length, kind.length) << kind.name;
    ExpectRelocatedWords(kind, record, stored.data() + written.recordAt[node], stringBase, dataBase);
  }
}

TEST(EffectFileRecordKindsTest, EveryKindWithALayoutIsKnownAtItsLength) {
  ASSERT_EQ(tools::RecordKinds().size(), 15u);
  // The range runs well past the highest type with a routine, 17, so a kind known to only one of
  // the two tables is noticed in the gaps and beyond the end as well.
  for (std::uint32_t nodeType = 0; nodeType < 40; ++nodeType) {
    const RecordKind* kind = tools::FindRecordKind(nodeType);
    const res::RecordLayout* layout = res::FindRecordLayout(nodeType);
    ASSERT_EQ(kind == nullptr, layout == nullptr) << nodeType;
    if (kind != nullptr) {
      EXPECT_EQ(layout->length, kind->length) << kind->name;
    }
  }
}

// Relocation rewrites the pointer words; the count beside each pointer (and
// the user-data count) must never be one of them, or a relocated count would
// be an address.
TEST(EffectFileRecordKindsTest, NoCountWordIsRelocated) {
  for (const RecordKind& kind : tools::RecordKinds()) {
    SCOPED_TRACE(kind.name);
    const res::RecordLayout& layout = *res::FindRecordLayout(kind.nodeType);
    // Gathers the pointer words from the loader's own layout this time. The child table and the
    // name are added by hand because the layout lists do not contain them.
    std::set<std::uint32_t> pointers = {0x14, 0x18};
    for (std::uint32_t i = 0; i < layout.stringCount; ++i) pointers.insert(layout.strings[i]);
    for (std::uint32_t i = 0; i < layout.dataCount; ++i) pointers.insert(layout.data[i].offset);
    if (layout.userData != 0) pointers.insert(layout.userData + 4);
    // A pointer takes four bytes, and all of them must lie inside the record.
    for (const std::uint32_t at : pointers) EXPECT_LE(at + 4, layout.length) << std::hex << at;
    for (std::uint32_t i = 0; i < layout.dataCount; ++i) {
      // The count of a curve or table is the word just before its pointer: a pointer at 0x288 has
      // its count at 0x284.
      EXPECT_EQ(pointers.count(layout.data[i].offset - 4u), 0u) << std::hex << layout.data[i].offset;
    }
    if (layout.userData != 0) {
      EXPECT_EQ(pointers.count(layout.userData), 0u);
    }
    // A set drops duplicates, so the sizes agree only if no offset is listed twice. A word listed
    // twice would be relocated twice and end up with two bases added.
    EXPECT_EQ(pointers.size(), 2 + layout.stringCount + layout.dataCount + (layout.userData != 0 ? 1 : 0));
  }
}

}  // namespace
}  // namespace lm3::testing
