#ifndef LUMORA_CORE_VERTEX_MANAGER_H
#define LUMORA_CORE_VERTEX_MANAGER_H

#include <cstdint>

#include "core/d3d_types.h"

namespace lm3 {

class DrawInfo;

// What a draw table asks of the vertex manager: the bytes it needs this
// frame (the only member a manager reads), the largest block the table has
// had so far, and the table's handle word, which a manager may write back
// (the managers of this system leave it as it is).
struct DrawTableRequest {
  std::int32_t Bytes = 0;
  std::int32_t HighWater = 0;
  std::uint32_t Handle = 0;
};

static_assert(sizeof(DrawTableRequest) == 12, "draw-table request layout");

// Primitive types and index formats as the device numbers them.
constexpr std::uint32_t kPrimitivePointList = 1;
constexpr std::uint32_t kPrimitiveLineList = 2;
constexpr std::uint32_t kPrimitiveLineStrip = 3;
constexpr std::uint32_t kPrimitiveTriangleList = 4;
constexpr std::uint32_t kPrimitiveTriangleStrip = 5;
constexpr std::uint32_t kPrimitiveTriangleFan = 6;
constexpr std::uint32_t kIndexFormat16 = 101;

// One draw call's vertices: what the draw walks hand to the draw hook and to
// the vertex manager's BindStream and Draw, and what a model mesh fills for
// its own draws. One is reused for every node of a walk.
struct DrawStream {
  // Address of the first vertex, inside the locked data of the draw buffer.
  const void* VertexData = nullptr;
  std::int32_t Stride = 0;
  std::uint32_t PrimitiveType = kPrimitiveTriangleList;
  std::uint32_t IndexFormat = kIndexFormat16;
  const void* IndexData = nullptr;
  std::uint32_t StreamNumber = 0;
  // Bytes from the start of the draw table's block to VertexData.
  std::int32_t VertexOffset = 0;
  // For the effect draws the draw table's handle word (0 from this system's
  // managers); for a model mesh's draws its own buffers.
  IDirect3DVertexBuffer9* VertexBuffer = nullptr;
  IDirect3DIndexBuffer9* IndexBuffer = nullptr;
  std::int32_t VertexCount = 0;
};

static_assert(sizeof(DrawStream) == 10 * 4, "draw stream layout");

// The dynamic vertex memory that each frame's vertex fills write into. The
// runtime reaches the current manager through the vertex-manager slot of its
// context; the renderer implements it.
class VertexManagerInterface {
 public:
  virtual ~VertexManagerInterface() = default;

  virtual void OnDrawTableCreated(DrawTableRequest& request) = 0;
  virtual void OnDrawTableDestroyed(DrawTableRequest& request) = 0;
  virtual void BeginWrite(DrawInfo& info, DrawTableRequest& request) = 0;
  virtual void EndWrite(DrawInfo& info, DrawTableRequest& request) = 0;
  virtual bool Reserve(std::int32_t bytes) = 0;
  virtual void* Allocate(DrawTableRequest& request) = 0;
  virtual void Unreserve(std::int32_t bytes) = 0;
  // The buffer being filled this frame, the buffer the draw binds, and how
  // many buffers the manager owns.
  virtual std::int32_t GetCurrentBufferIndex() = 0;
  virtual std::int32_t GetDrawBufferIndex() = 0;
  virtual std::int32_t GetBufferCount() = 0;
  virtual void BindStream(DrawInfo& info, const DrawStream& stream) = 0;
  virtual void Draw(DrawInfo& info, const DrawStream& stream) = 0;
};

// Holds the current vertex manager of one runtime context.
struct VertexManagerSlot {
  VertexManagerInterface* Manager = nullptr;
};

}  // namespace lm3

#endif  // LUMORA_CORE_VERTEX_MANAGER_H
