#include "core/effect_file_validation.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/effect_file_layout.h"
#include "core/enumerations.h"
#include "core/node_header.h"
#include "core/record_field.h"
#include "core/record_kinds.h"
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
//
// Positions in the file are 32-bit, as every build's sizes are. A stored
// value is never added to a position before it is compared with the room
// left after that position, or else the sum is refused where it wraps, as
// is a count whose length wraps.
//
// Without ListStrings the walk keeps no list of the strings. It settles them
// when each starts at or before the last zero unit of the file, which ends
// it, and the string section starts after every write region, as the format
// lays it out; otherwise StringsUnsettled says so and the file needs a walk
// that lists them.
template <bool ListStrings>
class Validator {
 public:
  Validator(const std::uint8_t* file, std::uint32_t size) : file_(file), size_(size) {}

  // Only for a file that Run accepted.
  bool StringsUnsettled() const { return stringsUnsettled_; }

  EffectFileFault Run() {
    if (AddressOf(file_) % 4 != 0) return EffectFileFault::BlockMisaligned;
    if (size_ < kEffectHeaderSize) return EffectFileFault::HeaderTruncated;
    if ((file_[kRelocatedFlagByte] & kRelocatedBit) != 0) return EffectFileFault::AlreadyRelocated;
    stringSection_ = HeaderWord(kStringSectionWord);
    dataSection_ = HeaderWord(kDataSectionWord);
    if (stringSection_ > size_ || dataSection_ > size_) return EffectFileFault::SectionOutsideFile;
    dataRoom_ = size_ - dataSection_;
    // A string's first code unit must fit before the end.
    stringStartsBelow_ = size_ - stringSection_ >= 2 ? size_ - stringSection_ - 1 : 0;
    terminatedStartsBelow_ = ListStrings ? stringStartsBelow_ : TerminatedStartsBelow();
    LM3_CHECK(CheckHeaderValues());
    LM3_CHECK(CheckNameTables());
    std::uint32_t rootEnd = 0;
    LM3_CHECK(CheckRecord<ControlNullKind>(kRootRecordAt, 1, &rootEnd));
    // A subtree ends where its last record does, and each child starts
    // where its parent's record or the subtree before it ends: so the root's
    // subtree ends with the record that ends last.
    writes_.Add(0, std::max(rootEnd, untouchedEnd_));
    // Checked with the other header values.
    const std::uint32_t userData = dataSection_ + HeaderWord(kUserDataAtWord);
    writes_.Add(userData, userData + kUserDataArraySize);
    LM3_CHECK(CheckUserData(userData));
    if (!writes_.Close()) return EffectFileFault::WritesOverlap;
    for (const FileSpan& table : nameTables_) {
      if (writes_.Overlaps(table)) return EffectFileFault::ReadOverlapsWrite;
    }
    return CheckStrings();
  }

 private:
  std::uint32_t Word(std::uint32_t at) const { return LoadU32(file_, at); }
  std::uint32_t HeaderWord(std::uint32_t word) const { return Word(4u * word); }

  // Whether `length` bytes from `at` (at most size_) lie inside the file.
  bool FitsAt(std::uint32_t at, std::uint64_t length) const { return length <= size_ - at; }

  // `count` elements of `elementSize` bytes at data offset `offset`, inside
  // the file and aligned. A length or end that wraps is refused as it is
  // formed, so the end is one comparison against the room.
  bool DataRange(std::uint32_t offset, std::uint32_t count, std::uint32_t elementSize, std::uint32_t alignment,
                 std::uint32_t* at) const {
    std::uint32_t length = 0;
    std::uint32_t end = 0;
    if (__builtin_mul_overflow(count, elementSize, &length) || __builtin_add_overflow(offset, length, &end) ||
        end > dataRoom_) {
      return false;
    }
    const std::uint32_t begin = dataSection_ + offset;
    if (begin % alignment != 0) return false;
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
      std::uint32_t at = 0;
      const std::uint32_t alignment = value.length == 1 ? 1 : 4;
      if (!DataRange(HeaderWord(value.word), 1, value.length, alignment, &at)) {
        return EffectFileFault::HeaderValueOutsideData;
      }
    }
    return EffectFileFault::None;
  }

  EffectFileFault CheckNameTables() {
    for (const NameTableWords& words : kNameTables) {
      const std::uint32_t count = HeaderWord(words.count);
      if (count == 0) continue;
      std::uint32_t at = 0;
      if (!DataRange(HeaderWord(words.table), count, 4, 4, &at)) return EffectFileFault::NameTableOutsideData;
      nameTables_.push_back({at, at + 4ull * count});
      for (std::uint32_t i = 0; i < count; ++i) LM3_CHECK(AddString(Word(at + 4u * i)));
    }
    return EffectFileFault::None;
  }

  // The record's own words, by its kind, then its children. The kind fixes
  // every slot offset, count and element size, and everything the checks
  // call is inlined: a record costs one jump on its NodeType and no loop
  // over a layout table.
  template <typename Kind>
  [[gnu::flatten]] EffectFileFault CheckRecord(std::uint32_t at, std::uint32_t depth, std::uint32_t* subtreeEnd) {
    constexpr const RecordLayout& layout = Kind::kLayout;
    if (depth > kMaxNodeDepth) return EffectFileFault::NestingTooDeep;
    if (at % 4 != 0) return EffectFileFault::RecordMisaligned;
    if (!FitsAt(at, layout.length)) return EffectFileFault::RecordOutsideFile;
    const std::uint32_t recordSize = Word(at + kRecordSizeAt);
    if (recordSize < layout.length) return EffectFileFault::RecordTooShort;
    if (!FitsAt(at, recordSize)) return EffectFileFault::RecordOutsideFile;
    if (Kind::kEmitter && Word(at + kEmitterTypeAt) != Word(at + kNodeTypeAt) - NodeTypeConst_EmitterQuad) {
      return EffectFileFault::EmitterTypeMismatch;
    }

    const std::uint32_t childCount = Word(at + kChildCountAt);
    if (Word(at + kChildListCountAt) != childCount) return EffectFileFault::ChildCountMismatch;
    if (childCount != 0) {
      const std::uint32_t table = Word(at + kChildListTableAt);
      std::uint32_t tableAt = 0;
      // As for a data pointer word, the range check refuses "none" too.
      if (!DataRange(table, childCount, 4, 4, &tableAt)) {
        return table == kNoOffset ? EffectFileFault::NoneWithCount : EffectFileFault::ChildTableOutsideData;
      }
      // Disjoint child tables cannot add up to more than the file; stopping
      // here also bounds the walk over children that do not advance.
      childSlots_ += childCount;
      if (4 * childSlots_ > size_) return EffectFileFault::WritesOverlap;
      writes_.Add(tableAt, tableAt + 4ull * childCount);
    }

    LM3_CHECK(FirstSlotFault<Kind>(at));
    if constexpr (layout.userData != 0) LM3_CHECK(CheckUserData(at + layout.userData));
    // Most records are leaves, whose subtree is the record alone.
    if (childCount == 0) {
      *subtreeEnd = at + recordSize;
      return EffectFileFault::None;
    }
    return CheckChildren(at + recordSize, childCount, depth, subtreeEnd);
  }

  // The first fault of the record's string and data words, in layout order.
  template <typename Kind>
  EffectFileFault FirstSlotFault(std::uint32_t at) {
    EffectFileFault fault = AddStringReference(at + kNodeNameAt);
    if (fault != EffectFileFault::None) return fault;
    const auto stringFails = [&](std::uint16_t offset) {
      fault = AddStringReference(at + offset);
      return fault != EffectFileFault::None;
    };
    const auto dataFails = [&](const DataPointerWord& pointer) {
      fault = CheckDataPointer(at, pointer);
      return fault != EffectFileFault::None;
    };
    EachStringWordUntil<Kind>(stringFails) || EachDataWordUntil<Kind>(dataFails);
    return fault;
  }

  // A data pointer word and the count before it. A stored "none" leaves no
  // room for the count's first element, so the range check refuses it too
  // and the two faults are told apart only once one is known.
  EffectFileFault CheckDataPointer(std::uint32_t at, const DataPointerWord& pointer) const {
    const std::uint32_t count = Word(at + pointer.offset - 4);
    if (count == 0) return EffectFileFault::None;
    const std::uint32_t offset = Word(at + pointer.offset);
    std::uint32_t keys = 0;
    if (!DataRange(offset, count, pointer.elementSize, 4, &keys)) {
      return offset == kNoOffset ? EffectFileFault::NoneWithCount : EffectFileFault::CurveOutsideData;
    }
    return EffectFileFault::None;
  }

  // The children follow their parent's record, each after the subtree of
  // the one before. Kept out of line, so that each kind's record check
  // inlines everything but the walk down.
  [[gnu::noinline]] EffectFileFault CheckChildren(std::uint32_t child, std::uint32_t childCount,
                                                  std::uint32_t depth, std::uint32_t* subtreeEnd) {
    for (std::uint32_t i = 0; i != childCount; ++i) {
      if (child % 4 != 0) return EffectFileFault::RecordMisaligned;
      if (!FitsAt(child, 4)) return EffectFileFault::RecordOutsideFile;
      const EffectFileFault fault = VisitRecordKind(
          Word(child + kNodeTypeAt),
          [&](auto kind) { return CheckRecord<decltype(kind)>(child, depth + 1, &child); },
          [&] {
            // Left untouched with length 0: the next child is read here again.
            untouchedEnd_ = std::max(untouchedEnd_, child + 4);
            return EffectFileFault::None;
          });
      if (fault != EffectFileFault::None) return fault;
    }
    *subtreeEnd = child;
    return EffectFileFault::None;
  }

  EffectFileFault CheckUserData(std::uint32_t arrayAt) {
    const std::uint32_t count = Word(arrayAt);
    const std::uint32_t elements = Word(arrayAt + 4);
    if (elements == kNoOffset) return count == 0 ? EffectFileFault::None : EffectFileFault::NoneWithCount;
    std::uint32_t at = 0;
    if (!DataRange(elements, count, kUserDataElementSize, 4, &at)) return EffectFileFault::UserDataOutsideData;
    const std::uint32_t end = at + count * kUserDataElementSize;
    writes_.Add(at, end);
    for (std::uint32_t element = at; element < end; element += kUserDataElementSize) {
      LM3_CHECK(AddStringReference(element));
      const std::uint32_t value = Word(element + 8);
      std::uint32_t valueAt = 0;
      switch (Word(element + 4)) {
        case UserDataElementTypeConst_String:
          LM3_CHECK(AddString(value));
          break;
        case UserDataElementTypeConst_Vector:
          if (!DataRange(value, 1, 12, 4, &valueAt)) return EffectFileFault::UserDataValueOutsideFile;
          break;
        case UserDataElementTypeConst_Color:
          if (!DataRange(value, 1, 16, 4, &valueAt)) return EffectFileFault::UserDataValueOutsideFile;
          break;
        default:
          break;
      }
    }
    return EffectFileFault::None;
  }

  // A string-reference word, which may hold "none". "None" lies past every
  // string start a file can hold, so only a word past the terminated starts
  // is compared with it.
  EffectFileFault AddStringReference(std::uint32_t wordAt) {
    const std::uint32_t offset = Word(wordAt);
    static_assert(kNoOffset == UINT32_MAX, "none is the largest offset");
    if (offset >= terminatedStartsBelow_) return offset == kNoOffset ? EffectFileFault::None : AddLateString(offset);
    return AddStringStart(offset);
  }

  // A string's first code unit must lie inside the file, at an even offset.
  EffectFileFault AddString(std::uint32_t offset) {
    return offset >= terminatedStartsBelow_ ? AddLateString(offset) : AddStringStart(offset);
  }

  // A string that may start after the last zero unit: the walk without a
  // list leaves the strings to the walk that lists them.
  EffectFileFault AddLateString(std::uint32_t offset) {
    if (offset >= stringStartsBelow_) return EffectFileFault::StringOutsideFile;
    stringsUnsettled_ = true;
    return AddStringStart(offset);
  }

  EffectFileFault AddStringStart(std::uint32_t offset) {
    const std::uint32_t at = stringSection_ + offset;
    if (at % 2 != 0) return EffectFileFault::StringOutsideFile;
    if constexpr (ListStrings) strings_.push_back(at);
    return EffectFileFault::None;
  }

  // String offsets below this one start at or before the last zero unit of
  // the file, which ends their strings inside it.
  std::uint32_t TerminatedStartsBelow() const {
    if (size_ - stringSection_ < 2) return 0;
    const std::uint32_t firstUnit = stringSection_ + stringSection_ % 2;
    if (size_ - firstUnit < 2) return 0;
    const std::optional<std::uint32_t> lastZero = LastZeroUnitFrom(firstUnit);
    return lastZero ? *lastZero - stringSection_ + 1 : 0;
  }

  // Every string needs its terminator inside the file, and relocation must
  // not write over any of its code units. Neither needs a string's own
  // bytes: a string has a terminator exactly when it starts at or before the
  // file's last zero code unit, and it reaches a write region [b, e) exactly
  // when it starts inside it, or before it with no zero unit from its start
  // up to b. So each region forbids the starts [r, e), r just past the last
  // zero unit before b, and the strings are checked against those in address
  // order without being read. In the usual file the string section follows
  // every write region and ends with a zero unit, and the walk without a
  // list settles the strings.
  EffectFileFault CheckStrings() {
    const std::vector<FileSpan>& writes = writes_.Spans();
    if constexpr (!ListStrings) {
      if (!writes.empty() && writes.back().end > stringSection_) stringsUnsettled_ = true;
      return EffectFileFault::None;
    }
    if (strings_.empty()) return EffectFileFault::None;
    if (!std::is_sorted(strings_.begin(), strings_.end())) std::sort(strings_.begin(), strings_.end());
    const std::optional<std::uint32_t> lastZero = LastZeroUnitFrom(strings_.front());
    std::size_t write = 0;
    std::uint32_t forbiddenFrom = writes.empty() ? 0 : ForbiddenStartsFrom(0, 0);
    for (const std::uint32_t start : strings_) {
      if (!lastZero || start > *lastZero) return EffectFileFault::StringUnterminated;
      // The first region that ends after the start, and the starts it forbids.
      while (write < writes.size() && writes[write].end <= start) {
        if (++write < writes.size()) forbiddenFrom = ForbiddenStartsFrom(write, forbiddenFrom);
      }
      if (write < writes.size() && forbiddenFrom <= start) return EffectFileFault::ReadOverlapsWrite;
    }
    return EffectFileFault::None;
  }

  // Code units lie at even offsets, as strings start; the last one ends at
  // or before the end of the file.
  bool IsZeroUnit(std::uint32_t at) const { return (file_[at] | file_[at + 1]) == 0; }

  // The last zero unit at or after `from` (even, from + 2 <= size_).
  std::optional<std::uint32_t> LastZeroUnitFrom(std::uint32_t from) const {
    for (std::uint32_t unit = ((size_ - 2) & ~1u) + 2; unit >= from + 2;) {
      unit -= 2;
      if (IsZeroUnit(unit)) return unit;
    }
    return std::nullopt;
  }

  // The first start that write region `write` forbids: just past the last
  // unit before its begin that is zero. The search goes back no further than
  // the region before, whose own forbidden starts, from `before`, continue
  // these when no zero unit lies between; so all the searches together read
  // each byte at most once.
  std::uint32_t ForbiddenStartsFrom(std::size_t write, std::uint32_t before) const {
    const std::vector<FileSpan>& writes = writes_.Spans();
    const std::uint32_t limit = write == 0 ? 0 : static_cast<std::uint32_t>(writes[write - 1].begin);
    for (std::uint32_t unit = static_cast<std::uint32_t>(writes[write].begin) & ~1u; unit >= limit + 2;) {
      unit -= 2;
      if (IsZeroUnit(unit)) return unit + 2;
    }
    return write == 0 ? 0 : before;
  }

  const std::uint8_t* file_;
  std::uint32_t size_;
  bool stringsUnsettled_ = false;
  std::uint32_t stringSection_ = 0;
  std::uint32_t dataSection_ = 0;
  // Bytes from the data section's start to the end of the file.
  std::uint32_t dataRoom_ = 0;
  // String offsets from this one on leave no room for a code unit.
  std::uint32_t stringStartsBelow_ = 0;
  // Below stringStartsBelow_; string offsets from this one on unsettle the
  // strings (the same value in the walk that lists them).
  std::uint32_t terminatedStartsBelow_ = 0;
  // The end of the furthest NodeType word of a child whose kind has no
  // layout, which relocation leaves untouched.
  std::uint32_t untouchedEnd_ = 0;
  std::uint64_t childSlots_ = 0;
  WriteRegions writes_;
  std::vector<FileSpan> nameTables_;
  std::vector<std::uint32_t> strings_;
};

#undef LM3_CHECK

}  // namespace

static_assert(sizeof(std::size_t) == 4, "file positions are 32-bit in every build");

// The first walk lists no strings; a file whose strings it cannot settle so
// is walked again, listing them.
EffectFileFault ValidateEffectBinary(const void* bytes, std::size_t size) {
  const auto* file = static_cast<const std::uint8_t*>(bytes);
  const auto length = static_cast<std::uint32_t>(size);
  Validator</*ListStrings=*/false> first(file, length);
  const EffectFileFault fault = first.Run();
  if (fault != EffectFileFault::None || !first.StringsUnsettled()) return fault;
  return Validator</*ListStrings=*/true>(file, length).Run();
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
