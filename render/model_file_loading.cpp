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
  // The file starts without buffers, whatever it was saved with: a set
  // buffers bit or stale buffer pointers would be released at teardown as if
  // they were the model's own.
  SetModelBuffersBit(bytes, false);
  ForEachModelMeshForUpdate(bytes, [](std::uint32_t tag, ModelMesh& mesh) {
    if (tag == ModelCommand_BufferMesh) {
      mesh.indexBuffer = 0;
      mesh.vertexBuffer = 0;
    }
  });
  return true;
}

}  // namespace lm3::model
