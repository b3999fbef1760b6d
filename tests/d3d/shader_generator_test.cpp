// The generated effect and GPU-particle programs: the generator's text gives
// the D3DX assembler's tokens, the plug-in carries exactly what the
// generator writes, every program creates on the device, and D3DX finds each
// named constant at the register the generator gave it, within the rules the
// renderer's uploads rely on.
#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/d3d/d3dx_tokens.h"
#include "tests/d3d/particle_words.h"
#include "render/d3d/shader_program_table.h"
#include "render/shaders/program_code.h"
#include "tests/d3d_support/test_device.h"
#include "tools/shader_asm/effect_programs.h"
#include "tools/shader_asm/particle_programs.h"

namespace {

namespace sa = lm3::shader_asm;
namespace shaders = lm3::shaders;
using lm3::test::D3dxTokens;
using lm3::test::ParticleWordExpectation;
using lm3::test::ParticleWords;
using lm3::test::Releaser;
using lm3::test::WithoutComments;
using lm3::test::WordKind;

// One stage of a generated program beside its embedded code.
struct GeneratedStage {
  std::string name;  // "effect 12 vertex"
  bool pixel;
  // Points into the vectors held by the same Generated object, so it is valid only while those
  // vectors stay unchanged.
  const sa::StageSource* source;
  shaders::ShaderCode code;
};

// Pairs the generator's programs with the embedded ones by position and flattens both into a list
// of stages, two for each program. The vectors are members declared before the list, so they are
// filled before the constructor body takes pointers into them. Copying the object would leave the
// copy's stages pointing into the first one.
struct Generated {
  std::vector<sa::EffectProgramSource> effects = sa::EffectProgramSources();
  std::vector<sa::ParticleProgramSource> particles = sa::ParticleProgramSources();
  std::vector<GeneratedStage> stages;

  Generated() {
    // Stops at the shorter of the two lists, so a difference in count does not read past the
    // embedded table. ProgramCountsAndOrder is what reports such a difference.
    for (size_t i = 0; i < effects.size() && i < lm3::kShaderProgramCount; ++i) {
      const std::string name = "effect " + std::to_string(i);
      const shaders::EffectProgramCode& code = shaders::kEffectProgramCode[i];
      stages.push_back({name + " vertex", false, &effects[i].program.vertex, code.vertex});
      stages.push_back({name + " pixel", true, &effects[i].program.pixel, code.pixel});
    }
    for (size_t i = 0; i < particles.size() && i < shaders::kParticleProgramCount; ++i) {
      const std::string name = "particle " + std::to_string(particles[i].category) + "/" +
                               std::to_string(particles[i].index);
      const shaders::ParticleProgramCode& code = shaders::kParticleProgramCode[i];
      stages.push_back({name + " vertex", false, &particles[i].program.vertex, code.vertex});
      stages.push_back({name + " pixel", true, &particles[i].program.pixel, code.pixel});
    }
  }
};

// Built once, at the first call from a test, and shared by the tests after it. Being static it
// stays at one address, which the pointers in its stages need.
const Generated& Programs() {
  static const Generated generated;
  return generated;
}

const DWORD* Words(const shaders::ShaderCode& code) {
  return reinterpret_cast<const DWORD*>(code.tokens);
}

TEST(ShaderGenerator, ProgramCountsAndOrder) {
  const Generated& g = Programs();
  // Fatal, like the next check, because the loop uses positions in the generator's list to index
  // the embedded table.
  ASSERT_EQ(g.effects.size(), size_t(lm3::kShaderProgramCount));
  ASSERT_EQ(g.particles.size(), size_t(shaders::kParticleProgramCount));
  for (size_t i = 0; i < g.particles.size(); ++i) {
    // The list holds 13 programs of category 0, then four of category 1 from position 13, then
    // category 2 from position 17. Position 15, for example, is category 1, index 15 - 13 = 2.
    const unsigned category = i < 13 ? 0 : i < 17 ? 1 : 2;
    const unsigned index = i < 13 ? i : i < 17 ? i - 13 : i - 17;
    EXPECT_EQ(g.particles[i].category, category) << i;
    EXPECT_EQ(g.particles[i].index, index) << i;
    EXPECT_EQ(shaders::kParticleProgramCode[i].category, category) << i;
    EXPECT_EQ(shaders::kParticleProgramCode[i].index, index) << i;
  }
}

TEST(ShaderGenerator, ListingsAssembleToTheD3dxAssemblersTokens) {
  for (const GeneratedStage& stage : Programs().stages) {
    // The listing is part of the trace, so a failure prints the text that was assembled.
    SCOPED_TRACE(stage.name + "\n" + stage.source->listing);
    sa::AssemblyResult own = sa::Assemble(stage.source->listing, stage.source->constants);
    ASSERT_EQ(own.error, "");
    EXPECT_EQ(WithoutComments(own.tokens.data(), own.tokens.size()),
              D3dxTokens(stage.source->listing));
  }
}

// Fails when the generator's output has changed and the embedded code was not written anew.
// Comments are not stripped here, so the constant tables have to agree byte for byte too.
TEST(ShaderGenerator, ThePluginCarriesTheGeneratorsOutput) {
  for (const GeneratedStage& stage : Programs().stages) {
    SCOPED_TRACE(stage.name);
    sa::AssemblyResult own = sa::Assemble(stage.source->listing, stage.source->constants);
    // Checked first and fatally, so that the memcmp below does not run past the shorter array. A
    // token is four bytes.
    ASSERT_EQ(stage.code.tokenCount, own.tokens.size());
    EXPECT_EQ(std::memcmp(stage.code.tokens, own.tokens.data(), own.tokens.size() * 4), 0);
  }
}

TEST(ShaderGenerator, D3dxLocatesEveryConstantWhereTheGeneratorPutIt) {
  for (const GeneratedStage& stage : Programs().stages) {
    SCOPED_TRACE(stage.name);
    ID3DXConstantTable* table = nullptr;
    ASSERT_EQ(D3DXGetShaderConstantTable(Words(stage.code), &table), D3D_OK);
    // Tied to the scope because the ASSERTs below can leave the test early, with no explicit
    // Release on the way.
    Releaser<ID3DXConstantTable> releaseTable(table);
    D3DXCONSTANTTABLE_DESC tableDesc{};
    ASSERT_EQ(table->GetDesc(&tableDesc), D3D_OK);
    // The loop below finds each declared name; together with an equal count this also shows that
    // the table holds nothing beyond the declarations.
    EXPECT_EQ(tableDesc.Constants, stage.source->constants.size());
    for (const sa::ConstantDeclaration& c : stage.source->constants) {
      SCOPED_TRACE(c.name);
      D3DXHANDLE handle = table->GetConstantByName(nullptr, c.name.c_str());
      ASSERT_NE(handle, nullptr);
      D3DXCONSTANT_DESC desc{};
      UINT count = 1;
      ASSERT_EQ(table->GetConstantDesc(handle, &desc, &count), D3D_OK);
      EXPECT_EQ(desc.RegisterIndex, c.registerIndex);
      EXPECT_EQ(desc.RegisterCount, c.registerCount);
      if (c.registerSet == sa::RegisterSet::Sampler) {
        EXPECT_EQ(desc.RegisterSet, D3DXRS_SAMPLER);
        // D3DX reports a sampler's number through a call of its own, and that number has to agree
        // with the register as well.
        EXPECT_EQ(table->GetSamplerIndex(handle), c.registerIndex);
      } else {
        EXPECT_EQ(desc.RegisterSet, D3DXRS_FLOAT4);
      }
    }
  }
}

struct DeviceFixture : ::testing::Test {
  lm3::test::TestWindow window{8, 8};
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;

  void SetUp() override {
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    ASSERT_EQ(lm3::test::CreateTestDevice(d3d, window.handle(), 8, 8, &device), D3D_OK);
  }
  // gtest runs this even when SetUp stopped at a failed ASSERT, so either pointer can still be
  // null.
  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
  }
};

using ShaderGeneratorOnDevice = DeviceFixture;

TEST_F(ShaderGeneratorOnDevice, EveryProgramCreates) {
  for (const GeneratedStage& stage : Programs().stages) {
    SCOPED_TRACE(stage.name);
    // Each stage has its own creation call. The checks are not fatal, so one refused program does
    // not hide the ones after it.
    if (stage.pixel) {
      IDirect3DPixelShader9* shader = nullptr;
      EXPECT_EQ(device->CreatePixelShader(Words(stage.code), &shader), D3D_OK);
      if (shader) shader->Release();
    } else {
      IDirect3DVertexShader9* shader = nullptr;
      EXPECT_EQ(device->CreateVertexShader(Words(stage.code), &shader), D3D_OK);
      if (shader) shader->Release();
    }
  }
}

// The names the renderer looks up. A constant under any other name would
// never receive a value.
const std::set<std::string> kEffectNames(lm3::kShaderConstantNames,
                                         lm3::kShaderConstantNames + lm3::kShaderConstantCount);
// Samplers are not looked up through the constant names, so the effect programs may use just these
// three, at fixed registers.
const std::set<std::string> kEffectSamplers = {"BaseTexture", "SubTexture", "DepthTexture"};

// No two constants of a stage share a register; a matrix the renderer sends
// with four registers while the stage reads three keeps the fourth free.
void ExpectNoOverlap(const sa::StageSource& stage) {
  std::set<unsigned> taken;
  for (const sa::ConstantDeclaration& c : stage.constants) {
    // Samplers are numbered apart from the float registers, so s0 and c0 do not collide.
    if (c.registerSet == sa::RegisterSet::Sampler) continue;
    // A single matrix is counted as four registers whatever it declares: one of three columns at
    // register 0 also claims register 3, and the next constant can start at 4 at the earliest. An
    // array is counted by its declared size.
    const unsigned sent = c.parameterClass == sa::ParameterClass::MatrixColumns && c.elements == 1
                              ? 4
                              : c.registerCount;
    for (unsigned r = c.registerIndex; r < c.registerIndex + sent; ++r)
      EXPECT_TRUE(taken.insert(r).second) << c.name << " shares register " << r;
  }
}

std::set<std::string> Names(const sa::StageSource& stage) {
  std::set<std::string> names;
  for (const sa::ConstantDeclaration& c : stage.constants) names.insert(c.name);
  return names;
}

TEST(ShaderGenerator, EffectProgramsKeepTheRegisterRules) {
  for (size_t i = 0; i < Programs().effects.size(); ++i) {
    SCOPED_TRACE("effect " + std::to_string(i));
    const sa::ProgramSource& program = Programs().effects[i].program;
    for (const sa::StageSource* stage : {&program.vertex, &program.pixel}) {
      ExpectNoOverlap(*stage);
      for (const sa::ConstantDeclaration& c : stage->constants) {
        if (c.registerSet == sa::RegisterSet::Sampler) {
          EXPECT_TRUE(kEffectSamplers.count(c.name)) << c.name;
          // The stage is told by its address, so the loop has to go over pointers and not copies.
          EXPECT_EQ(stage, &program.pixel) << c.name;
          // Any other name also lands on 2 here, but the name check above has already reported it.
          const unsigned fixed = c.name == "BaseTexture" ? 0 : c.name == "SubTexture" ? 1 : 2;
          EXPECT_EQ(c.registerIndex, fixed) << c.name;
        } else {
          EXPECT_TRUE(kEffectNames.count(c.name)) << c.name;
        }
      }
    }
    // With no name in both stages, a location word of an effect program carries one stage bit at
    // most, and one register number is enough for it.
    for (const std::string& name : Names(program.vertex))
      EXPECT_FALSE(Names(program.pixel).count(name)) << name << " is read by both stages";
  }
}

TEST(ShaderGenerator, ParticleProgramsKeepTheRegisterRules) {
  for (const sa::ParticleProgramSource& p : Programs().particles) {
    SCOPED_TRACE("particle " + std::to_string(p.category) + "/" + std::to_string(p.index));
    std::set<unsigned> vertexSamplers;
    for (const sa::StageSource* stage : {&p.program.vertex, &p.program.pixel}) {
      const bool pixel = stage == &p.program.pixel;
      ExpectNoOverlap(*stage);
      for (const sa::ConstantDeclaration& c : stage->constants) {
        const bool sampler = c.registerSet == sa::RegisterSet::Sampler;
        // Set when at least one word agrees in name, stage and in being a sampler or not.
        // SamplerAsConstant counts as a sampler here, since it differs only in how it is located.
        bool located = false;
        for (const ParticleWordExpectation& word : ParticleWords(p.category))
          located |= c.name == word.name && word.pixel == pixel &&
                     (word.kind != WordKind::Constant) == sampler;
        EXPECT_TRUE(located) << c.name << (pixel ? " in the pixel stage" : " in the vertex stage");
        if (sampler && pixel) {
          // Registers 0 to 2, the ones the effect programs fix for their samplers, stay unused by
          // the particle pixel stages.
          EXPECT_GE(c.registerIndex, 3u) << c.name;
        }
        // Collected over the whole program and compared as a set once both stages are done.
        if (sampler && !pixel) vertexSamplers.insert(c.registerIndex);
      }
    }
    // The draw programs use all four vertex samplers, the others none.
    const std::set<unsigned> expected =
        p.category == 2 ? std::set<unsigned>{0, 1, 2, 3} : std::set<unsigned>{};
    EXPECT_EQ(vertexSamplers, expected);
  }
}

}  // namespace
