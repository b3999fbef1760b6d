#pragma once

// Loads of the little-endian scalars that effect-file records hold, by byte
// offset from the start of a record, block or header. The loads go through
// memcpy: the bytes are a file image, not C++ objects, and the compiler turns
// each load into a single move.

#include <cstdint>
#include <cstring>

namespace lm3::res {

inline std::uint32_t LoadU32(const void* base, std::uint32_t offset) {
  std::uint32_t value;
  std::memcpy(&value, static_cast<const std::uint8_t*>(base) + offset, sizeof value);
  return value;
}

inline std::int32_t LoadI32(const void* base, std::uint32_t offset) {
  std::int32_t value;
  std::memcpy(&value, static_cast<const std::uint8_t*>(base) + offset, sizeof value);
  return value;
}

inline float LoadF32(const void* base, std::uint32_t offset) {
  float value;
  std::memcpy(&value, static_cast<const std::uint8_t*>(base) + offset, sizeof value);
  return value;
}

inline std::uint8_t LoadU8(const void* base, std::uint32_t offset) {
  return static_cast<const std::uint8_t*>(base)[offset];
}

// A flag is one byte: 0 off, any other value on.
inline bool LoadFlag(const void* base, std::uint32_t offset) { return LoadU8(base, offset) != 0; }

// The address of a member inside a record, typed as the member's view type.
template <typename T>
inline const T* MemberAt(const void* base, std::uint32_t offset) {
  return reinterpret_cast<const T*>(static_cast<const std::uint8_t*>(base) + offset);
}

}  // namespace lm3::res
