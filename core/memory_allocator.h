#ifndef LUMORA_CORE_MEMORY_ALLOCATOR_H
#define LUMORA_CORE_MEMORY_ALLOCATOR_H

#include <cstdint>

namespace lm3 {

// The runtime's only source of memory; the host side implements it.
class MemoryAllocatorInterface {
 public:
  virtual ~MemoryAllocatorInterface() = default;
  // A block of at least size bytes, or null.
  virtual void* Allocate(std::uint32_t size, std::uint32_t tag) = 0;
  virtual void Free(void* block, std::uint32_t tag) = 0;
  virtual std::uint32_t GetCapacity(std::uint32_t tag) = 0;
};

// Holds the allocator in use; one per runtime context.
struct AllocatorHolder {
  MemoryAllocatorInterface* Allocator = nullptr;
};

// Every block carries a 16-byte header in front of the caller's bytes: u32
// size (the bytes the caller asked for), u32 tag, then 8 bytes that are never
// written. A free finds the block's size there without a lookup.
constexpr std::uint32_t kAllocationHeaderSize = 16;

// The largest request, the largest i32: with its header it still fits the
// allocator's 32-bit size.
constexpr std::int64_t kMaxAllocationSize = 0x7FFFFFFF;

// size usable bytes behind the header, or null. Sizes are taken in 64 bits,
// so a count times a record size computed in 64 bits needs no check of its
// own: anything below 1 or above kMaxAllocationSize fails without calling the
// allocator, as does a holder without an allocator.
void* AllocateWithHeader(AllocatorHolder& holder, std::int64_t size, std::uint32_t tag);
void* Allocate(AllocatorHolder& holder, std::int64_t size);

// Gives back a block from Allocate; null is ignored.
void FreeThroughAllocator(AllocatorHolder& holder, void* block);

void SetAllocator(AllocatorHolder& holder, MemoryAllocatorInterface* allocator);

}  // namespace lm3

#endif  // LUMORA_CORE_MEMORY_ALLOCATOR_H
