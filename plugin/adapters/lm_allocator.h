#ifndef LUMORA_PLUGIN_ADAPTERS_LM_ALLOCATOR_H
#define LUMORA_PLUGIN_ADAPTERS_LM_ALLOCATOR_H

#include <cstdint>

#include "core/memory_allocator.h"
#include "plugin/adapters/lm_object.h"

namespace lm3 {

// The runtime's memory, from the C runtime's heap. Each effect manager keeps
// one as a member and installs it as its runtime context's allocator; the
// kind of a request is not looked at.
class LMAllocator final : public LMObject, public MemoryAllocatorInterface {
 public:
  void* Allocate(std::uint32_t size, std::uint32_t kind) override;
  void Free(void* block, std::uint32_t kind) override;
  std::uint32_t GetCapacity(std::uint32_t kind) override;
};

}  // namespace lm3

#endif  // LUMORA_PLUGIN_ADAPTERS_LM_ALLOCATOR_H
