#include "core/effect_file_validation.h"

#include <algorithm>
#include <vector>

#include "core/effect_file_layout.h"
#include "core/enumerations.h"
#include "core/node_header.h"
#include "core/record_field.h"
#include "core/record_layout.h"
#include "core/relocated_pointer.h"
#include "core/user_data.h"
#include "core/write_regions.h"

namespace lm3::res {
namespace {

#define LM3_CHECK(expression)                                    \
  do {                                                           \
    const EffectFileFault fault_ = (expression);                 \
    if (fault_ != EffectFileFault::None) return fault_;          \
  } while (false)

// One pass over the stored block. Besides bounds, it collects every region
// that relocation will write (the header and node area, child tables,
// user-data elements, the header's user-data array) and everything whose
// bytes later readers follow (strings, name tables): relocation works from
// the checked values only if no write lands on another write or on those.
class Validator {
 public:
  Validator(const std::uint8_t* file, std::uint64_t size) : file_(file), size_(size) {}

  EffectFileFault Run() {
    if (AddressOf(file_) % 4 != 0) return EffectFileFault::BlockMisaligned;
    if (size_ < kEffectHeaderSize) return EffectFileFault::HeaderTruncated;
    if ((file_[kRelocatedFlagByte] & kRelocatedBit) != 0) return EffectFileFault::AlreadyRelocated;
    stringSection_ = HeaderWord(kStringSectionWord);
    dataSection_ = HeaderWord(kDataSectionWord);
    if (stringSection_ > size_ || dataSection_ > size_) return EffectFileFault::SectionOutsideFile;
    LM3_CHECK(CheckHeaderValues());
    LM3_CHECK(CheckNameTables());
    std::uint64_t rootEnd = 0;
    LM3_CHECK(CheckRecord(kRootRecordAt, kControlNullLayout, /*emitter=*/false, 1, &rootEnd));
    writes_.Add(0, nodeAreaEnd_);
    // Checked with the other header values.
    const std::uint64_t userData = dataSection_ + HeaderWord(kUserDataAtWord);
    writes_.Add(userData, userData + kUserDataArraySize);
    LM3_CHECK(CheckUserData(userData));
    if (!writes_.Close()) return EffectFileFault::WritesOverlap;
    for (const FileSpan& table : nameTables_) {
      if (writes_.Overlaps(table)) return EffectFileFault::ReadOverlapsWrite;
    }
    return CheckStrings();
  }

 private:
  std::uint32_t Word(std::uint64_t at) const { return LoadU32(file_, static_cast<std::uint32_t>(at)); }
  std::uint32_t HeaderWord(std::uint32_t word) const { return Word(4u * word); }

  // `length` bytes at data offset `offset`, inside the file and aligned.
  bool DataRange(std::uint32_t offset, std::uint64_t length, std::uint32_t alignment, std::uint64_t* at) const {
    const std::uint64_t begin = dataSection_ + offset;
    if (begin % alignment != 0 || begin + length > size_) return false;
    *at = begin;
    return true;
  }

  EffectFileFault CheckHeaderValues() const {
    struct Value {
      std::uint32_t word;
      std::uint32_t length;
    };
    constexpr Value kValues[] = {{kUserDataAtWord, kUserDataArraySize}, {kPrerollFramesAtWord, 4},
                                 {kTotalLifetimeAtWord, 4},             {kDepthSortAtWord, 1},
                                 {kModeFlagAtWord, 1},                  {kFrameLimitAtWord, 4}};
    for (const Value& value : kValues) {
      std::uint64_t at = 0;
      const std::uint32_t alignment = value.length == 1 ? 1 : 4;
      if (!DataRange(HeaderWord(value.word), value.length, alignment, &at)) {
        return EffectFileFault::HeaderValueOutsideData;
      }
    }
    return EffectFileFault::None;
  }

  EffectFileFault CheckNameTables() {
    for (const NameTableWords& words : kNameTables) {
      const std::uint32_t count = HeaderWord(words.count);
      if (count == 0) continue;
      std::uint64_t at = 0;
      if (!DataRange(HeaderWord(words.table), 4ull * count, 4, &at)) return EffectFileFault::NameTableOutsideData;
      nameTables_.push_back({at, at + 4ull * count});
      for (std::uint32_t i = 0; i < count; ++i) LM3_CHECK(AddString(Word(at + 4ull * i)));
    }
    return EffectFileFault::None;
  }

  EffectFileFault CheckRecord(std::uint64_t at, const RecordLayout& layout, bool emitter, std::uint32_t depth,
                              std::uint64_t* subtreeEnd) {
    if (depth > kMaxNodeDepth) return EffectFileFault::NestingTooDeep;
    if (at % 4 != 0) return EffectFileFault::RecordMisaligned;
    if (at + layout.length > size_) return EffectFileFault::RecordOutsideFile;
    const std::uint32_t recordSize = Word(at + kRecordSizeAt);
    if (recordSize < layout.length) return EffectFileFault::RecordTooShort;
    if (at + recordSize > size_) return EffectFileFault::RecordOutsideFile;
    nodeAreaEnd_ = std::max(nodeAreaEnd_, at + recordSize);
    if (emitter && Word(at + kEmitterTypeAt) != Word(at + kNodeTypeAt) - NodeTypeConst_EmitterQuad) {
      return EffectFileFault::EmitterTypeMismatch;
    }

    const std::uint32_t childCount = Word(at + kChildCountAt);
    if (Word(at + kChildListCountAt) != childCount) return EffectFileFault::ChildCountMismatch;
    if (childCount != 0) {
      const std::uint32_t table = Word(at + kChildListTableAt);
      if (table == kNoOffset) return EffectFileFault::NoneWithCount;
      std::uint64_t tableAt = 0;
      if (!DataRange(table, 4ull * childCount, 4, &tableAt)) return EffectFileFault::ChildTableOutsideData;
      // Disjoint child tables cannot add up to more than the file; stopping
      // here also bounds the walk over children that do not advance.
      childSlots_ += childCount;
      if (4 * childSlots_ > size_) return EffectFileFault::WritesOverlap;
      writes_.Add(tableAt, tableAt + 4ull * childCount);
    }

    LM3_CHECK(AddStringReference(at + kNodeNameAt));
    for (std::uint32_t i = 0; i < layout.stringCount; ++i) LM3_CHECK(AddStringReference(at + layout.strings[i]));
    for (std::uint32_t i = 0; i < layout.dataCount; ++i) {
      const DataPointerWord& pointer = layout.data[i];
      const std::uint32_t count = Word(at + pointer.offset - 4);
      if (count == 0) continue;
      const std::uint32_t offset = Word(at + pointer.offset);
      if (offset == kNoOffset) return EffectFileFault::NoneWithCount;
      std::uint64_t keys = 0;
      if (!DataRange(offset, std::uint64_t{count} * pointer.elementSize, 4, &keys)) {
        return EffectFileFault::CurveOutsideData;
      }
    }
    if (layout.userData != 0) LM3_CHECK(CheckUserData(at + layout.userData));

    std::uint64_t child = at + recordSize;
    for (std::uint32_t i = 0; i != childCount; ++i) {
      if (child % 4 != 0) return EffectFileFault::RecordMisaligned;
      if (child + 4 > size_) return EffectFileFault::RecordOutsideFile;
      const std::uint32_t nodeType = Word(child + kNodeTypeAt);
      const RecordLayout* childLayout = FindRecordLayout(nodeType);
      if (childLayout == nullptr) {
        // Left untouched with length 0: the next child is read here again.
        nodeAreaEnd_ = std::max(nodeAreaEnd_, child + 4);
        continue;
      }
      LM3_CHECK(CheckRecord(child, *childLayout, IsEmitterNodeType(nodeType), depth + 1, &child));
    }
    *subtreeEnd = child;
    return EffectFileFault::None;
  }

  EffectFileFault CheckUserData(std::uint64_t arrayAt) {
    const std::uint32_t count = Word(arrayAt);
    const std::uint32_t elements = Word(arrayAt + 4);
    if (elements == kNoOffset) return count == 0 ? EffectFileFault::None : EffectFileFault::NoneWithCount;
    const std::uint64_t length = std::uint64_t{count} * kUserDataElementSize;
    std::uint64_t at = 0;
    if (!DataRange(elements, length, 4, &at)) return EffectFileFault::UserDataOutsideData;
    writes_.Add(at, at + length);
    for (std::uint64_t element = at; element < at + length; element += kUserDataElementSize) {
      LM3_CHECK(AddStringReference(element));
      const std::uint32_t value = Word(element + 8);
      std::uint64_t valueAt = 0;
      switch (Word(element + 4)) {
        case UserDataElementTypeConst_String:
          LM3_CHECK(AddString(value));
          break;
        case UserDataElementTypeConst_Vector:
          if (!DataRange(value, 12, 4, &valueAt)) return EffectFileFault::UserDataValueOutsideFile;
          break;
        case UserDataElementTypeConst_Color:
          if (!DataRange(value, 16, 4, &valueAt)) return EffectFileFault::UserDataValueOutsideFile;
          break;
        default:
          break;
      }
    }
    return EffectFileFault::None;
  }

  // A string-reference word, which may hold "none".
  EffectFileFault AddStringReference(std::uint64_t wordAt) {
    const std::uint32_t offset = Word(wordAt);
    return offset == kNoOffset ? EffectFileFault::None : AddString(offset);
  }

  EffectFileFault AddString(std::uint32_t offset) {
    const std::uint64_t at = stringSection_ + offset;
    if (at % 2 != 0 || at + 2 > size_) return EffectFileFault::StringOutsideFile;
    strings_.push_back(at);
    return EffectFileFault::None;
  }

  // Every string needs its terminator inside the file, and relocation must
  // not write over any of its code units. Strings are visited in address
  // order so that each byte is scanned once however many references share
  // it: a string that starts inside the one before ends where that one ends.
  EffectFileFault CheckStrings() {
    if (!std::is_sorted(strings_.begin(), strings_.end())) std::sort(strings_.begin(), strings_.end());
    strings_.erase(std::unique(strings_.begin(), strings_.end()), strings_.end());
    // Both lists are sorted, so one forward walk over the write regions
    // finds the first that could reach each string.
    const std::vector<FileSpan>& writes = writes_.Spans();
    auto write = writes.begin();
    std::uint64_t previousEnd = 0;
    for (const std::uint64_t start : strings_) {
      std::uint64_t end = previousEnd;
      if (start >= previousEnd) {
        // start + 2 <= size_ holds for every collected string.
        const std::uint8_t* unit = file_ + start;
        const std::uint8_t* const lastUnit = file_ + (size_ - 2);
        while ((unit[0] | unit[1]) != 0) {
          if (unit + 2 > lastUnit) return EffectFileFault::StringUnterminated;
          unit += 2;
        }
        end = static_cast<std::uint64_t>(unit - file_) + 2;
      }
      while (write != writes.end() && write->end <= start) ++write;
      if (write != writes.end() && write->begin < end) return EffectFileFault::ReadOverlapsWrite;
      previousEnd = end;
    }
    return EffectFileFault::None;
  }

  const std::uint8_t* file_;
  std::uint64_t size_;
  std::uint64_t stringSection_ = 0;
  std::uint64_t dataSection_ = 0;
  std::uint64_t nodeAreaEnd_ = 0;
  std::uint64_t childSlots_ = 0;
  WriteRegions writes_;
  std::vector<FileSpan> nameTables_;
  std::vector<std::uint64_t> strings_;
};

#undef LM3_CHECK

}  // namespace

EffectFileFault ValidateEffectBinary(const void* bytes, std::size_t size) {
  return Validator(static_cast<const std::uint8_t*>(bytes), size).Run();
}

const char* DescribeEffectFileFault(EffectFileFault fault) {
  switch (fault) {
    case EffectFileFault::None: return "no fault";
    case EffectFileFault::BlockMisaligned: return "the file's memory is not 4-byte aligned";
    case EffectFileFault::HeaderTruncated: return "the file is shorter than its header";
    case EffectFileFault::AlreadyRelocated: return "the file carries the relocated mark";
    case EffectFileFault::SectionOutsideFile: return "a section starts beyond the end of the file";
    case EffectFileFault::HeaderValueOutsideData: return "a header value lies outside the data section";
    case EffectFileFault::NameTableOutsideData: return "a name table lies outside the data section";
    case EffectFileFault::RecordMisaligned: return "a node record is not 4-byte aligned";
    case EffectFileFault::RecordOutsideFile: return "a node record runs past the end of the file";
    case EffectFileFault::RecordTooShort: return "a node record is shorter than its kind's layout";
    case EffectFileFault::NestingTooDeep: return "the node tree nests too deep";
    case EffectFileFault::ChildCountMismatch: return "a child list count differs from the child count";
    case EffectFileFault::EmitterTypeMismatch: return "an emitter's type disagrees with its node type";
    case EffectFileFault::NoneWithCount: return "a non-zero count has no offset";
    case EffectFileFault::ChildTableOutsideData: return "a child table lies outside the data section";
    case EffectFileFault::CurveOutsideData: return "a curve or pattern table lies outside the data section";
    case EffectFileFault::UserDataOutsideData: return "user-data elements lie outside the data section";
    case EffectFileFault::UserDataValueOutsideFile: return "a user-data value lies outside the data section";
    case EffectFileFault::StringOutsideFile: return "a string starts outside the file";
    case EffectFileFault::StringUnterminated: return "a string has no terminator inside the file";
    case EffectFileFault::WritesOverlap: return "tables that relocation fills overlap";
    case EffectFileFault::ReadOverlapsWrite: return "a string or name table overlaps a table that relocation fills";
  }
  return "unknown fault";
}

}  // namespace lm3::res
