#ifndef LUMORA_TESTS_SUPPORT_FIXED_ADDRESS_ARENA_H
#define LUMORA_TESTS_SUPPORT_FIXED_ADDRESS_ARENA_H

#include <cstdint>

#include "core/memory_allocator.h"

namespace lm3::test {

// Zero-filled memory mapped at one fixed address, handed out front to back
// and never reused. The curve variation of a primitive is seeded from the
// addresses of its record and of the file's keys, so a run whose file and
// buffers come from here, in the same order, computes the same numbers in
// every build and every process.
class FixedAddressArena : public MemoryAllocatorInterface {
 public:
  // Free in the 32-bit address spaces of both builds: above the address
  // sanitizer's shadow memory and below Wine's system libraries.
  static constexpr std::uintptr_t kBase = 0x50000000u;

  explicit FixedAddressArena(std::uint32_t size);
  ~FixedAddressArena() override;
  FixedAddressArena(const FixedAddressArena&) = delete;
  FixedAddressArena& operator=(const FixedAddressArena&) = delete;

  // Whether the memory could be mapped at kBase.
  bool Mapped() const { return base_ != nullptr; }

  // 16-byte aligned blocks; null once the arena is used up.
  void* Allocate(std::uint32_t size, std::uint32_t tag) override;
  void Free(void* block, std::uint32_t tag) override;
  std::uint32_t GetCapacity(std::uint32_t tag) override;

 private:
  std::uint8_t* base_ = nullptr;
  std::uint32_t size_;
  std::uint32_t used_ = 0;
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_FIXED_ADDRESS_ARENA_H
