#pragma once

// Load-time validation of an effect file. An effect file is outside input and
// relocation writes through offsets taken from it, so the whole block is
// checked before a single byte is written. No sum of stored values may
// wrap: each is compared with the room it must fit before it is formed.

#include <cstddef>
#include <cstdint>

namespace lm3::res {

// Why a block was refused; None when it may be relocated.
enum class EffectFileFault : std::uint8_t {
  None,
  BlockMisaligned,          // the block's address is not a multiple of 4
  HeaderTruncated,          // shorter than the 128-byte header
  AlreadyRelocated,         // byte 9 bit 0 set in bytes just read
  SectionOutsideFile,       // header word 30 or 31 beyond the end
  HeaderValueOutsideData,   // a value of header words 24 to 29 outside the data section
  NameTableOutsideData,     // a name table outside the data section
  RecordMisaligned,         // a record not on a 4-byte boundary
  RecordOutsideFile,        // a record, or a child's NodeType, beyond the end
  RecordTooShort,           // RecordSize below the kind's layout
  NestingTooDeep,           // more than kMaxNodeDepth levels
  ChildCountMismatch,       // ChildList.Count differs from ChildCount
  EmitterTypeMismatch,      // an emitter whose EmitterType is not NodeType - 2
  NoneWithCount,            // a non-zero count beside a stored "none"
  ChildTableOutsideData,    // a child table outside the data section
  CurveOutsideData,         // curve keys or pattern frames outside the data section
  UserDataOutsideData,      // user-data elements outside the data section
  UserDataValueOutsideFile, // a Vector or Color value outside the data section
  StringOutsideFile,        // a string reference that starts beyond the end or off a 2-byte boundary
  StringUnterminated,       // no UTF-16 terminator before the end of the file
  WritesOverlap,            // two regions that relocation writes share bytes
  ReadOverlapsWrite,        // a string or name table where relocation writes
};

// Deepest nesting of records accepted, the root being level 1. Real effects
// nest a handful of levels; the bound keeps every recursive walk's stack small.
constexpr std::uint32_t kMaxNodeDepth = 64;

// Checks a stored (not yet relocated) block of `size` bytes.
EffectFileFault ValidateEffectBinary(const void* bytes, std::size_t size);

// A short English description of the fault, for logs.
const char* DescribeEffectFileFault(EffectFileFault fault);

}  // namespace lm3::res
