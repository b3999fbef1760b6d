// The model services as tests see them: recorded and answered from the
// recorder's model data and mesh.

#include "core/render_services.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {

const void* FindModelData(const void* modelNameField, const ResourceRegistry&) {
  test::Recorder().Record("FindModelData", nullptr, {}, modelNameField);
  return test::Recorder().ModelData;
}
void VisitModelMesh(const void* modelData, ModelMeshVisitor visitor, void* user) {
  test::Recorder().Record("VisitModelMesh", nullptr, {}, modelData);
  if (test::Recorder().Mesh != nullptr) {
    visitor(*test::Recorder().Mesh, user);
  }
}

}  // namespace lm3
