// The draw tables as tests see them: every call is recorded and answered
// from the recorder's results.

#include "core/render_services.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {

// Records the state pointer the build context carries, not the context itself. The call is logged
// before the answer is read, so a creation made to fail leaves its entry too.
bool CreateDrawTables(DrawTableSet& set, const DrawTableBuildContext& context,
                      std::int32_t entryCount, std::int32_t bufferCount) {
  test::Recorder().Record("CreateDrawTables", &set, test::JoinArguments({entryCount, bufferCount}),
                          context.State);
  return test::Recorder().CreateDrawTablesResult;
}
void DestroyDrawTables(DrawTableSet& set, std::int32_t bufferCount) {
  test::Recorder().Record("DestroyDrawTables", &set, test::JoinArguments({bufferCount}));
}
void BeginDrawTable(DrawTableSet& set, std::int32_t bufferIndex, DrawInfo& info) {
  test::Recorder().Record("BeginDrawTable", &set, test::JoinArguments({bufferIndex}), &info);
}
void EndDrawTable(DrawTableSet& set, std::int32_t bufferIndex, DrawInfo& info) {
  test::Recorder().Record("EndDrawTable", &set, test::JoinArguments({bufferIndex}), &info);
}
// Neither the indices nor the byte count affect the answer: each call returns what VertexRegion
// holds at the time, so successive fills share one region and it has to be large enough for the
// largest of them.
void* AllocateEmitterVertices(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex,
                              std::int32_t bytes) {
  test::Recorder().Record("AllocateEmitterVertices", &set,
                          test::JoinArguments({bufferIndex, entryIndex, bytes}));
  return test::Recorder().VertexRegion;
}
// DrawEntryState answers for whatever table and entry is asked for; the indices survive only in
// the recorded text.
void* GetDrawEntryState(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex) {
  test::Recorder().Record("GetDrawEntryState", &set,
                          test::JoinArguments({bufferIndex, entryIndex}));
  return test::Recorder().DrawEntryState;
}

}  // namespace lm3
