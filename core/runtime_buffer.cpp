/*
 * Takes and frees zero-filled arrays through the current context's allocator, and sums their cost
 * beforehand. Freeing looks the holder up again, so the context that allocated a block must be
 * current then.
 */
#include "core/runtime_buffer.h"

#include <cstring>

#include "core/capacity_estimation.h"
#include "core/memory_allocator.h"
#include "core/runtime_globals.h"

namespace lm3 {

void* AllocateZeroedArray(std::int64_t count, std::int64_t elementSize) {
  // Dividing the limit keeps the test itself from overflowing: with a limit of 100 and 8-byte
  // elements, 12 pass (96 bytes) and 13 fail.
  if (count < 1 || elementSize < 1 || count > kMaxAllocationSize / elementSize) {
    return nullptr;
  }
  const std::int64_t bytes = count * elementSize;
  void* block = Allocate(GetAllocatorHolder(), bytes);
  if (block != nullptr) {
    std::memset(block, 0, static_cast<std::size_t>(bytes));
  }
  return block;
}

void RuntimeArrayBytes::Add(std::int64_t count, std::int64_t elementSize) {
  if (count > 0 && elementSize > 0) {
    const std::int64_t block = internal::SaturatingAdd(
        internal::SaturatingMultiply(count, elementSize), kAllocationHeaderSize);
    AddTotal(block);
  }
}

void RuntimeArrayBytes::AddTotal(std::int64_t bytes) { Total = internal::SaturatingAdd(Total, bytes); }

void FreeRuntimeArray(void* block) { FreeThroughAllocator(GetAllocatorHolder(), block); }

}  // namespace lm3
