// The model lookup as tests see it: recorded and answered from the
// recorder's model data, which the renderer's own VisitModelMesh reads.

#include "core/render_services.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {

const void* FindModelData(const void* modelNameField, const ResourceRegistry&) {
  test::Recorder().Record("FindModelData", nullptr, {}, modelNameField);
  return test::Recorder().ModelData;
}

}  // namespace lm3
