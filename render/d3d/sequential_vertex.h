#ifndef LUMORA_RENDER_D3D_SEQUENTIAL_VERTEX_H
#define LUMORA_RENDER_D3D_SEQUENTIAL_VERTEX_H

#include <d3d9.h>

#include <cstdint>

#include "core/vertex_manager.h"

namespace lm3 {

// The dynamic vertex memory of the effect runtime: up to four default-pool
// vertex buffers of equal size. Each frame the allocations bump through the
// current buffer from its start (Reset); each effect instance locks it with
// D3DLOCK_DISCARD before its fill and unlocks it before its draws, which bind
// the draw buffer at the offset of their vertices inside the locked data.
//
// A buffer that could not be created, or was released when the device was
// lost, leaves the manager empty: nothing is locked or allocated, and binding
// and drawing do nothing, until Create is called again.
class SequentialVertex : public VertexManagerInterface {
 public:
  static constexpr std::int32_t kMaxBufferCount = 4;

  SequentialVertex() = default;
  ~SequentialVertex() override { Release(); }
  SequentialVertex(const SequentialVertex&) = delete;
  SequentialVertex& operator=(const SequentialVertex&) = delete;

  // `count` buffers (clamped to 1 to 4) of totalBytes / count bytes each;
  // current and draw buffer 0. Used and reserved bytes are kept.
  void Create(IDirect3DDevice9* device, std::int32_t totalBytes, std::int32_t count);
  // Releases every buffer (device loss, shut-down).
  void Release();
  // Once per frame: nothing handed out.
  void Reset();
  void Lock();
  // Keeps the locked address: the draws bind by offsets into it.
  void Unlock();

  void OnDrawTableCreated(DrawTableRequest& /*request*/) override {}
  void OnDrawTableDestroyed(DrawTableRequest& /*request*/) override {}
  void BeginWrite(DrawInfo& /*info*/, DrawTableRequest& /*request*/) override {}
  void EndWrite(DrawInfo& /*info*/, DrawTableRequest& /*request*/) override {}
  // Holds bytes back from allocation while used + reserved stays within the
  // capacity; false, and nothing held, otherwise.
  bool Reserve(std::int32_t bytes) override;
  void Unreserve(std::int32_t bytes) override;
  // The request's bytes of the locked current buffer; null for a count below
  // 1, with nothing locked, or when they do not fit beside what is used and
  // reserved.
  void* Allocate(DrawTableRequest& request) override;
  std::int32_t GetCurrentBufferIndex() override { return currentBuffer_; }
  std::int32_t GetDrawBufferIndex() override { return drawBuffer_; }
  std::int32_t GetBufferCount() override { return bufferCount_; }
  // Binds the draw buffer at the stream's vertices, with its stride, on its
  // stream number.
  void BindStream(DrawInfo& info, const DrawStream& stream) override;
  // DrawPrimitive of the stream's vertices from the bound start.
  void Draw(DrawInfo& info, const DrawStream& stream) override;

 private:
  bool Fits(std::int32_t bytes) const;
  // The draw buffer exists and holds this frame's locked data.
  bool HasDrawData() const;

  std::int32_t capacity_ = 0;
  std::int32_t bufferCount_ = 0;
  std::int32_t used_ = 0;
  std::int32_t reserved_ = 0;
  std::int32_t currentBuffer_ = 0;
  std::int32_t drawBuffer_ = 0;
  IDirect3DVertexBuffer9* buffers_[kMaxBufferCount] = {};
  std::uint8_t* lockedData_[kMaxBufferCount] = {};
};

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_SEQUENTIAL_VERTEX_H
