// Writes the compiled presentation programs, one NAME.bin file each, into the
// folder given on the command line. The Windows build runs it (built for the
// build machine) and links the files into the plug-in as resources.
#include <cstdio>
#include <string>

#include "tools/shader_asm/presentation_shaders.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_presentation_shaders OUTPUT_FOLDER\n");
    return 2;
  }
  for (const lm3::shader_asm::ShaderSource& shader : lm3::shader_asm::PresentationShaders()) {
    lm3::shader_asm::AssemblyResult result =
        lm3::shader_asm::Assemble(shader.assembly, shader.constants);
    if (result.tokens.empty()) {
      std::fprintf(stderr, "%s: %s\n", shader.name, result.error.c_str());
      return 1;
    }
    std::string path = std::string(argv[1]) + "/" + shader.name + ".bin";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file ||
        std::fwrite(result.tokens.data(), 4, result.tokens.size(), file) != result.tokens.size() ||
        std::fclose(file) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
