/*
 * Passes requests straight to malloc and free, so a failed allocation returns null to the runtime.
 */
#include "plugin/adapters/lm_allocator.h"

#include <cstdlib>

namespace lm3 {

void* LMAllocator::Allocate(std::uint32_t size, std::uint32_t) { return std::malloc(size); }

void LMAllocator::Free(void* block, std::uint32_t) { std::free(block); }

std::uint32_t LMAllocator::GetCapacity(std::uint32_t) { return 0x7FFFFFFF; }

}  // namespace lm3
