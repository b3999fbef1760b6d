#pragma once

// The shared encodings of relocated node records: curves, pattern tables and
// string references. A record accessor returns the address of such a member;
// these functions read it.

#include <cstdint>

#include "core/record_field.h"
#include "core/relocated_pointer.h"

namespace lm3::res {

// A curve member (8 bytes): u32 key count, then the address of the first key.
struct Curve;
// A pattern-table member (12 bytes): u32 loop flag, u32 frame count, then the
// address of the first 20-byte frame.
struct PatternTable;

// Byte sizes of the elements that data-section pointers lead to.
constexpr std::uint32_t kFloatKeySize = 20;
constexpr std::uint32_t kVectorKeySize = 56;
constexpr std::uint32_t kPatternFrameSize = 20;

inline std::uint32_t GetCurveKeyCount(const Curve* curve) { return LoadU32(curve, 0); }

// The keys of the curve, typed as the caller's key record; null when the
// file stored none.
template <typename Key>
inline const Key* GetCurveKeys(const Curve* curve) {
  return ReadRelocatedPointer<Key>(MemberAt<std::uint8_t>(curve, 4));
}

inline bool IsPatternLooped(const PatternTable* table) { return LoadU32(table, 0) != 0; }
inline std::uint32_t GetPatternFrameCount(const PatternTable* table) { return LoadU32(table, 4); }

template <typename Frame>
inline const Frame* GetPatternFrames(const PatternTable* table) {
  return ReadRelocatedPointer<Frame>(MemberAt<std::uint8_t>(table, 8));
}

// A relocated string reference: the zero-terminated UTF-16 text, or null.
inline const char16_t* ReadStringReference(const void* base, std::uint32_t offset) {
  return ReadRelocatedPointer<char16_t>(MemberAt<std::uint8_t>(base, offset));
}

}  // namespace lm3::res
