#include "render/model_file_loading.h"

#include <string>

#include "render/model_file_layout.h"
#include "render/model_file_validation.h"

namespace lm3::model {

bool LoadModelFile(void* bytes, std::size_t size, const LogSink& log) {
  const ModelFileFault fault = ValidateModelFile(bytes, size);
  if (fault != ModelFileFault::None) {
    log((std::string("model file refused: ") + DescribeModelFileFault(fault)).c_str());
    return false;
  }
  // Stale buffer pointers would be released as if they were the model's own.
  ForEachModelMeshForUpdate(bytes, [](std::uint32_t tag, ModelMesh& mesh) {
    if (tag == ModelCommand_BufferMesh) {
      mesh.indexBuffer = 0;
      mesh.vertexBuffer = 0;
    }
  });
  return true;
}

}  // namespace lm3::model
