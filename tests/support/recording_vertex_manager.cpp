/*
 * Implements a vertex manager for tests in which each operation appends its own name to Calls and
 * ignores its arguments. Operations with a result then return the matching public field, which a
 * test can set beforehand. The log grows across calls until the test empties it.
 */
#include "tests/support/recording_vertex_manager.h"

namespace lm3::test {

void RecordingVertexManager::OnDrawTableCreated(DrawTableRequest&) { Calls.push_back("OnDrawTableCreated"); }
void RecordingVertexManager::OnDrawTableDestroyed(DrawTableRequest&) {
  Calls.push_back("OnDrawTableDestroyed");
}
void RecordingVertexManager::BeginWrite(DrawInfo&, DrawTableRequest&) { Calls.push_back("BeginWrite"); }
void RecordingVertexManager::EndWrite(DrawInfo&, DrawTableRequest&) { Calls.push_back("EndWrite"); }

bool RecordingVertexManager::Reserve(std::int32_t) {
  Calls.push_back("Reserve");
  return ReserveResult;
}

void* RecordingVertexManager::Allocate(DrawTableRequest&) {
  Calls.push_back("Allocate");
  // Null unless a test points AllocateResult at storage of its own; repeated calls hand out the
  // same pointer, whatever the request.
  return AllocateResult;
}

void RecordingVertexManager::Unreserve(std::int32_t) { Calls.push_back("Unreserve"); }

std::int32_t RecordingVertexManager::GetCurrentBufferIndex() {
  Calls.push_back("GetCurrentBufferIndex");
  return CurrentBufferIndex;
}

std::int32_t RecordingVertexManager::GetDrawBufferIndex() {
  Calls.push_back("GetDrawBufferIndex");
  return DrawBufferIndex;
}

std::int32_t RecordingVertexManager::GetBufferCount() {
  Calls.push_back("GetBufferCount");
  return BufferCount;
}

void RecordingVertexManager::BindStream(DrawInfo&, const DrawStream&) { Calls.push_back("BindStream"); }
void RecordingVertexManager::Draw(DrawInfo&, const DrawStream&) { Calls.push_back("Draw"); }

}  // namespace lm3::test
