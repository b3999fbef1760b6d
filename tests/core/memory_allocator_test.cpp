/*
 * Pins down the contract of the block allocator through an injected test allocator that records
 * what it is asked for. Requests go through the holder to allocator_, which sees the size plus a
 * 16-byte header, while the runtime statistics count only the size the caller asked for. The tests
 * compare these two views after each step, then cover refused sizes, refused allocations and a
 * missing allocator. The last test shows how to make each allocation of an operation fail in turn.
 */
#include "core/memory_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/runtime_globals.h"
#include "tests/support/failing_allocator.h"

namespace lm3 {
namespace {

// Each test works in a context of its own, with the test allocator set.
class MemoryAllocatorTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so context_ exists before scope_ takes it, and
  // allocator_ is complete before the body hands out its address. Keep the three members in this
  // order.
  MemoryAllocatorTest() : scope_(context_) { SetAllocator(GetAllocatorHolder(), &allocator_); }

  std::uint32_t AllocatedBytes() { return GetRuntimeStatistics().AllocatedBytes; }

  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  test::FailingAllocator allocator_;
};

// Reads one 32-bit word of the header that ends where the block begins: word 0 lies 16 bytes
// before the block, word 1 lies 12 bytes before it. The copy through memcpy avoids reading the
// memory through a pointer of another type.
std::uint32_t HeaderWord(const void* block, int word) {
  std::uint32_t value = 0;
  std::memcpy(&value, static_cast<const unsigned char*>(block) - 16 + 4 * word, sizeof(value));
  return value;
}

TEST_F(MemoryAllocatorTest, BlockSitsBehindA16ByteHeader) {
  void* block = Allocate(GetAllocatorHolder(), 1);
  ASSERT_NE(block, nullptr);
  // One byte asked for plus the 16-byte header gives 17. The statistics below still report 1,
  // since they leave the header out.
  ASSERT_EQ(allocator_.RequestedSizes(), std::vector<std::uint32_t>{17});
  EXPECT_EQ(HeaderWord(block, 0), 1u);
  EXPECT_EQ(HeaderWord(block, 1), 0u);
  EXPECT_EQ(allocator_.LiveBytes(), 17u);
  EXPECT_EQ(AllocatedBytes(), 1u);

  FreeThroughAllocator(GetAllocatorHolder(), block);
  EXPECT_EQ(AllocatedBytes(), 0u);
  EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
  EXPECT_EQ(allocator_.BadFreeCount(), 0u) << "the allocator got back the start of its block";
}

TEST_F(MemoryAllocatorTest, TagIsStoredButFreeAlwaysPassesZero) {
  void* block = AllocateWithHeader(GetAllocatorHolder(), 40, 7);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(allocator_.RequestedTags(), std::vector<std::uint32_t>{7});
  EXPECT_EQ(HeaderWord(block, 0), 40u);
  EXPECT_EQ(HeaderWord(block, 1), 7u);
  FreeThroughAllocator(GetAllocatorHolder(), block);
  EXPECT_EQ(allocator_.FreedTags(), std::vector<std::uint32_t>{0});
}

TEST_F(MemoryAllocatorTest, StatisticsCountEveryBlockAndReturnToZero) {
  const std::int64_t sizes[] = {1, 16, 100, 4096, 3};
  std::vector<void*> blocks;
  std::uint32_t expected = 0;
  for (std::int64_t size : sizes) {
    blocks.push_back(Allocate(GetAllocatorHolder(), size));
    ASSERT_NE(blocks.back(), nullptr);
    expected += static_cast<std::uint32_t>(size);
    EXPECT_EQ(AllocatedBytes(), expected);
  }
  // Freed in another order than taken: each free finds its own size.
  for (std::size_t i : {2u, 0u, 4u, 1u, 3u}) {
    FreeThroughAllocator(GetAllocatorHolder(), blocks[i]);
    expected -= static_cast<std::uint32_t>(sizes[i]);
    EXPECT_EQ(AllocatedBytes(), expected);
  }
  EXPECT_EQ(AllocatedBytes(), 0u);
  EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
}

TEST_F(MemoryAllocatorTest, SizesOutsideTheRangeFailWithoutCallingTheAllocator) {
  // Sizes come in as 64-bit values, so an unchecked product of a count and a
  // record size is refused instead of wrapping into a small block.
  const std::int64_t sizes[] = {
      0,
      -1,
      INT32_MIN,
      kMaxAllocationSize + 1,
      std::int64_t{1} << 32,
      (std::int64_t{1} << 32) + 8,
      INT64_MAX,
      INT64_MIN,
  };
  for (std::int64_t size : sizes) {
    // Cut to 32 bits, the size 2^32 + 8 would pass as 8, so the range has to be checked on the
    // full 64-bit value.
    EXPECT_EQ(Allocate(GetAllocatorHolder(), size), nullptr) << size;
  }
  EXPECT_EQ(allocator_.AllocationCount(), 0u);
  EXPECT_EQ(AllocatedBytes(), 0u);
}

TEST_F(MemoryAllocatorTest, LargestSizeStillFitsTheAllocatorsRequest) {
  allocator_.FailAt(0);  // refuse it: only the request matters here
  EXPECT_EQ(Allocate(GetAllocatorHolder(), kMaxAllocationSize), nullptr);
  // The limit plus the header is 0x7FFFFFFF + 16 = 0x8000000F, which would overflow a signed
  // 32-bit size but fits the unsigned request.
  EXPECT_EQ(allocator_.RequestedSizes(), std::vector<std::uint32_t>{0x8000000Fu});
}

TEST_F(MemoryAllocatorTest, RefusedAllocationReportsNullAndChangesNothing) {
  void* kept = Allocate(GetAllocatorHolder(), 8);
  // The index counts from the allocator's first allocation, not from this call: kept was number 0,
  // so the 32-byte request is number 1.
  allocator_.FailAt(1);
  EXPECT_EQ(Allocate(GetAllocatorHolder(), 32), nullptr);
  EXPECT_EQ(AllocatedBytes(), 8u);
  EXPECT_EQ(allocator_.LiveBlockCount(), 1u);
  // Only the chosen allocation fails.
  void* next = Allocate(GetAllocatorHolder(), 4);
  EXPECT_NE(next, nullptr);
  FreeThroughAllocator(GetAllocatorHolder(), next);
  FreeThroughAllocator(GetAllocatorHolder(), kept);
  EXPECT_EQ(AllocatedBytes(), 0u);
  EXPECT_EQ(allocator_.RefusedCount(), 1u);
}

TEST_F(MemoryAllocatorTest, FreeingNullDoesNothing) {
  FreeThroughAllocator(GetAllocatorHolder(), nullptr);
  EXPECT_TRUE(allocator_.FreedTags().empty());
  EXPECT_EQ(AllocatedBytes(), 0u);
}

TEST_F(MemoryAllocatorTest, WithoutAnAllocatorEveryAllocationFails) {
  SetAllocator(GetAllocatorHolder(), nullptr);
  EXPECT_EQ(GetAllocatorHolder().Allocator, nullptr);
  EXPECT_EQ(Allocate(GetAllocatorHolder(), 16), nullptr);
  EXPECT_EQ(AllocatedBytes(), 0u);
}

// The pattern later tests use: refuse each allocation of an operation in turn
// and check that it fails cleanly every time.
TEST_F(MemoryAllocatorTest, FailureInjectionReachesEveryAllocation) {
  // Stops at the first refusal, and the blocks not reached stay null from the initialiser. The
  // clean-up loop can therefore pass all three on, as freeing null does nothing.
  auto allocateThree = [] {
    void* blocks[3] = {};
    for (void*& block : blocks) {
      block = Allocate(GetAllocatorHolder(), 24);
      if (block == nullptr) {
        break;
      }
    }
    // Must be taken before the blocks are freed. Looking at the last one is enough, because any
    // earlier refusal leaves it null.
    const bool complete = blocks[2] != nullptr;
    for (void* block : blocks) {
      FreeThroughAllocator(GetAllocatorHolder(), block);
    }
    return complete;
  };
  std::vector<std::uint32_t> failedRuns;
  const std::uint32_t allocations = test::InjectEachAllocationFailure(allocator_, [&](std::uint32_t index) {
    const bool complete = allocateThree();
    if (!complete) {
      failedRuns.push_back(index);
    }
    // A refused request counts too: with index 1 the first block succeeds and the second is
    // refused, which makes 2 calls. The run without a refusal makes all 3.
    EXPECT_EQ(allocator_.AllocationCount(), complete ? 3u : index + 1) << index;
    EXPECT_EQ(AllocatedBytes(), 0u) << index;
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u) << index;
  });
  EXPECT_EQ(allocations, 3u);
  EXPECT_EQ(failedRuns, (std::vector<std::uint32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace lm3
