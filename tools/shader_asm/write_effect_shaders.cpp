// Writes the effect renderer's compiled programs as C++ source: the token
// arrays (each distinct stage once) and the tables of
// render/shaders/program_code.h. The Windows build runs it (built for the
// build machine) and compiles the file into the plug-in's constant data.
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/shader_asm/effect_programs.h"
#include "tools/shader_asm/particle_programs.h"

namespace {

namespace sa = lm3::shader_asm;

class SourceWriter {
 public:
  // The array holding the stage's tokens, as "{kCodeN, count}".
  std::string Code(const sa::StageSource& stage, const std::string& program) {
    sa::AssemblyResult result = sa::Assemble(stage.listing, stage.constants);
    if (result.tokens.empty()) throw std::runtime_error(program + ": " + result.error);
    auto known = names_.find(result.tokens);
    if (known == names_.end()) {
      const std::string name = "kCode" + std::to_string(names_.size());
      known = names_.emplace(result.tokens, name).first;
      arrays_ += "const uint32_t " + name + "[] = {";
      for (size_t i = 0; i < result.tokens.size(); ++i) {
        char word[24];
        std::snprintf(word, sizeof word, "%s0x%08x,", i % 8 ? " " : "\n    ",
                      static_cast<unsigned>(result.tokens[i]));
        arrays_ += word;
      }
      arrays_ += "\n};\n";
    }
    return "{" + known->second + ", " + std::to_string(result.tokens.size()) + "}";
  }

  std::string Program(const sa::ProgramSource& program, const std::string& name) {
    return Code(program.vertex, name + " vertex") + ", " + Code(program.pixel, name + " pixel");
  }

  const std::string& arrays() const { return arrays_; }

 private:
  std::map<std::vector<uint32_t>, std::string> names_;
  std::string arrays_;
};

std::string Source() {
  SourceWriter writer;
  std::string effect, particle;
  const std::vector<sa::EffectProgramSource> effects = sa::EffectProgramSources();
  for (size_t i = 0; i < effects.size(); ++i) {
    const sa::EffectProgramSource& e = effects[i];
    effect += "    {" + std::to_string(e.group) + ", " + std::to_string(e.features) +
              ", VertexLayout(" + std::to_string(static_cast<int>(e.layout)) + "), " +
              writer.Program(e.program, "effect program " + std::to_string(i)) + "},\n";
  }
  const std::vector<sa::ParticleProgramSource> particles = sa::ParticleProgramSources();
  for (const sa::ParticleProgramSource& p : particles) {
    particle += "    {" + std::to_string(p.category) + ", " + std::to_string(p.index) + ", " +
                writer.Program(p.program, "particle program " + std::to_string(p.category) + "/" +
                                              std::to_string(p.index)) +
                "},\n";
  }
  if (effects.size() != lm3::kShaderProgramCount ||
      particles.size() != lm3::shaders::kParticleProgramCount)
    throw std::runtime_error("the program tables do not have their declared sizes");
  return "// Written by write_effect_shaders (tools/shader_asm); do not edit.\n"
         "#include \"render/shaders/program_code.h\"\n\n"
         "namespace lm3::shaders {\n\nnamespace {\n" +
         writer.arrays() +
         "}  // namespace\n\n"
         "const EffectProgramCode kEffectProgramCode[kShaderProgramCount] = {\n" +
         effect +
         "};\n\n"
         "const ParticleProgramCode kParticleProgramCode[kParticleProgramCount] = {\n" +
         particle + "};\n\n}  // namespace lm3::shaders\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_effect_shaders OUTPUT_FILE\n");
    return 2;
  }
  std::string source;
  try {
    source = Source();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "write_effect_shaders: %s\n", e.what());
    return 1;
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file || std::fwrite(source.data(), 1, source.size(), file) != source.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
