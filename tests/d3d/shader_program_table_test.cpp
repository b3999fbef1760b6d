// The renderer's programs and lookup textures on the Wine device: the slot
// table, the located constants and samplers, the particle program selection
// and setters, refused creation, the two lookup textures and the release.
#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/shaders/program_code.h"
#include "tests/d3d/particle_words.h"
#include "tests/d3d/renderer_programs_fixture.h"
#include "tools/shader_asm/effect_programs.h"
#include "tools/shader_asm/particle_programs.h"

namespace lm3 {
namespace {

namespace sa = shader_asm;
using test::Device9Call;
using test::ParticleWords;
using test::Releaser;
using test::WordKind;

// Kept for the whole run, because Declared hands out pointers into these sources.
const std::vector<sa::EffectProgramSource>& EffectSources() {
  static const std::vector<sa::EffectProgramSource> sources = sa::EffectProgramSources();
  return sources;
}
const std::vector<sa::ParticleProgramSource>& ParticleSources() {
  static const std::vector<sa::ParticleProgramSource> sources = sa::ParticleProgramSources();
  return sources;
}

// Returns a pointer into the stage, or null when the stage does not declare the name.
const sa::ConstantDeclaration* Declared(const sa::StageSource& stage, const std::string& name) {
  for (const sa::ConstantDeclaration& c : stage.constants)
    if (c.name == name) return &c;
  return nullptr;
}

// The word the generator's allocation calls for.
ShaderConstantLocation ExpectedEffectLocation(const sa::ProgramSource& program, const char* name) {
  // A location word holds the register in its low 30 bits, with bit 30 set for the vertex stage
  // and bit 31 for the pixel stage. A pixel constant at register 5 thus becomes 0x80000005.
  const sa::ConstantDeclaration* vertex = Declared(program.vertex, name);
  const sa::ConstantDeclaration* pixel = Declared(program.pixel, name);
  // A name found in both stages gets both bits, but there is room for one register only, and the
  // vertex stage's is the one kept.
  if (vertex) return vertex->registerIndex | (pixel ? 0xC0000000u : 0x40000000u);
  if (pixel) return pixel->registerIndex | 0x80000000u;
  // The low 30 bits all set and no stage bit: the program does not have the constant.
  return 0x3FFFFFFFu;
}

ShaderConstantLocation ExpectedParticleLocation(const sa::ProgramSource& program,
                                                const test::ParticleWordExpectation& word) {
  const sa::ConstantDeclaration* c =
      Declared(word.pixel ? program.pixel : program.vertex, word.name);
  const std::uint32_t stage = word.pixel ? 0x80000000u : 0x40000000u;
  // The stage bit stays even when the constant is absent, which gives 0x7FFFFFFF for the vertex
  // stage and 0xBFFFFFFF for the pixel stage. A sampler located like a constant follows the same
  // rule.
  if (word.kind != WordKind::Sampler) return (c ? c->registerIndex : 0x3FFFFFFFu) | stage;
  // An absent sampler is all ones whatever its stage, unlike an absent constant.
  if (!c) return 0xFFFFFFFFu;
  // Direct3D 9 numbers the vertex samplers from D3DVERTEXTEXTURESAMPLER0, which is 257. Vertex
  // sampler 0 is therefore 257 | 0x40000000 = 0x40000101, while pixel samplers keep their register
  // number.
  return word.pixel ? c->registerIndex | stage : (257u + c->registerIndex) | stage;
}

// A slot has a program exactly when: view-space depth fade comes with depth
// fade, specular with lighting, something gives a colour (vertex colour,
// lighting or a texture), and the groups that combine layers have a texture.
bool SlotHasProgram(std::uint32_t group, std::uint32_t f) {
  // Bit 32 needs bit 8, bit 2 needs bit 4, and one of bits 1, 4 and 16 must be set; groups above 0
  // need bit 16 in any case. Features 1 pass in group 0 but not in group 1, and features 40 (32 +
  // 8) fail because nothing gives a colour.
  return (!(f & 32) || (f & 8)) && (!(f & 2) || (f & 4)) && (f & (1 | 4 | 16)) &&
         (group == 0 || (f & 16));
}

using ProgramTableTest = test::RendererProgramsFixture;

TEST_F(ProgramTableTest, SlotsHoldTheProgramOfTheirGroupAndFeatureWord) {
  Create();
  // An empty log means that no creation was refused, so a null slot below comes from the rule and
  // not from a failure.
  EXPECT_EQ(log.lines, std::vector<std::string>{});
  // Marks the programs already met, so that two slots pointing at the same program are noticed.
  std::vector<bool> served(kShaderProgramCount, false);
  int filled = 0;
  for (std::uint32_t group = 0; group < 6; ++group) {
    for (std::uint32_t f = 0; f < 128; ++f) {
      SCOPED_TRACE(testing::Message() << "group " << group << ", features " << f);
      // Each group takes 128 slots, one for each value of the seven feature bits.
      ShaderProgram* slot = table->Slots[group * 128 + f];
      ASSERT_EQ(slot != nullptr, SlotHasProgram(group, f));
      EXPECT_EQ(FindSlotProgram(*table, group, f), slot);
      if (!slot) continue;
      ++filled;
      const std::ptrdiff_t index = slot - table->Programs;
      // Has to hold before the index is used on the marks and on the embedded table.
      ASSERT_TRUE(index >= 0 && index < 246);
      EXPECT_FALSE(served[index]) << "program " << index << " serves two slots";
      served[index] = true;
      EXPECT_EQ(shaders::kEffectProgramCode[index].group, group);
      EXPECT_EQ(shaders::kEffectProgramCode[index].features, f);
    }
  }
  // Group 0 allows 11 combinations of bits 1, 2, 4 and 16, each with 3 of bits 8 and 32 and 2 of
  // bit 64, which makes 66. The other five groups allow 6 * 3 * 2 = 36 each, and 66 + 180 = 246.
  EXPECT_EQ(filled, 246);
  EXPECT_EQ(table->Slots[1], &table->Programs[0]);
  // Programs are not numbered in slot order: in group 5, features 23 belong to program 117 but the
  // larger 31 to program 111 and 87 to program 83. These fixed pairs notice a reordering that
  // moves the code and the table together.
  EXPECT_EQ(table->Slots[5 * 128 + 23], &table->Programs[117]);
  EXPECT_EQ(table->Slots[5 * 128 + 31], &table->Programs[111]);
  EXPECT_EQ(table->Slots[5 * 128 + 87], &table->Programs[83]);
  for (const ShaderProgram& program : table->Programs) {
    EXPECT_NE(program.Declaration, nullptr);
    EXPECT_NE(program.VertexShader, nullptr);
    EXPECT_NE(program.PixelShader, nullptr);
  }
  // A texture drawing type above 5 (the value comes from the effect file) or
  // a feature word beyond seven bits finds no program rather than a slot of
  // another group.
  EXPECT_EQ(FindSlotProgram(*table, 6, 1), nullptr);
  EXPECT_EQ(FindSlotProgram(*table, 0xFFFFFFFFu, 1), nullptr);
  // As a plain index, 129 would fall on group 1, features 1.
  EXPECT_EQ(FindSlotProgram(*table, 0, 128 + 1), nullptr);
}

// Compares every program with every name, so absent constants are checked as closely as present
// ones. Where a word is shifted right by 30, the stage bits alone remain: 1 is the vertex stage, 2
// the pixel stage and 3 both.
TEST_F(ProgramTableTest, EffectConstantsLocateWhereTheGeneratorPutThem) {
  Create();
  for (std::uint32_t i = 0; i < kShaderProgramCount; ++i) {
    SCOPED_TRACE("effect program " + std::to_string(i));
    for (std::uint32_t name = 0; name < kShaderConstantCount; ++name) {
      EXPECT_EQ(table->Programs[i].Locations[name],
                ExpectedEffectLocation(EffectSources()[i].program, kShaderConstantNames[name]))
          << kShaderConstantNames[name];
    }
    // Names no effect program declares.
    for (ShaderConstantName name :
         {ShaderConstant_BindShapeMatrix, ShaderConstant_ModelMatrix, ShaderConstant_WorldMatrix,
          ShaderConstant_ProjMatrix, ShaderConstant_ViewMatrix, ShaderConstant_CameraDir,
          ShaderConstant_ModelVertexCount})
      EXPECT_EQ(table->Programs[i].Locations[name], 0x3FFFFFFFu) << kShaderConstantNames[name];
  }
  // Program 1 (group 0, vertex colour and fog) reads FogColor in the pixel
  // stage; program 0 reads WorldViewProjMatrix in the vertex stage.
  EXPECT_EQ(table->Programs[1].Locations[ShaderConstant_FogColor] & 0xC0000000u, 0x80000000u);
  EXPECT_EQ(table->Programs[0].Locations[ShaderConstant_WorldViewProjMatrix],
            0x40000000u |
                Declared(EffectSources()[0].program.vertex, "WorldViewProjMatrix")->registerIndex);
  // The skinned programs' palette.
  EXPECT_EQ(table->Programs[kSkinnedModelProgram].Locations[ShaderConstant_JointMatrices] >> 30,
            1u);
}

TEST_F(ProgramTableTest, ParticleWordsLocateWhereTheGeneratorPutThem) {
  Create();
  for (const sa::ParticleProgramSource& source : ParticleSources()) {
    SCOPED_TRACE(testing::Message()
                 << "particle program " << int(source.category) << "/" << int(source.index));
    // The checks below read through the set's current pointers, so the program has to be selected
    // first.
    SelectShaderProgram(*set, source.index, source.category);
    const std::vector<test::ParticleWordExpectation>& words = ParticleWords(source.category);
    for (std::size_t w = 0; w < words.size(); ++w)
      EXPECT_EQ(set->CurrentLocations[w], ExpectedParticleLocation(source.program, words[w]))
          << "word " << w << " " << words[w].name;
    EXPECT_NE(set->CurrentProgram->Declaration, nullptr);
    EXPECT_NE(set->CurrentProgram->VertexShader, nullptr);
    EXPECT_NE(set->CurrentProgram->PixelShader, nullptr);
  }
  // The first vertex sampler of a draw program, as the device numbers it;
  // the names no program declares keep their stage bit over the absent
  // register.
  SelectShaderProgram(*set, 0, ParticleProgramCategory_Draw);
  // Stage bit 0x40000000 plus 0x101, which is 257, the device's number for vertex sampler 0.
  EXPECT_EQ(set->CurrentLocations[DrawWord_PositionMap], 0x40000101u);
  EXPECT_EQ(set->CurrentLocations[DrawWord_TexCenterOffset], 0x7FFFFFFFu);
  // An absent sampler, so all ones; the absent vertex constant one line above differs from it in
  // bit 31.
  EXPECT_EQ(set->CurrentLocations[DrawWord_GoalMap], 0xFFFFFFFFu);
  SelectShaderProgram(*set, 0, ParticleProgramCategory_Step);
  EXPECT_EQ(set->CurrentLocations[StepWord_TexCenterOffset], 0xBFFFFFFFu);
  SelectShaderProgram(*set, 2, ParticleProgramCategory_InitialState);
  // The absent texture is located like a constant, so it keeps the pixel bit over the absent
  // register instead of becoming all ones.
  EXPECT_EQ(set->CurrentLocations[InitialStateWord_MeasureTexture], 0xBFFFFFFFu);
  EXPECT_NE(set->CurrentLocations[InitialStateWord_IndexTexture], 0xBFFFFFFFu);
}

TEST_F(ProgramTableTest, SelectionPointsAtTheProgramAndItsWords) {
  Create();
  // Creation leaves the set at the last program made.
  EXPECT_EQ(set->CurrentProgram, &set->DrawPrograms[3]);
  // The program and its words are two separate pointers that have to move together, which is why
  // each selection here checks both.
  EXPECT_EQ(set->CurrentLocations, set->DrawLocations[3]);
  SelectShaderProgram(*set, 2, ParticleProgramCategory_Step);
  EXPECT_EQ(set->CurrentProgram, &set->StepPrograms[2]);
  EXPECT_EQ(set->CurrentLocations, set->StepLocations[2]);
  SelectShaderProgram(*set, 12, ParticleProgramCategory_InitialState);
  EXPECT_EQ(set->CurrentProgram, &set->InitialStatePrograms[12]);
  EXPECT_EQ(set->CurrentLocations, set->InitialStateLocations[12]);
  // No such category, or no such program in it: nothing changes.
  SelectShaderProgram(*set, 0, 3);
  // The draw category holds programs 0 to 3, so 4 is the first index past its end.
  SelectShaderProgram(*set, 4, ParticleProgramCategory_Draw);
  EXPECT_EQ(set->CurrentProgram, &set->InitialStatePrograms[12]);
  EXPECT_EQ(set->CurrentLocations, set->InitialStateLocations[12]);
}

TEST_F(ProgramTableTest, ParticleSettersSendThroughTheLocatedWord) {
  Create();
  const float value[4] = {1.5f, 2.5f, 3.5f, 4.5f};
  const std::vector<float> sent(value, value + 4);
  SelectShaderProgram(*set, 0, ParticleProgramCategory_Draw);
  // The mask removes the two stage bits and leaves the register that the device call should
  // receive.
  const UINT sizeRegister = set->CurrentLocations[DrawWord_SizeParam] & 0x3FFFFFFFu;
  // Creating the programs made device calls too; clearing them leaves only what the setters send.
  seam.ClearCalls();
  SetParticleProgramVector(*set, Holder(), value, DrawWord_SizeParam);
  SetParticleProgramVector(*set, Holder(), value, DrawWord_TexCenterOffset);  // not declared
  SetParticleProgramVector(*set, Holder(), value, 15);                        // no such word
  // One address call sets the U and V states, and one filter call sets magnification and
  // minification while turning the mip filter off. The expected list below gives these five states
  // in the order they are sent.
  SetParticleSamplerAddress(*set, Holder(), DrawWord_PositionMap, D3DTADDRESS_WRAP);
  SetParticleSamplerFilter(*set, Holder(), DrawWord_PositionMap, D3DTEXF_POINT);
  SetParticleSamplerFilter(*set, Holder(), DrawWord_GoalMap, D3DTEXF_POINT);  // not declared
  // Of the three vectors only the first arrives. The second names a constant the program lacks,
  // and 15 lies just past the draw words, which run from 0 to 14.
  EXPECT_EQ(seam.Log().VertexShaderConstants(),
            (std::vector<test::ShaderConstantArgs>{{sizeRegister, sent}}));
  EXPECT_EQ(seam.Log().PixelShaderConstants(), std::vector<test::ShaderConstantArgs>{});
  // The device must be addressed with the vertex sampler's own number, 257, and not with register
  // 0, which is a pixel sampler.
  const DWORD sampler = D3DVERTEXTEXTURESAMPLER0;
  EXPECT_EQ(seam.Log().SamplerStates(),
            (std::vector<test::SamplerStateArgs>{{sampler, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP},
                                                 {sampler, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP},
                                                 {sampler, D3DSAMP_MAGFILTER, D3DTEXF_POINT},
                                                 {sampler, D3DSAMP_MINFILTER, D3DTEXF_POINT},
                                                 {sampler, D3DSAMP_MIPFILTER, D3DTEXF_NONE}}));

  // A pixel-stage word goes to the pixel shader.
  SelectShaderProgram(*set, 0, ParticleProgramCategory_Step);
  const UINT timeRegister = set->CurrentLocations[StepWord_ElapsedTime] & 0x3FFFFFFFu;
  seam.ClearCalls();
  SetParticleProgramVector(*set, Holder(), value, StepWord_ElapsedTime);
  EXPECT_EQ(seam.Log().PixelShaderConstants(),
            (std::vector<test::ShaderConstantArgs>{{timeRegister, sent}}));

  // Without a selected program nothing is sent.
  ParticleProgramSet empty;
  seam.ClearCalls();
  SetParticleProgramVector(empty, Holder(), value, 0);
  SetParticleSamplerFilter(empty, Holder(), 2, D3DTEXF_POINT);
  // Checks the count over all device calls, not just constants and sampler states, so a setter
  // without a program may not touch the device in any way.
  EXPECT_EQ(seam.DeviceCallCount(), 0);
}

TEST_F(ProgramTableTest, ARefusedProgramIsLoggedAndHasNoSlot) {
  // The second pixel shader made is program 1's (group 0, features 65).
  seam.state().createPixelShaderResults = {D3D_OK, D3DERR_INVALIDCALL};
  Create();
  // 0x8876086C is D3DERR_INVALIDCALL, the result scripted above. The comparison covers the whole
  // log, so no other program may report a failure.
  EXPECT_EQ(log.lines,
            std::vector<std::string>{"effect program 1: CreatePixelShader failed (0x8876086C); "
                                     "the program is not used"});
  // Features 65 are 64 + 1, and in group 0 the slot number equals the feature word.
  EXPECT_EQ(table->Slots[65], nullptr);
  EXPECT_EQ(FindSlotProgram(*table, 0, 65), nullptr);
  // Only the pixel shader was refused, yet the vertex shader and the declaration must be gone too:
  // a program is kept whole or not at all.
  EXPECT_EQ(table->Programs[1].VertexShader, nullptr);
  EXPECT_EQ(table->Programs[1].PixelShader, nullptr);
  EXPECT_EQ(table->Programs[1].Declaration, nullptr);
  EXPECT_EQ(table->Slots[1], &table->Programs[0]);
  // Creation goes on after the refusal, and the later programs keep their numbers; 81 is 64 + 16 +
  // 1.
  EXPECT_EQ(table->Slots[81], &table->Programs[4]);
}

// Copies the 32 * 32 * 32 texels of the top level into one packed block, so that two volumes can
// be compared directly.
std::vector<std::uint8_t> NoiseTexels(IDirect3DVolumeTexture9* volume) {
  std::vector<std::uint8_t> texels;
  D3DLOCKED_BOX box{};
  EXPECT_EQ(volume->LockBox(0, &box, nullptr, D3DLOCK_READONLY), D3D_OK);
  const auto* bits = static_cast<const std::uint8_t*>(box.pBits);
  // Rows and slices may be padded in locked memory, so each step uses the pitches the lock
  // returned and not 32 and 1024. The bytes between rows are left out, as they could differ
  // between equal volumes.
  for (int z = 0; z < 32; ++z)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        texels.push_back(bits[z * box.SlicePitch + y * box.RowPitch + x]);
  volume->UnlockBox(0);
  return texels;
}

TEST_F(ProgramTableTest, LookupTexturesAreBuiltOnTheDevice) {
  Create();
  ASSERT_NE(set->DefaultParticleTexture, nullptr);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(set->DefaultParticleTexture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(desc.Width, 32u);
  EXPECT_EQ(desc.Height, 32u);
  D3DLOCKED_RECT rect{};
  ASSERT_EQ(set->DefaultParticleTexture->LockRect(0, &rect, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Reads one texel as a 32-bit word. It works only between the LockRect above and the UnlockRect
  // below, since it uses the locked pointer.
  auto texel = [&](int x, int y) {
    std::uint32_t word;
    std::memcpy(&word, static_cast<const std::uint8_t*>(rect.pBits) + y * rect.Pitch + 4 * x, 4);
    return word;
  };
  // The sprite is opaque white at its centre, at 0x7F in the four channels twelve texels above it,
  // and zero at the edge and in the corner. Alpha falls off together with the colour.
  EXPECT_EQ(texel(16, 16), 0xFFFFFFFFu);
  EXPECT_EQ(texel(16, 4), 0x7F7F7F7Fu);
  EXPECT_EQ(texel(16, 0), 0u);
  EXPECT_EQ(texel(0, 0), 0u);
  set->DefaultParticleTexture->UnlockRect(0);

  ASSERT_NE(set->NoiseVolume, nullptr);
  D3DVOLUME_DESC volumeDesc{};
  ASSERT_EQ(set->NoiseVolume->GetLevelDesc(0, &volumeDesc), D3D_OK);
  EXPECT_EQ(volumeDesc.Format, D3DFMT_L8);
  EXPECT_EQ(volumeDesc.Depth, 32u);
  const std::vector<std::uint8_t> first = NoiseTexels(set->NoiseVolume);

  // Creating again with the same seed gives the same noise, and replaces
  // the first objects instead of leaking them.
  IDirect3DVolumeTexture9* firstVolume = set->NoiseVolume;
  // The extra reference keeps the first volume alive through the second Create, so it can still be
  // asked for its count afterwards.
  firstVolume->AddRef();
  Create();
  // Zero means that the test held the last reference, so Create gave up the one in the set.
  EXPECT_EQ(firstVolume->Release(), 0u);
  EXPECT_EQ(NoiseTexels(set->NoiseVolume), first);
  Create(test::RendererProgramsFixture::kSeed + 1);
  // Without this a noise that ignores the seed would pass the check above.
  EXPECT_NE(NoiseTexels(set->NoiseVolume), first);
}

TEST_F(ProgramTableTest, ReleaseFreesEveryObject) {
  Create();
  // One object of each sort is taken as a sample, and the test adds a reference to each so that it
  // outlives the release calls.
  IDirect3DPixelShader9* shader = table->Programs[kTexturedSkinnedModelProgram].PixelShader;
  IDirect3DVertexDeclaration9* declaration = set->StepPrograms[1].Declaration;
  IDirect3DTexture9* sprite = set->DefaultParticleTexture;
  shader->AddRef();
  declaration->AddRef();
  sprite->AddRef();
  // TearDown releases both again after this test, so the functions have to accept an object they
  // have already emptied. The null checks at the end cover the state that second call meets.
  ReleaseShaderProgramTable(*table);
  ReleaseParticleProgramSet(*set);
  // A count of zero after the test's own reference is dropped shows that the table and the set
  // hold none.
  EXPECT_EQ(shader->Release(), 0u);
  EXPECT_EQ(declaration->Release(), 0u);
  EXPECT_EQ(sprite->Release(), 0u);
  for (const ShaderProgram* slot : table->Slots) EXPECT_EQ(slot, nullptr);
  for (const ShaderProgram& program : table->Programs) {
    EXPECT_EQ(program.VertexShader, nullptr);
    EXPECT_EQ(program.PixelShader, nullptr);
    EXPECT_EQ(program.Declaration, nullptr);
  }
  EXPECT_EQ(set->NoiseVolume, nullptr);
  EXPECT_EQ(set->DefaultParticleTexture, nullptr);
  EXPECT_EQ(set->DrawPrograms[0].VertexShader, nullptr);
}

// Every input a vertex program reads is in its declaration, and each
// declaration has the stride the vertex fills write.
TEST_F(ProgramTableTest, DeclarationsHoldWhatTheProgramsRead) {
  Create();
  // Sizes in bytes, indexed by the value of VertexLayout, so the order has to follow that enum. If
  // the count grows without a new entry here, the missing stride is 0 and the check fails.
  const UINT strides[shaders::kVertexLayoutCount] = {16, 20, 24, 24, 28, 32, 36, 28,
                                                     40, 44, 32, 60, 20, 52, 8};
  // An ASSERT inside returns from the lambda only, so one bad program does not end the loops
  // below.
  auto check = [&](IDirect3DVertexDeclaration9* declaration, const std::uint32_t* code,
                   shaders::VertexLayout layout) {
    // MAXD3DDECLLENGTH does not count the closing end marker, which GetDeclaration also writes,
    // hence the extra element.
    D3DVERTEXELEMENT9 elements[MAXD3DDECLLENGTH + 1];
    UINT count = 0;
    ASSERT_EQ(declaration->GetDeclaration(elements, &count), D3D_OK);
    // Measures stream 0 from the elements' offsets and types, so a changed type or a gap shows up
    // even when the semantics still match.
    EXPECT_EQ(D3DXGetDeclVertexSize(elements, 0), strides[static_cast<int>(layout)]);
    D3DXSEMANTIC semantics[MAXD3DDECLLENGTH];
    UINT inputs = 0;
    ASSERT_EQ(D3DXGetShaderInputSemantics(reinterpret_cast<const DWORD*>(code), semantics, &inputs),
              D3D_OK);
    for (UINT i = 0; i < inputs; ++i) {
      bool found = false;
      // Stops one short of the count, because the last element is the end marker.
      for (UINT e = 0; e + 1 < count; ++e)
        found |= elements[e].Usage == semantics[i].Usage &&
                 elements[e].UsageIndex == semantics[i].UsageIndex;
      // The check runs in one direction: each input needs an element, while a declaration may hold
      // elements the program does not read.
      EXPECT_TRUE(found) << "usage " << semantics[i].Usage << " index " << semantics[i].UsageIndex;
    }
  };
  for (std::uint32_t i = 0; i < kShaderProgramCount; ++i) {
    SCOPED_TRACE("effect program " + std::to_string(i));
    const shaders::EffectProgramCode& code = shaders::kEffectProgramCode[i];
    check(table->Programs[i].Declaration, code.vertex.tokens, code.layout);
  }
  for (std::uint32_t i = 0; i < shaders::kParticleProgramCount; ++i) {
    SCOPED_TRACE("particle program " + std::to_string(i));
    const shaders::ParticleProgramCode& code = shaders::kParticleProgramCode[i];
    // Particle programs are reached by category and index rather than by a flat number, so each is
    // selected before its declaration is read.
    SelectShaderProgram(*set, code.index, code.category);
    check(set->CurrentProgram->Declaration, code.vertex.tokens,
          shaders::VertexLayout::ParticleIndexVertex);
  }
}

}  // namespace
}  // namespace lm3
