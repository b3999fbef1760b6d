#ifndef LUMORA_CORE_PARTICLE_RECORD_H
#define LUMORA_CORE_PARTICLE_RECORD_H

// The Particle record (NodeType 3): camera-facing particles with one colour
// each. Up to the end of the scale block it is laid out as the Quad record;
// then come one colour block, alpha, draw state and two texture layers, read
// through emitter_common_record.h. The fields of its own part are below.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

// Nothing after SoftThreshold (0x348) is read.
constexpr std::uint32_t kParticleRecordLength = 0x34c;

inline ColorTypeConst GetColorType(const Particle* r) {
  return static_cast<ColorTypeConst>(LoadU32(r, 0x25c));
}
// The vertex fills write colours differently for Add and Sub.
inline BlendTypeConst GetBlendType(const Particle* r) {
  return static_cast<BlendTypeConst>(LoadU32(r, 0x28c));
}
inline float GetFogStrength(const Particle* r) { return LoadF32(r, 0x2b8); }
inline TextureDrawTypeConst GetTextureDrawType(const Particle* r) {
  return static_cast<TextureDrawTypeConst>(LoadU32(r, 0x2bc));
}
inline float GetSpecularPower(const Particle* r) { return LoadF32(r, 0x2c0); }
inline const Vector4* GetSpecularColor(const Particle* r) { return MemberAt<Vector4>(r, 0x2c4); }
inline bool IsSoftParticleEnabled(const Particle* r) { return LoadFlag(r, 0x344); }
inline float GetSoftThreshold(const Particle* r) { return LoadF32(r, 0x348); }

}  // namespace lm3::res

#endif  // LUMORA_CORE_PARTICLE_RECORD_H
