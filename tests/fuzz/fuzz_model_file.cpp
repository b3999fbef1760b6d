// Fuzz target of the model-file loader: validation, the load-time clean-up
// and the animation's preparation, then everything the renderer does with a
// model without a device (animation at a spread of times, world matrices,
// the mesh node) and a read of every byte its draws read. A refused file
// must be left as it was. Run with files as arguments
// (`fuzz_model_file FILE...`) it loads each of them once, as libFuzzer does
// with file arguments.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/model_animation.h"
#include "render/model_file_loading.h"
#include "tests/render/model_file_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A block of exactly the file's size, as the host side reads it, so that
  // any read or write past the end is caught.
  std::vector<std::uint8_t> block(data, data + size);
  if (!lm3::model::LoadModelFile(block.data(), block.size(), lm3::LogSink{})) {
    if (size != 0 && std::memcmp(block.data(), data, size) != 0) {
      std::fprintf(stderr, "a refused model file was written to\n");
      std::abort();
    }
    return 0;
  }
  lm3::model::ModelAnimationRuntime runtime{};
  lm3::model::SetupModelAnimation(runtime, block.data());
  volatile std::uint32_t sum = lm3::model::testing::ProbeLoadedModelFile(runtime);
  (void)sum;
  return 0;
}
