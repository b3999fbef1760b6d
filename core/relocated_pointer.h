#pragma once

// The one place where a 32-bit slot of the effect file becomes a pointer.
//
// Stored files hold offsets; relocation turns each pointer slot into the
// 32-bit address it refers to (0 for a stored "none", 0xFFFFFFFF). Every
// build is 32-bit, so an address fits the slot exactly.

#include <cstdint>
#include <cstring>

namespace lm3::res {

static_assert(sizeof(void*) == 4, "effect files hold 32-bit addresses in 32-bit slots");

// The stored form of "no offset".
constexpr std::uint32_t kNoOffset = 0xFFFFFFFFu;

// Reads a relocated slot as a pointer; null where the file stored none.
template <typename T>
inline const T* ReadRelocatedPointer(const void* slot) {
  std::uint32_t address;
  std::memcpy(&address, slot, sizeof address);
  return reinterpret_cast<const T*>(static_cast<std::uintptr_t>(address));
}

// The same for the relocation itself, which writes through the slots it has
// just relocated (child tables, user-data elements).
template <typename T>
inline T* ReadRelocatedPointerForUpdate(void* slot) {
  std::uint32_t address;
  std::memcpy(&address, slot, sizeof address);
  return reinterpret_cast<T*>(static_cast<std::uintptr_t>(address));
}

// Turns a stored offset into an address in place: none becomes null, any
// other value gets the section's base address added (32-bit arithmetic).
inline void RelocateOffsetSlot(void* slot, std::uint32_t sectionBase) {
  std::uint32_t value;
  std::memcpy(&value, slot, sizeof value);
  value = value == kNoOffset ? 0u : value + sectionBase;
  std::memcpy(slot, &value, sizeof value);
}

// Adds the base whatever the slot holds: the user-data values that have no
// "none" form.
inline void AddBaseToSlot(void* slot, std::uint32_t sectionBase) {
  std::uint32_t value;
  std::memcpy(&value, slot, sizeof value);
  value += sectionBase;
  std::memcpy(slot, &value, sizeof value);
}

// The 32-bit address of a byte of the loaded file.
inline std::uint32_t AddressOf(const void* p) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace lm3::res
