/*
 * Holds, for each of the three particle program categories, an ordered list of shader constant
 * names with the stage and the kind of location expected for each. The position in a list is the
 * word's index, so a test can set entry w beside the renderer's location word w. The lists are
 * built at the first call and shared with the callers through a constant reference.
 */
#ifndef LUMORA_TESTS_D3D_PARTICLE_WORDS_H
#define LUMORA_TESTS_D3D_PARTICLE_WORDS_H

// The location words of the GPU-particle programs, word by word: the name
// each locates, in which stage and how.

#include <vector>

namespace lm3::test {

enum class WordKind {
  Constant,           // a float constant: its register
  Sampler,            // a sampler: its number as the device addresses it
  SamplerAsConstant,  // a sampler located like a float constant
};

struct ParticleWordExpectation {
  const char* name;
  // True for the pixel stage, false for the vertex stage.
  bool pixel;
  WordKind kind;
};

inline const std::vector<ParticleWordExpectation>& ParticleWords(unsigned category) {
  using K = WordKind;
  // Order and repeats both matter, because entries are matched by position. In the first list
  // $u_Time is word 0 and again word 9; in the third $u_AlphaMap is word 5 for the vertex stage
  // and word 6 for the pixel stage. Dropping a repeat would shift the words after it.
  static const std::vector<ParticleWordExpectation> words[3] = {
      {{"$u_Time", true, K::Constant},
       {"$u_NoiseUVOffset", true, K::Constant},
       {"$u_WParam", true, K::Constant},
       {"$u_InitialValue", true, K::Constant},
       {"$u_VarianceScalar", true, K::Constant},
       {"$u_NoiseScalar", true, K::Constant},
       {"$u_NoiseOffset", true, K::Constant},
       {"$u_NoiseTexture", true, K::Sampler},
       {"$u_ShapeTexture", true, K::Sampler},
       {"$u_Time", true, K::Constant},
       {"$u_NoiseUVOffset", true, K::Constant},
       {"$u_NoiseTexture", true, K::Sampler},
       {"$u_Radius", true, K::Constant},
       {"$u_Angle", true, K::Constant},
       {"$u_ModelParam", true, K::Constant},
       {"$u_IndexTexture", true, K::SamplerAsConstant},
       {"$u_MeasureTexture", true, K::SamplerAsConstant},
       {"$u_PositionTexture", true, K::SamplerAsConstant},
       {"$u_NormalTexture", true, K::SamplerAsConstant}},
      {{"$u_ElapsedTime", true, K::Constant},
       {"$u_TexCenterOffset", true, K::Constant},
       {"$u_Deceleration", true, K::Constant},
       {"$u_NoiseParam", true, K::Constant},
       {"$u_PositionMap", true, K::Sampler},
       {"$u_VelocityMap", true, K::Sampler},
       {"$u_NoiseTexture", true, K::Sampler},
       {"$u_Gravity", true, K::Constant},
       {"$u_WMatrix", true, K::Constant},
       {"$u_OrigPositionMap", true, K::Sampler},
       {"$u_OrigVelocityMap", true, K::Sampler}},
      {{"$u_WVPMatrix", false, K::Constant},
       {"$u_TexCenterOffset", false, K::Constant},
       {"$u_PositionMap", false, K::Sampler},
       {"$u_VelocityMap", false, K::Sampler},
       {"$u_ColorSizeMap", false, K::Sampler},
       {"$u_AlphaMap", false, K::Sampler},
       {"$u_AlphaMap", true, K::Sampler},
       {"$u_SizeParam", false, K::Constant},
       {"$u_ColorScale", false, K::Constant},
       {"$u_OffsetPosition", false, K::Constant},
       {"$u_ParticleTexture", true, K::Sampler},
       {"$u_PatternTexture", true, K::Sampler},
       {"$u_GoalMap", false, K::Sampler},
       {"$u_GoalParam", false, K::Constant},
       {"$u_GoalPosition", false, K::Constant}},
  };
  // The index is not checked, so category has to be 0, 1 or 2.
  return words[category];
}

}  // namespace lm3::test

#endif  // LUMORA_TESTS_D3D_PARTICLE_WORDS_H
