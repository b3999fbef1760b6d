#ifndef LUMORA_TESTS_SUPPORT_MEMORY_VERTEX_MANAGER_H
#define LUMORA_TESTS_SUPPORT_MEMORY_VERTEX_MANAGER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "core/vertex_manager.h"

namespace lm3::test {

// A vertex manager over plain memory, for tests, the fuzz target and the
// benchmarks. It hands out blocks as the renderer's manager does, one bump
// allocation after the other in the current buffer and none past its
// capacity, so that fills write real memory; and it catches a fill that
// writes past what it was given: with AddressSanitizer the space not handed
// out is poisoned, and without it the space keeps a pattern that
// IsUnusedSpaceUntouched checks (EndWrite counts every check that fails).
class MemoryVertexManager : public VertexManagerInterface {
 public:
  MemoryVertexManager(std::int32_t capacity, std::int32_t bufferCount);
  ~MemoryVertexManager() override;
  MemoryVertexManager(const MemoryVertexManager&) = delete;
  MemoryVertexManager& operator=(const MemoryVertexManager&) = delete;

  // Once per frame, before the fills: nothing handed out.
  void Reset();

  void OnDrawTableCreated(DrawTableRequest& /*request*/) override {}
  void OnDrawTableDestroyed(DrawTableRequest& /*request*/) override {}
  void BeginWrite(DrawInfo& /*info*/, DrawTableRequest& /*request*/) override {}
  void EndWrite(DrawInfo& info, DrawTableRequest& request) override;
  // Holds bytes back from the blocks while used + reserved stays within the
  // capacity.
  bool Reserve(std::int32_t bytes) override;
  void Unreserve(std::int32_t bytes) override;
  // The request's bytes of the current buffer; null for a count below 1 or
  // one that does not fit beside what is used and reserved.
  void* Allocate(DrawTableRequest& request) override;
  std::int32_t GetCurrentBufferIndex() override { return CurrentBufferIndex; }
  std::int32_t GetDrawBufferIndex() override { return DrawBufferIndex; }
  std::int32_t GetBufferCount() override { return static_cast<std::int32_t>(buffers_.size()); }
  void BindStream(DrawInfo& /*info*/, const DrawStream& /*stream*/) override {}
  void Draw(DrawInfo& /*info*/, const DrawStream& /*stream*/) override {}

  // True while no byte of any buffer past what was handed out has been
  // written since the last Reset.
  bool IsUnusedSpaceUntouched() const;

  std::int32_t Capacity() const { return capacity_; }
  std::int32_t Used() const { return used_; }
  std::int32_t Reserved() const { return reserved_; }
  // Requests turned down for lack of room, and EndWrite checks that found a
  // write past the handed-out blocks.
  std::int32_t RefusedAllocations() const { return refused_; }
  std::int32_t Overruns() const { return overruns_; }

  std::int32_t CurrentBufferIndex = 0;
  std::int32_t DrawBufferIndex = 0;

 private:
  std::int32_t capacity_;
  std::vector<std::unique_ptr<std::uint8_t[]>> buffers_;
  // Bytes handed out since the last Reset, from whichever buffer was
  // current, and per buffer how far into it they went.
  std::int32_t used_ = 0;
  std::vector<std::int32_t> handedOut_;
  std::int32_t reserved_ = 0;
  std::int32_t refused_ = 0;
  std::int32_t overruns_ = 0;
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_MEMORY_VERTEX_MANAGER_H
