#ifndef LUMORA_TESTS_SUPPORT_FAILING_ALLOCATOR_H
#define LUMORA_TESTS_SUPPORT_FAILING_ALLOCATOR_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "core/memory_allocator.h"

namespace lm3::test {

// A heap allocator for tests that refuses one chosen allocation (counted
// from 0 since construction or Reset) and keeps track of every live block,
// so a test can inject a failure at each allocation of an operation in turn
// and check that nothing leaks.
class FailingAllocator : public MemoryAllocatorInterface {
 public:
  static constexpr std::uint32_t kNever = UINT32_MAX;

  explicit FailingAllocator(std::uint32_t failAt = kNever) : failAt_(failAt) {}
  ~FailingAllocator() override;

  void* Allocate(std::uint32_t size, std::uint32_t tag) override;
  void Free(void* block, std::uint32_t tag) override;
  std::uint32_t GetCapacity(std::uint32_t tag) override;

  // Refuses the allocation with this index from now on; kNever refuses none.
  void FailAt(std::uint32_t index) { failAt_ = index; }
  // Forgets the counts (not the live blocks) and refuses nothing.
  void Reset();

  // Allocation calls seen, refused ones included.
  std::uint32_t AllocationCount() const { return allocationCount_; }
  std::uint32_t RefusedCount() const { return refusedCount_; }
  std::size_t LiveBlockCount() const { return liveBlocks_.size(); }
  std::uint64_t LiveBytes() const;
  // Requested sizes and tags of every call, in order, refused ones included.
  const std::vector<std::uint32_t>& RequestedSizes() const { return requestedSizes_; }
  const std::vector<std::uint32_t>& RequestedTags() const { return requestedTags_; }
  // Tags passed to Free, in order.
  const std::vector<std::uint32_t>& FreedTags() const { return freedTags_; }
  // Frees of a block this allocator did not hand out (or already took back).
  std::uint32_t BadFreeCount() const { return badFreeCount_; }

 private:
  std::uint32_t failAt_;
  std::uint32_t allocationCount_ = 0;
  std::uint32_t refusedCount_ = 0;
  std::uint32_t badFreeCount_ = 0;
  std::map<void*, std::uint32_t> liveBlocks_;
  std::vector<std::uint32_t> requestedSizes_;
  std::vector<std::uint32_t> requestedTags_;
  std::vector<std::uint32_t> freedTags_;
};

// Runs operation(index) once with each of its allocations refused in turn
// (index 0, 1, 2, ...), counting from a Reset before each run, and stops after
// the first run in which nothing was refused (the operation made fewer
// allocations than the index). Returns that index: the number of allocations
// of a complete run. The operation checks its own outcome and clean-up.
template <typename Operation>
std::uint32_t InjectEachAllocationFailure(FailingAllocator& allocator, Operation&& operation) {
  for (std::uint32_t index = 0;; ++index) {
    allocator.Reset();
    allocator.FailAt(index);
    operation(index);
    if (allocator.RefusedCount() == 0) {
      allocator.Reset();
      return index;
    }
  }
}

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_FAILING_ALLOCATOR_H
