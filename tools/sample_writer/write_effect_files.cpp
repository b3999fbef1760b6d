// Writes the bundled samples and the fuzz seeds:
//   write_effect_files samples DIRECTORY  the sample effects, their textures and the demo list
//   write_effect_files corpus DIRECTORY   the effect-file seeds
//   write_effect_files model FILE         the sample model
//   write_effect_files model-corpus DIRECTORY   the model-file seeds

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/bundled_samples.h"
#include "tools/sample_effects.h"
#include "tools/sample_models.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "write_effect_files: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

template <typename Seeds>
int WriteSeeds(const std::string& directory, const Seeds& seeds, const char* extension) {
  for (const auto& [name, file] : seeds) {
    if (!WriteFile(directory + "/" + name + extension, file.bytes)) return 1;
  }
  return 0;
}

int WriteFiles(const std::string& directory,
               const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files) {
  for (const auto& [name, bytes] : files) {
    if (!WriteFile(directory + "/" + name, bytes)) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "samples") == 0) {
    return WriteFiles(argv[2], lm3::tools::WriteBundledSampleFiles());
  }
  if (argc == 3 && std::strcmp(argv[1], "corpus") == 0) {
    return WriteSeeds(argv[2], lm3::tools::WriteFuzzSeeds(), ".lmb");
  }
  if (argc == 3 && std::strcmp(argv[1], "model") == 0) {
    return WriteFile(argv[2], lm3::tools::WriteSampleModel().bytes) ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "model-corpus") == 0) {
    return WriteSeeds(argv[2], lm3::tools::WriteModelFuzzSeeds(), ".q3r");
  }
  std::fprintf(stderr,
               "usage: write_effect_files samples DIRECTORY | corpus DIRECTORY | model FILE | "
               "model-corpus DIRECTORY\n");
  return 2;
}
