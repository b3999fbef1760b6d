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

// Every block carries this header in front of the caller's bytes, so a free
// finds the block's size without a lookup.
struct AllocationHeader {
  std::uint32_t Size;  // the bytes the caller asked for
  std::uint32_t Tag;   // the tag passed to the allocator
  std::uint32_t Unused[2];
};
static_assert(sizeof(AllocationHeader) == 16, "the block header is 16 bytes");

// The largest request: the header must still fit the allocator's 32-bit size
// and the caller's size its 32-bit header word.
constexpr std::int64_t kMaxAllocationSize = 0x7FFFFFFF;

// size usable bytes behind a 16-byte header, or null. Sizes are taken in
// 64 bits so that callers can pass unchecked products: anything below 1 or
// above kMaxAllocationSize fails without calling the allocator, as does a
// holder without an allocator.
void* AllocateWithHeader(AllocatorHolder& holder, std::int64_t size, std::uint32_t tag);
void* Allocate(AllocatorHolder& holder, std::int64_t size);

// Gives back a block from Allocate; null is ignored.
void FreeThroughAllocator(AllocatorHolder& holder, void* block);

void SetAllocator(AllocatorHolder& holder, MemoryAllocatorInterface* allocator);

}  // namespace lm3

#endif  // LUMORA_CORE_MEMORY_ALLOCATOR_H
