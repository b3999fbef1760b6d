#include "tests/support/failing_allocator.h"

#include <cstdlib>

namespace lm3::test {

FailingAllocator::~FailingAllocator() {
  // Leaked blocks are a test failure reported through LiveBlockCount; they
  // are still given back so that the leak checker reports the test, not this.
  for (const auto& block : liveBlocks_) {
    std::free(block.first);
  }
}

void* FailingAllocator::Allocate(std::uint32_t size, std::uint32_t tag) {
  const std::uint32_t index = allocationCount_++;
  requestedSizes_.push_back(size);
  requestedTags_.push_back(tag);
  if (index == failAt_) {
    ++refusedCount_;
    return nullptr;
  }
  void* block = std::malloc(size);
  if (block != nullptr) {
    liveBlocks_[block] = size;
  }
  return block;
}

void FailingAllocator::Free(void* block, std::uint32_t tag) {
  freedTags_.push_back(tag);
  const auto found = liveBlocks_.find(block);
  if (found == liveBlocks_.end()) {
    ++badFreeCount_;
    return;
  }
  liveBlocks_.erase(found);
  std::free(block);
}

std::uint32_t FailingAllocator::GetCapacity(std::uint32_t) { return 0x7FFFFFFF; }

void FailingAllocator::Reset() {
  failAt_ = kNever;
  allocationCount_ = 0;
  refusedCount_ = 0;
  badFreeCount_ = 0;
  requestedSizes_.clear();
  requestedTags_.clear();
  freedTags_.clear();
}

std::uint64_t FailingAllocator::LiveBytes() const {
  std::uint64_t bytes = 0;
  for (const auto& block : liveBlocks_) {
    bytes += block.second;
  }
  return bytes;
}

}  // namespace lm3::test
