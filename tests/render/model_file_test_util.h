#ifndef LUMORA_TESTS_RENDER_MODEL_FILE_TEST_UTIL_H
#define LUMORA_TESTS_RENDER_MODEL_FILE_TEST_UTIL_H

// Written model files loaded in place, for the model tests.

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "render/model_animation.h"
#include "render/model_file_loading.h"
#include "render/model_file_validation.h"
#include "tools/model_file_writer.h"

namespace lm3::model {

// Faults read as their descriptions in failure messages.
inline void PrintTo(ModelFileFault fault, std::ostream* out) {
  *out << DescribeModelFileFault(fault);
}

namespace testing {

struct LoadedModel {
  tools::WrittenModelFile written;
  std::vector<std::uint8_t> stored;  // the bytes as written
  bool loaded = false;
  std::vector<std::string> log;
  ModelAnimationRuntime runtime{};

  void* data() { return written.bytes.data(); }
  ModelNode& Node(std::size_t id) {
    return *reinterpret_cast<ModelNode*>(written.bytes.data() + written.NodeAt(id));
  }
  LogSink Sink() {
    return {
        [](const char* line, void* user) { static_cast<LoadedModel*>(user)->log.push_back(line); },
        this};
  }
};

// Loads the file and, when it loads, prepares its animation.
inline LoadedModel LoadWrittenModel(tools::WrittenModelFile written) {
  LoadedModel model;
  model.written = std::move(written);
  model.stored = model.written.bytes;
  model.loaded = LoadModelFile(model.data(), model.written.bytes.size(), model.Sink());
  if (model.loaded) SetupModelAnimation(model.runtime, model.data());
  return model;
}

}  // namespace testing
}  // namespace lm3::model

#endif  // LUMORA_TESTS_RENDER_MODEL_FILE_TEST_UTIL_H
