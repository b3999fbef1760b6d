/*
 * Turns compiled shader code into the GPU-particle programs and lets callers address shader
 * constants and samplers by word number instead of register. A table per category names its words;
 * creation looks each name up in the shader's constant table and stores register and stage
 * together as one location. Creation and the setters work on the set's current program and
 * location array, so SelectShaderProgram or BindShaderProgram has to run before them. A setter
 * whose word the program lacks leaves the device alone.
 */
#include "render/d3d/particle_program_set.h"

#include <d3dx9.h>

#include "render/d3d/shader_program_objects.h"
#include "render/d3d/vertex_declarations.h"

namespace lm3 {

namespace {

// Decides which lookup LocateWord uses and how it marks a missing word.
enum class WordKind { Constant, Sampler };

// The name to look up, the stage whose constant table is searched, and the kind of lookup.
struct ParticleWord {
  const char* name;
  ShaderConstantLocation stage;
  WordKind kind;
};

constexpr ShaderConstantLocation kPixel = kShaderLocationPixel;
constexpr ShaderConstantLocation kVertex = kShaderLocationVertex;
constexpr WordKind kConstant = WordKind::Constant;
constexpr WordKind kSampler = WordKind::Sampler;

// An entry's position is its word number, so the order must match InitialStateWord; a shifted
// entry would send values to the wrong register. A repeated name, such as $u_Time at 0 and 9,
// simply yields the same location twice.
const ParticleWord kInitialStateWords[kInitialStateLocationCount] = {
    {"$u_Time", kPixel, kConstant},           {"$u_NoiseUVOffset", kPixel, kConstant},
    {"$u_WParam", kPixel, kConstant},         {"$u_InitialValue", kPixel, kConstant},
    {"$u_VarianceScalar", kPixel, kConstant}, {"$u_NoiseScalar", kPixel, kConstant},
    {"$u_NoiseOffset", kPixel, kConstant},    {"$u_NoiseTexture", kPixel, kSampler},
    {"$u_ShapeTexture", kPixel, kSampler},    {"$u_Time", kPixel, kConstant},
    {"$u_NoiseUVOffset", kPixel, kConstant},  {"$u_NoiseTexture", kPixel, kSampler},
    {"$u_Radius", kPixel, kConstant},         {"$u_Angle", kPixel, kConstant},
    {"$u_ModelParam", kPixel, kConstant},     {"$u_IndexTexture", kPixel, kConstant},
    {"$u_MeasureTexture", kPixel, kConstant}, {"$u_PositionTexture", kPixel, kConstant},
    {"$u_NormalTexture", kPixel, kConstant},
};
// In the order of StepWord, and looked up in the pixel shader throughout.
const ParticleWord kStepWords[kStepLocationCount] = {
    {"$u_ElapsedTime", kPixel, kConstant},    {"$u_TexCenterOffset", kPixel, kConstant},
    {"$u_Deceleration", kPixel, kConstant},   {"$u_NoiseParam", kPixel, kConstant},
    {"$u_PositionMap", kPixel, kSampler},     {"$u_VelocityMap", kPixel, kSampler},
    {"$u_NoiseTexture", kPixel, kSampler},    {"$u_Gravity", kPixel, kConstant},
    {"$u_WMatrix", kPixel, kConstant},        {"$u_OrigPositionMap", kPixel, kSampler},
    {"$u_OrigVelocityMap", kPixel, kSampler},
};
// In the order of DrawWord. $u_AlphaMap is listed once for each stage, because some programs
// sample it in the vertex shader and others in the pixel shader; the word for the other stage is
// then marked absent.
const ParticleWord kDrawWords[kParticleDrawLocationCount] = {
    {"$u_WVPMatrix", kVertex, kConstant},     {"$u_TexCenterOffset", kVertex, kConstant},
    {"$u_PositionMap", kVertex, kSampler},    {"$u_VelocityMap", kVertex, kSampler},
    {"$u_ColorSizeMap", kVertex, kSampler},   {"$u_AlphaMap", kVertex, kSampler},
    {"$u_AlphaMap", kPixel, kSampler},        {"$u_SizeParam", kVertex, kConstant},
    {"$u_ColorScale", kVertex, kConstant},    {"$u_OffsetPosition", kVertex, kConstant},
    {"$u_ParticleTexture", kPixel, kSampler}, {"$u_PatternTexture", kPixel, kSampler},
    {"$u_GoalMap", kVertex, kSampler},        {"$u_GoalParam", kVertex, kConstant},
    {"$u_GoalPosition", kVertex, kConstant},
};

// A category's programs, location arrays and words.
struct Category {
  ParticleProgram* programs;
  // The set's two-dimensional array seen as a flat one, with a row of wordCount locations for each
  // program.
  ShaderConstantLocation* locations;  // count x words
  std::uint32_t count;
  const ParticleWord* words;
  std::uint32_t wordCount;
};

// Views into the set, not copies. For an unknown category `out` is left untouched, so the result
// must be checked unless the category is known to be 0 to 2.
bool GetCategory(ParticleProgramSet& set, std::uint32_t category, Category& out) {
  switch (category) {
    case ParticleProgramCategory_InitialState:
      out = {set.InitialStatePrograms, &set.InitialStateLocations[0][0], kInitialStateProgramCount,
             kInitialStateWords, kInitialStateLocationCount};
      return true;
    case ParticleProgramCategory_Step:
      out = {set.StepPrograms, &set.StepLocations[0][0], kStepProgramCount, kStepWords,
             kStepLocationCount};
      return true;
    case ParticleProgramCategory_Draw:
      out = {set.DrawPrograms, &set.DrawLocations[0][0], kParticleDrawProgramCount, kDrawWords,
             kParticleDrawLocationCount};
      return true;
    default:
      return false;
  }
}

// The words of the current location array, found by the array it lies in.
std::uint32_t CurrentWordCount(ParticleProgramSet& set) {
  // The set records no category with its selection, so it is worked out from the address. A
  // pointer in none of the arrays gives 0, which makes GetCurrentParticleWord reject any word.
  for (std::uint32_t category = 0; category < 3; ++category) {
    Category c;
    GetCategory(set, category, c);
    if (set.CurrentLocations >= c.locations &&
        set.CurrentLocations < c.locations + c.count * c.wordCount)
      return c.wordCount;
  }
  return 0;
}

ShaderConstantLocation LocateWord(ID3DXConstantTable* table, const ParticleWord& word) {
  // A shader without a constant table is treated like one that lacks the name.
  D3DXHANDLE handle = table ? table->GetConstantByName(nullptr, word.name) : nullptr;
  // A missing constant still carries its stage bits, so a reader has to mask them off before
  // comparing with kAbsentShaderConstant.
  if (word.kind == WordKind::Constant)
    return (handle ? ConstantRegister(table, handle) : kAbsentShaderConstant) | word.stage;
  const UINT sampler = handle ? table->GetSamplerIndex(handle) : UINT(-1);
  // Tested before the stage bits are merged in, which would hide the value; the absent marker is
  // returned without them.
  if (sampler == UINT(-1)) return kAbsentParticleSampler;
  // The device numbers vertex texture samplers from D3DVERTEXTEXTURESAMPLER0.
  return word.stage == kShaderLocationPixel
             ? sampler | kShaderLocationPixel
             : (kVertexTextureSampler0 + sampler) | kShaderLocationVertex;
}

// Reads the holder anew at each call, so the setters follow a device that is exchanged in it.
IDirect3DDevice9* Device(void* const* deviceHolder) {
  return static_cast<IDirect3DDevice9*>(*deviceHolder);
}

}  // namespace

// The check shared by the setters; on false, `location` has not been written.
bool GetCurrentParticleWord(ParticleProgramSet& set, std::uint32_t word,
                            ShaderConstantLocation& location) {
  if (!set.CurrentLocations || word >= CurrentWordCount(set)) return false;
  location = set.CurrentLocations[word];
  return true;
}

bool CreateParticleShaderProgram(ParticleProgramSet& set, IDirect3DDevice9* device,
                                 const DWORD* vertexShaderCode, const DWORD* pixelShaderCode,
                                 std::uint32_t category, const LogSink& log, const char* what) {
  Category c;
  // The category chooses the words, while the destination comes from the current pointers. Both
  // must name the same category, or the row is filled with another category's locations and may be
  // overrun.
  if (!set.CurrentProgram || !set.CurrentLocations || !GetCategory(set, category, c)) return false;
  ParticleProgram& program = *set.CurrentProgram;
  ShaderObjects objects{program.Declaration, program.VertexShader, program.PixelShader};
  // On failure the location words keep their earlier values.
  if (!CreateShaders(objects, device, vertexShaderCode, pixelShaderCode, log, what)) return false;
  ConstantTables tables(vertexShaderCode, pixelShaderCode);
  for (std::uint32_t word = 0; word < c.wordCount; ++word) {
    const ParticleWord& w = c.words[word];
    set.CurrentLocations[word] =
        LocateWord(w.stage == kShaderLocationPixel ? tables.pixel : tables.vertex, w);
  }
  // The locations are plain numbers by now and no longer need the tables.
  tables.Release();
  return CreateDeclaration(objects, device,
                           VertexDeclarationElements(shaders::VertexLayout::ParticleIndexVertex),
                           log, what);
}

void SelectShaderProgram(ParticleProgramSet& set, std::uint32_t index, std::uint32_t category) {
  Category c;
  if (!GetCategory(set, category, c) || index >= c.count) return;
  set.CurrentProgram = &c.programs[index];
  // Rows follow each other: with 11 words to a row, program 2 starts at 22 and its word 4 lies at
  // 26.
  set.CurrentLocations = c.locations + index * c.wordCount;
}

void BindShaderProgram(RenderContext& context, std::uint32_t index, std::uint32_t category) {
  ParticleProgramSet& set = context.GetParticleProgramSet();
  SelectShaderProgram(set, index, category);
  // A refused index or category leaves an earlier selection standing, and that program is the one
  // bound.
  if (!set.CurrentProgram) return;
  ShaderConstantBlock& block = context.GetConstantBlock();
  block.Device->SetVertexDeclaration(set.CurrentProgram->Declaration);
  block.Device->SetVertexShader(set.CurrentProgram->VertexShader);
  block.Device->SetPixelShader(set.CurrentProgram->PixelShader);
  block.BoundProgramKind = ShaderProgramKind_Particle;
}

void SetParticleProgramVector(ParticleProgramSet& set, void* const* deviceHolder,
                              const float* value, std::uint32_t word) {
  ShaderConstantLocation location;
  if (!GetCurrentParticleWord(set, word, location)) return;
  // Strips the stage bits, which are needed again below to choose between the pixel and the vertex
  // call.
  const UINT reg = location & kShaderLocationRegisterMask;
  if (reg == kAbsentShaderConstant) return;
  if (location & kShaderLocationPixel)
    Device(deviceHolder)->SetPixelShaderConstantF(reg, value, 1);
  else if (location & kShaderLocationVertex)
    Device(deviceHolder)->SetVertexShaderConstantF(reg, value, 1);
}

void SetParticleSamplerAddress(ParticleProgramSet& set, void* const* deviceHolder,
                               std::uint32_t word, D3DTEXTUREADDRESS addressMode) {
  ShaderConstantLocation location;
  // Compared whole, since LocateWord stores the sampler marker without stage bits, unlike that of
  // a constant.
  if (!GetCurrentParticleWord(set, word, location) || location == kAbsentParticleSampler) return;
  // For a vertex sampler this number already includes the offset added by LocateWord, so it suits
  // SetSamplerState as it is.
  const DWORD sampler = location & kShaderLocationRegisterMask;
  Device(deviceHolder)->SetSamplerState(sampler, D3DSAMP_ADDRESSU, addressMode);
  Device(deviceHolder)->SetSamplerState(sampler, D3DSAMP_ADDRESSV, addressMode);
}

void SetParticleSamplerFilter(ParticleProgramSet& set, void* const* deviceHolder,
                              std::uint32_t word, D3DTEXTUREFILTERTYPE filter) {
  ShaderConstantLocation location;
  if (!GetCurrentParticleWord(set, word, location) || location == kAbsentParticleSampler) return;
  const DWORD sampler = location & kShaderLocationRegisterMask;
  Device(deviceHolder)->SetSamplerState(sampler, D3DSAMP_MAGFILTER, filter);
  Device(deviceHolder)->SetSamplerState(sampler, D3DSAMP_MINFILTER, filter);
  // Without a mip filter only the top level is read; the maps from CreateParticleMap have just
  // that one.
  Device(deviceHolder)->SetSamplerState(sampler, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
}

void ReleaseParticleProgramSet(ParticleProgramSet& set) {
  if (set.NoiseVolume) set.NoiseVolume->Release();
  set.NoiseVolume = nullptr;
  if (set.DefaultParticleTexture) set.DefaultParticleTexture->Release();
  set.DefaultParticleTexture = nullptr;
  // The test comes before the decrement, so the body sees 2, 1 and 0 and the unsigned counter
  // never indexes past the end.
  for (std::uint32_t category = 3; category-- > 0;) {
    Category c;
    GetCategory(set, category, c);
    for (std::uint32_t i = 0; i < c.count; ++i) {
      ParticleProgram& program = c.programs[i];
      // Just the device objects are released here; the location words and the current selection
      // are not touched.
      ReleaseShaderObjects({program.Declaration, program.VertexShader, program.PixelShader});
    }
  }
}

}  // namespace lm3
