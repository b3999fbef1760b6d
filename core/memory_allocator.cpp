#include "core/memory_allocator.h"

#include <cstring>

#include "core/runtime_globals.h"

namespace lm3 {

namespace {

constexpr std::uint32_t kHeaderSize = sizeof(AllocationHeader);

}  // namespace

void* AllocateWithHeader(AllocatorHolder& holder, std::int64_t size, std::uint32_t tag) {
  if (size < 1 || size > kMaxAllocationSize || holder.Allocator == nullptr) {
    return nullptr;
  }
  const auto bytes = static_cast<std::uint32_t>(size);
  auto* block = static_cast<unsigned char*>(holder.Allocator->Allocate(bytes + kHeaderSize, tag));
  if (block == nullptr) {
    return nullptr;
  }
  AllocationHeader header{};
  header.Size = bytes;
  header.Tag = tag;
  // Only the two words are part of the block's contract; the rest stays as
  // the allocator left it.
  std::memcpy(block, &header, 2 * sizeof(std::uint32_t));
  GetRuntimeStatistics().AllocatedBytes += bytes;
  return block + kHeaderSize;
}

void* Allocate(AllocatorHolder& holder, std::int64_t size) { return AllocateWithHeader(holder, size, 0); }

void FreeThroughAllocator(AllocatorHolder& holder, void* block) {
  if (block == nullptr) {
    return;
  }
  auto* start = static_cast<unsigned char*>(block) - kHeaderSize;
  std::uint32_t size = 0;
  std::memcpy(&size, start, sizeof(size));
  GetRuntimeStatistics().AllocatedBytes -= size;
  // The tag given back is always 0, whatever the block was taken with.
  holder.Allocator->Free(start, 0);
}

void SetAllocator(AllocatorHolder& holder, MemoryAllocatorInterface* allocator) {
  holder.Allocator = allocator;
}

}  // namespace lm3
