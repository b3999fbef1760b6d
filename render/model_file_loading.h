#ifndef LUMORA_RENDER_MODEL_FILE_LOADING_H
#define LUMORA_RENDER_MODEL_FILE_LOADING_H

#include <cstddef>

namespace lm3::model {

// Where the renderer reports a model file it refuses. The host side points
// it at its own log; a sink without a writer drops the lines.
struct ModelLogSink {
  void (*Write)(const char* line, void* user) = nullptr;
  void* User = nullptr;

  void operator()(const char* line) const {
    if (Write != nullptr) Write(line, User);
  }
};

// Readies a model file as read for use in place: validates all of it
// (ValidateModelFile) and clears the words that only hold values at run time
// (the buffer words of the meshes drawn from buffers). A refused file is
// left as it was, reported with one line ("model file refused: " and the
// reason) and gives false: the model then has no data.
bool LoadModelFile(void* bytes, std::size_t size, const ModelLogSink& log);

}  // namespace lm3::model

#endif  // LUMORA_RENDER_MODEL_FILE_LOADING_H
