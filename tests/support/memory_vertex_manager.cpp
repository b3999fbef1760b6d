/*
 * Serves vertex blocks out of equally sized byte buffers and detects writes that land beyond them.
 * One offset advances through all buffers together, while a mark per buffer keeps how far its
 * blocks reached; the bytes past that mark are guarded. The guard is chosen at compile time:
 * AddressSanitizer poisoning, or a fill pattern that has to be compared. Reset starts a frame,
 * Allocate opens the space of each block, and EndWrite checks what lies past the marks.
 */
#include "tests/support/memory_vertex_manager.h"

#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMORA_POISON_UNUSED_VERTICES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LUMORA_POISON_UNUSED_VERTICES 1
#endif

#ifdef LUMORA_POISON_UNUSED_VERTICES
#include <sanitizer/asan_interface.h>
#endif

namespace lm3::test {

namespace {

#ifdef LUMORA_POISON_UNUSED_VERTICES
// A write to poisoned space is reported where it happens.
void MarkUnused(std::uint8_t* bytes, std::int32_t count) {
  ASAN_POISON_MEMORY_REGION(bytes, static_cast<std::size_t>(count));
}
void MarkHandedOut(std::uint8_t* bytes, std::int32_t count) {
  ASAN_UNPOISON_MEMORY_REGION(bytes, static_cast<std::size_t>(count));
}
// A stray write is already reported as it happens, and reading poisoned bytes to compare them
// would itself be reported, so EndWrite counts no overruns in this build.
bool IsUntouched(const std::uint8_t* /*bytes*/, std::int32_t /*count*/) { return true; }
#else
// What the space not handed out holds until something writes to it.
constexpr std::uint8_t kUnusedPattern = 0xCD;

void MarkUnused(std::uint8_t* bytes, std::int32_t count) {
  std::memset(bytes, kUnusedPattern, static_cast<std::size_t>(count));
}
void MarkHandedOut(std::uint8_t* /*bytes*/, std::int32_t /*count*/) {}
bool IsUntouched(const std::uint8_t* bytes, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (bytes[i] != kUnusedPattern) {
      return false;
    }
  }
  return true;
}
#endif

}  // namespace

MemoryVertexManager::MemoryVertexManager(std::int32_t capacity, std::int32_t bufferCount)
    : capacity_(capacity) {
  for (std::int32_t i = 0; i < bufferCount; ++i) {
    buffers_.push_back(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity)));
    handedOut_.push_back(0);
    MarkUnused(buffers_.back().get(), capacity);
  }
}

MemoryVertexManager::~MemoryVertexManager() {
  // The heap takes the memory back unpoisoned.
  for (auto& buffer : buffers_) {
    MarkHandedOut(buffer.get(), capacity_);
  }
}

// Reservations and the refusal and overrun counts carry over; only the offset and the marks return
// to zero.
void MemoryVertexManager::Reset() {
  // Only what was handed out is unused again: a write past it stays found.
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    MarkUnused(buffers_[i].get(), handedOut_[i]);
    handedOut_[i] = 0;
  }
  used_ = 0;
}

// A damaged byte is not repaired here, so later checks count it again until a block covers it.
void MemoryVertexManager::EndWrite(DrawInfo& /*info*/, DrawTableRequest& /*request*/) {
  if (!IsUnusedSpaceUntouched()) {
    ++overruns_;
  }
}

bool MemoryVertexManager::Reserve(std::int32_t bytes) {
  if (std::int64_t{used_} + reserved_ + bytes > capacity_) {
    return false;
  }
  reserved_ += bytes;
  return true;
}

void MemoryVertexManager::Unreserve(std::int32_t bytes) { reserved_ -= bytes; }

void* MemoryVertexManager::Allocate(DrawTableRequest& request) {
  const std::int32_t bytes = request.Bytes;
  if (bytes < 1 || CurrentBufferIndex < 0 || CurrentBufferIndex >= GetBufferCount()) {
    return nullptr;
  }
  // Summed in 64 bits so that large counts cannot wrap. With a capacity of 100, 60 used and 30
  // reserved, 10 bytes fit and 11 are refused.
  if (std::int64_t{used_} + reserved_ + bytes > capacity_) {
    ++refused_;
    return nullptr;
  }
  const auto buffer = static_cast<std::size_t>(CurrentBufferIndex);
  std::uint8_t* block = buffers_[buffer].get() + used_;
  MarkHandedOut(block, bytes);
  used_ += bytes;
  // The offset is shared: a buffer made current after 100 bytes went to another starts at 100, and
  // its mark covers the skipped bytes too.
  if (handedOut_[buffer] < used_) {
    handedOut_[buffer] = used_;
  }
  return block;
}

bool MemoryVertexManager::IsUnusedSpaceUntouched() const {
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    if (!IsUntouched(buffers_[i].get() + handedOut_[i], capacity_ - handedOut_[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace lm3::test
