// The test support's vertex memory: blocks as the renderer's manager hands
// them out, and writes past them caught.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/draw_info.h"
#include "tests/support/memory_vertex_manager.h"

namespace lm3 {
namespace {

using test::MemoryVertexManager;

void* Allocate(MemoryVertexManager& manager, std::int32_t bytes) {
  DrawTableRequest request;
  request.Bytes = bytes;
  return manager.Allocate(request);
}

TEST(MemoryVertexManagerTest, BlocksFollowEachOtherUpToTheCapacityBesideWhatIsReserved) {
  MemoryVertexManager manager(100, 2);
  EXPECT_EQ(manager.GetBufferCount(), 2);
  auto* first = static_cast<std::uint8_t*>(Allocate(manager, 60));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(manager.Reserve(30));
  EXPECT_FALSE(manager.Reserve(11));
  EXPECT_EQ(Allocate(manager, 11), nullptr);
  EXPECT_EQ(manager.RefusedAllocations(), 1);
  for (std::int32_t bytes : {0, -4}) {
    EXPECT_EQ(Allocate(manager, bytes), nullptr) << bytes;
  }
  EXPECT_EQ(manager.Used(), 60);
  // Exactly full, right after the first block, and writable to its end.
  auto* second = static_cast<std::uint8_t*>(Allocate(manager, 10));
  ASSERT_EQ(second, first + 60);
  second[9] = 7;
  EXPECT_TRUE(manager.IsUnusedSpaceUntouched());
  manager.Unreserve(30);
  EXPECT_EQ(manager.Reserved(), 0);

  // A new frame starts at the front again; the current buffer decides
  // where.
  manager.Reset();
  EXPECT_EQ(Allocate(manager, 10), first);
  manager.Reset();
  manager.CurrentBufferIndex = 1;
  auto* other = static_cast<std::uint8_t*>(Allocate(manager, 10));
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  manager.CurrentBufferIndex = 2;
  EXPECT_EQ(Allocate(manager, 10), nullptr);
}

TEST(MemoryVertexManagerTest, AWritePastTheHandedOutBlocksIsCaught) {
  MemoryVertexManager manager(64, 1);
  auto* block = static_cast<volatile std::uint8_t*>(Allocate(manager, 16));
  ASSERT_NE(block, nullptr);
#if defined(__SANITIZE_ADDRESS__)
  // With AddressSanitizer the write itself is reported.
  EXPECT_DEATH(block[16] = 1, "AddressSanitizer");
#else
  block[16] = 1;
  EXPECT_FALSE(manager.IsUnusedSpaceUntouched());
  DrawInfo info;
  DrawTableRequest request;
  manager.EndWrite(info, request);
  EXPECT_EQ(manager.Overruns(), 1);
  // The next frame does not hide it.
  manager.Reset();
  EXPECT_FALSE(manager.IsUnusedSpaceUntouched());
#endif
}

}  // namespace
}  // namespace lm3
