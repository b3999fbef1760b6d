/*
 * Puts a size-and-tag header before each block and keeps a running total of requested bytes, which
 * the free path reduces by the size it reads back.
 */
#include "core/memory_allocator.h"

#include <cstring>

#include "core/runtime_globals.h"

namespace lm3 {

void* AllocateWithHeader(AllocatorHolder& holder, std::int64_t size, std::uint32_t tag) {
  if (size < 1 || size > kMaxAllocationSize || holder.Allocator == nullptr) {
    return nullptr;
  }
  // Narrowing is lossless after the range check. A request for 100 takes 116 from the allocator
  // but counts as 100.
  const auto bytes = static_cast<std::uint32_t>(size);
  auto* block = static_cast<unsigned char*>(holder.Allocator->Allocate(bytes + kAllocationHeaderSize, tag));
  if (block == nullptr) {
    return nullptr;
  }
  const std::uint32_t header[2] = {bytes, tag};
  std::memcpy(block, header, sizeof(header));
  GetRuntimeStatistics().AllocatedBytes += bytes;
  return block + kAllocationHeaderSize;
}

void* Allocate(AllocatorHolder& holder, std::int64_t size) { return AllocateWithHeader(holder, size, 0); }

void FreeThroughAllocator(AllocatorHolder& holder, void* block) {
  if (block == nullptr) {
    return;
  }
  auto* start = static_cast<unsigned char*>(block) - kAllocationHeaderSize;
  std::uint32_t size = 0;
  std::memcpy(&size, start, sizeof(size));
  GetRuntimeStatistics().AllocatedBytes -= size;
  // The tag given back is always 0, whatever the block was taken with.
  holder.Allocator->Free(start, 0);
}

// Ownership stays with the caller. Release outstanding blocks before switching, because a free
// goes to whichever allocator is current.
void SetAllocator(AllocatorHolder& holder, MemoryAllocatorInterface* allocator) {
  holder.Allocator = allocator;
}

}  // namespace lm3
