#ifndef LUMORA_TESTS_RENDER_VERTEX_COLOR_CASES_H
#define LUMORA_TESTS_RENDER_VERTEX_COLOR_CASES_H

// The colour cases of the kinds whose vertices carry a primitive colour
// blended with the run's parent colour as D3DCOLOR bytes (Quad corners,
// Particles): the record's blend and parent-influence fields, the fill set,
// the primitive's own colour and the parent's, and the bytes B, G, R, A
// every vertex must hold.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/enumerations.h"
#include "core/vector.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3::test {

struct VertexColorCase {
  std::string name;
  std::uint8_t modeByte;
  std::uint32_t blend;
  float colorRate;
  std::uint32_t alphaInfluence;
  float alphaRate;
  Vector4 own;
  Vector4 parent;
  std::array<std::uint8_t, 4> expected;
};

inline std::vector<VertexColorCase> VertexColorCases() {
  const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
  const Vector4 halfWhite(1.0f, 1.0f, 1.0f, 0.5f);
  return {
      {"Mode1AddPremultiplies", 1, BlendTypeConst_Add, 0, 0, 0, halfWhite, white,
       {127, 127, 127, 127}},
      {"Mode1SubPremultiplies", 1, BlendTypeConst_Sub, 0, 0, 0, halfWhite, white,
       {127, 127, 127, 127}},
      {"Mode0AddIsPlain", 0, BlendTypeConst_Add, 0, 0, 0, halfWhite, white, {255, 255, 255, 127}},
      {"Mode1SemiAddIsPlain", 1, BlendTypeConst_SemiAdd, 0, 0, 0, halfWhite, white,
       {255, 255, 255, 127}},
      {"Mode1SemitransIsPlain", 1, BlendTypeConst_Semitrans, 0, 0, 0, halfWhite, white,
       {255, 255, 255, 127}},
      {"ColorRateBlends", 1, BlendTypeConst_Non, 0.5f, 0, 0, {1, 0, 0, 1}, {0, 0, 1, 1},
       {127, 0, 127, 255}},
      {"PremultipliedThenBlended", 1, BlendTypeConst_Add, 0.5f, 0, 0, halfWhite, {0, 0, 0, 1},
       {63, 63, 63, 127}},
      {"AlphaOnRate0KeepsOwnAlpha", 1, BlendTypeConst_Non, 0, 1, 0, {1, 1, 1, 0.25f},
       {1, 1, 1, 0.5f}, {255, 255, 255, 63}},
      {"AlphaOnRate0IgnoresTheParent", 1, BlendTypeConst_Non, 0, 1, 0, {1, 1, 1, 0.25f},
       {1, 1, 1, 0}, {255, 255, 255, 63}},
      {"AlphaOnMultiplies", 1, BlendTypeConst_Non, 0, 1, 0.5f, halfWhite, {1, 1, 1, 0.5f},
       {255, 255, 255, 31}},
      {"AlphaOffBlends", 1, BlendTypeConst_Non, 0, 0, 0.5f, white, {1, 1, 1, 0},
       {255, 255, 255, 127}},
      {"UnknownAlphaInfluenceBlends", 0, BlendTypeConst_Non, 0, 7, 0.5f, white, {1, 1, 1, 0},
       {255, 255, 255, 127}},
      // Channels wrap as the byte conversion says, without clamping.
      {"ChannelsWrap", 0, BlendTypeConst_Non, 0, 0, 0, {256.0f / 255.0f, 0, 0, 1}, white,
       {0, 0, 0, 255}},
  };
}

// The case's blend and parent-influence fields in the record.
inline EmitterRecordFile& SetColorFields(EmitterRecordFile& file, const VertexColorCase& c) {
  return file.U32("BlendType", c.blend)
      .F32("ColorParentInfluenceRate", c.colorRate)
      .U32("AlphaParentInfluenceType", c.alphaInfluence)
      .F32("AlphaParentInfluenceRate", c.alphaRate);
}

}  // namespace lm3::test

#endif  // LUMORA_TESTS_RENDER_VERTEX_COLOR_CASES_H
