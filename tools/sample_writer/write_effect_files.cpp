// Writes the bundled sample effect and the effect-file fuzz seeds:
//   write_effect_files sample FILE
//   write_effect_files corpus DIRECTORY

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/sample_effects.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "sample") == 0) {
    return WriteFile(argv[2], lm3::tools::WriteSampleEffect().bytes) ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "corpus") == 0) {
    for (const auto& [name, file] : lm3::tools::WriteFuzzSeeds()) {
      if (!WriteFile(std::string(argv[2]) + "/" + name + ".lmb", file.bytes)) return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "usage: write_effect_files sample FILE | corpus DIRECTORY\n");
  return 2;
}
