#ifndef LUMORA_CORE_VERTEX_MANAGER_H
#define LUMORA_CORE_VERTEX_MANAGER_H

#include <cstdint>

namespace lm3 {

class DrawInfo;
// Defined by the draw back end: the allocation request of a draw table (its
// first member is the byte count) and the description of one vertex stream.
struct DrawTableRequest;
struct DrawStream;

// The dynamic vertex memory that each frame's vertex fills write into. The
// runtime reaches the current manager through the vertex-manager slot of its
// context; the rendering code implements it.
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
