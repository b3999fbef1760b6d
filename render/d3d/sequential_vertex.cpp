/*
 * Hands out vertex memory by advancing an offset through a locked buffer, then turns those
 * addresses back into byte offsets for drawing. Create points the fill and draw indices at the
 * same buffer, so draws read what was just written. An instance needs Lock, Allocate, Unlock,
 * BindStream and Draw in that order.
 */
#include "render/d3d/sequential_vertex.h"

#include <algorithm>

#include "render/d3d/draw_device.h"
#include "render/primitive_count.h"

namespace lm3 {

void SequentialVertex::Create(IDirect3DDevice9* device, std::int32_t totalBytes,
                              std::int32_t count) {
  // The clamp also keeps the division below from dividing by zero. 1000 bytes over 3 buffers gives
  // 333 each, and the remainder is not used.
  bufferCount_ = std::clamp(count, 1, kMaxBufferCount);
  capacity_ = totalBytes / bufferCount_;
  currentBuffer_ = 0;
  drawBuffer_ = 0;
  for (std::int32_t i = 0; i < bufferCount_; ++i) {
    // A failed creation leaves the buffer null, and the manager empty.
    device->CreateVertexBuffer(static_cast<UINT>(capacity_), D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT,
                               &buffers_[i], nullptr);
  }
}

void SequentialVertex::Release() {
  for (std::int32_t i = 0; i < bufferCount_; ++i) {
    if (buffers_[i] != nullptr) {
      buffers_[i]->Release();
      buffers_[i] = nullptr;
    }
    lockedData_[i] = nullptr;
  }
}

void SequentialVertex::Reset() { used_ = 0; }

void SequentialVertex::Lock() {
  IDirect3DVertexBuffer9* buffer = buffers_[currentBuffer_];
  void* data = nullptr;
  // A null address after a failed lock makes Allocate refuse and the draws do nothing.
  if (buffer == nullptr || FAILED(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD))) data = nullptr;
  lockedData_[currentBuffer_] = static_cast<std::uint8_t*>(data);
}

void SequentialVertex::Unlock() {
  IDirect3DVertexBuffer9* buffer = buffers_[currentBuffer_];
  if (buffer != nullptr) buffer->Unlock();
}

bool SequentialVertex::Fits(std::int32_t bytes) const {
  // In 64 bits, so that no request can wrap the sum around.
  return std::int64_t{used_} + reserved_ + bytes <= capacity_;
}

bool SequentialVertex::Reserve(std::int32_t bytes) {
  if (!Fits(bytes)) return false;
  reserved_ += bytes;
  return true;
}

// Must be given the same byte count as the successful Reserve it undoes, since nothing is checked
// here.
void SequentialVertex::Unreserve(std::int32_t bytes) { reserved_ -= bytes; }

void* SequentialVertex::Allocate(DrawTableRequest& request) {
  const std::int32_t bytes = request.Bytes;
  std::uint8_t* data = lockedData_[currentBuffer_];
  if (bytes < 1 || data == nullptr || !Fits(bytes)) return nullptr;
  void* block = data + used_;
  used_ += bytes;
  return block;
}

bool SequentialVertex::HasDrawData() const {
  return buffers_[drawBuffer_] != nullptr && lockedData_[drawBuffer_] != nullptr;
}

void SequentialVertex::BindStream(DrawInfo& info, const DrawStream& stream) {
  if (!HasDrawData()) return;
  // VertexData must come from Allocate under the latest lock: a block handed out at used_ 256
  // gives offset 256.
  const auto offset =
      static_cast<const std::uint8_t*>(stream.VertexData) - lockedData_[drawBuffer_];
  DeviceOf(info)->SetStreamSource(stream.StreamNumber, buffers_[drawBuffer_],
                                  static_cast<UINT>(offset), static_cast<UINT>(stream.Stride));
}

void SequentialVertex::Draw(DrawInfo& info, const DrawStream& stream) {
  if (!HasDrawData()) return;
  // The start vertex is 0 because BindStream already applied the offset, so it must run first.
  DeviceOf(info)->DrawPrimitive(
      static_cast<D3DPRIMITIVETYPE>(stream.PrimitiveType), 0,
      static_cast<UINT>(PrimitiveCount(stream.PrimitiveType, stream.VertexCount)));
}

}  // namespace lm3
