#ifndef LUMORA_TESTS_SUPPORT_HEAP_ALLOCATOR_H
#define LUMORA_TESTS_SUPPORT_HEAP_ALLOCATOR_H

#include <cstdint>
#include <cstdlib>

#include "core/memory_allocator.h"

namespace lm3::test {

// The runtime's memory straight from the C heap, for tests that do not
// count or fail allocations.
class HeapAllocator : public MemoryAllocatorInterface {
 public:
  void* Allocate(std::uint32_t size, std::uint32_t /*tag*/) override { return std::malloc(size); }
  void Free(void* block, std::uint32_t /*tag*/) override { std::free(block); }
  std::uint32_t GetCapacity(std::uint32_t /*tag*/) override { return 0x7FFFFFFF; }
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_HEAP_ALLOCATOR_H
