#ifndef LUMORA_TESTS_SUPPORT_RECORDING_VERTEX_MANAGER_H
#define LUMORA_TESTS_SUPPORT_RECORDING_VERTEX_MANAGER_H

#include <cstdint>
#include <string>
#include <vector>

#include "core/vertex_manager.h"

namespace lm3::test {

// A vertex manager that records the calls it gets and answers from its
// settings; it owns no memory.
class RecordingVertexManager : public VertexManagerInterface {
 public:
  void OnDrawTableCreated(DrawTableRequest& request) override;
  void OnDrawTableDestroyed(DrawTableRequest& request) override;
  void BeginWrite(DrawInfo& info, DrawTableRequest& request) override;
  void EndWrite(DrawInfo& info, DrawTableRequest& request) override;
  bool Reserve(std::int32_t bytes) override;
  void* Allocate(DrawTableRequest& request) override;
  void Unreserve(std::int32_t bytes) override;
  std::int32_t GetCurrentBufferIndex() override;
  std::int32_t GetDrawBufferIndex() override;
  std::int32_t GetBufferCount() override;
  void BindStream(DrawInfo& info, const DrawStream& stream) override;
  void Draw(DrawInfo& info, const DrawStream& stream) override;

  // Answers.
  std::int32_t CurrentBufferIndex = 0;
  std::int32_t DrawBufferIndex = 0;
  std::int32_t BufferCount = 2;
  bool ReserveResult = true;
  void* AllocateResult = nullptr;

  // The names of the operations called, in order.
  std::vector<std::string> Calls;
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_RECORDING_VERTEX_MANAGER_H
