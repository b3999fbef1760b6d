/*
 * Backs an allocator with one block mapped at a fixed address. Allocate moves an offset forward
 * and Free does nothing, so memory returns to the system only when the arena is destroyed. If the
 * mapping fails, the base stays null and every Allocate returns null.
 */
#include "tests/support/fixed_address_arena.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace lm3::test {
namespace {

void* MapAt(std::uintptr_t address, std::uint32_t size) {
  void* wanted = reinterpret_cast<void*>(address);
#ifdef _WIN32
  void* mapped = VirtualAlloc(wanted, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (mapped != nullptr && mapped != wanted) {
    VirtualFree(mapped, 0, MEM_RELEASE);
    return nullptr;
  }
  return mapped;
#else
  // MAP_FIXED_NOREPLACE makes the call fail where plain MAP_FIXED would replace an existing
  // mapping.
  void* mapped = mmap(wanted, size, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (mapped == MAP_FAILED) {
    return nullptr;
  }
  if (mapped != wanted) {
    // A kernel without MAP_FIXED_NOREPLACE takes the address as a hint.
    munmap(mapped, size);
    return nullptr;
  }
  return mapped;
#endif
}

void Unmap(void* block, std::uint32_t size) {
#ifdef _WIN32
  (void)size;
  VirtualFree(block, 0, MEM_RELEASE);
#else
  munmap(block, size);
#endif
}

constexpr std::uint32_t kAlignment = 16;

}  // namespace

FixedAddressArena::FixedAddressArena(std::uint32_t size)
    : base_(static_cast<std::uint8_t*>(MapAt(kBase, size))), size_(size) {}

FixedAddressArena::~FixedAddressArena() {
  if (base_ != nullptr) {
    Unmap(base_, size_);
  }
}

void* FixedAddressArena::Allocate(std::uint32_t size, std::uint32_t /*tag*/) {
  // Rounds up to a multiple of 16: 20 used bytes give a start of 32.
  const std::uint32_t start = (used_ + kAlignment - 1) / kAlignment * kAlignment;
  // Testing start first keeps size_ - start from wrapping, and comparing size with what is left
  // avoids overflow in start + size.
  if (base_ == nullptr || start > size_ || size > size_ - start) {
    return nullptr;
  }
  used_ = start + size;
  return base_ + start;
}

void FixedAddressArena::Free(void* /*block*/, std::uint32_t /*tag*/) {}

std::uint32_t FixedAddressArena::GetCapacity(std::uint32_t /*tag*/) { return size_ - used_; }

}  // namespace lm3::test
