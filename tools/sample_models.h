#ifndef LUMORA_TOOLS_SAMPLE_MODELS_H
#define LUMORA_TOOLS_SAMPLE_MODELS_H

// The model files this project bundles or seeds its fuzzing with, all made
// by the model-file writer.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/model_file_writer.h"

namespace lm3::tools {

// samples/cube.q3r: a lit, vertex-coloured cube drawn from buffers, hung
// under a mesh node (kind 3) that turns once about y every two seconds.
WrittenModelFile WriteSampleModel();

// Small valid files that together reach every command tag, mesh layout,
// interpolation and track kind, a hierarchy and a skin, named for the fuzz
// corpus.
std::vector<std::pair<std::string, WrittenModelFile>> WriteModelFuzzSeeds();

// A large file for benchmarks: `meshes` textured cubes drawn from buffers,
// and a hierarchy of `nodes` nodes (each the child of the one `nodes / 8`
// before it) animated by one record per node with a linear curve of eight
// keys on each translation and rotation track.
WrittenModelFile WriteLargeModel(std::size_t meshes, std::size_t nodes);

}  // namespace lm3::tools

#endif  // LUMORA_TOOLS_SAMPLE_MODELS_H
