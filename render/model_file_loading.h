#ifndef LUMORA_RENDER_MODEL_FILE_LOADING_H
#define LUMORA_RENDER_MODEL_FILE_LOADING_H

#include <cstddef>

#include "core/log_sink.h"

namespace lm3::model {

// Readies a model file as read for use in place: validates all of it
// (ValidateModelFile) and clears what only holds values at run time (the
// header's buffers bit and the buffer words of the meshes drawn from
// buffers), so a file saved from memory loads as fresh. A refused file is
// left as it was, reported with one line ("model file refused: " and the
// reason) and gives false: the model then has no data.
bool LoadModelFile(void* bytes, std::size_t size, const LogSink& log);

}  // namespace lm3::model

#endif  // LUMORA_RENDER_MODEL_FILE_LOADING_H
