#ifndef LUMORA_CORE_SIMPLE_PARTICLE_RECORD_H
#define LUMORA_CORE_SIMPLE_PARTICLE_RECORD_H

// The SimpleParticle record (NodeType 4): point-like particles with one
// scalar size, one colour and one texture. It shares the emitter common part,
// the generation, shape and translate blocks and the colour, alpha and
// draw-state blocks (emitter_common_record.h); it has no rotate block, and in
// place of the scale block a scalar scale with the same four types driving
// one size. The fields of its own part are below.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"

namespace lm3::res {

// Nothing after FilterType (0x204) is read.
constexpr std::uint32_t kSimpleParticleRecordLength = 0x208;

inline ScaleTypeConst GetScaleType(const SimpleParticle* r) {
  return static_cast<ScaleTypeConst>(LoadU32(r, 0x170));
}
// Start size centre and range; the drawn size is clamped to at least 0.
inline float GetScale(const SimpleParticle* r) { return LoadF32(r, 0x174); }
inline float GetScaleRange(const SimpleParticle* r) { return LoadF32(r, 0x178); }
// CurveValue: size over life (float keys).
inline const Curve* GetScaleCurve(const SimpleParticle* r) { return MemberAt<Curve>(r, 0x17c); }
inline float GetScaleSpeed(const SimpleParticle* r) { return LoadF32(r, 0x184); }
inline float GetScaleSpeedRange(const SimpleParticle* r) { return LoadF32(r, 0x188); }
// CurveSpeed: size speed over life (float keys).
inline const Curve* GetScaleSpeedCurve(const SimpleParticle* r) {
  return MemberAt<Curve>(r, 0x18c);
}
inline float GetScaleAcceleration(const SimpleParticle* r) { return LoadF32(r, 0x194); }
inline float GetScaleAccelerationRange(const SimpleParticle* r) { return LoadF32(r, 0x198); }
inline ColorTypeConst GetColorType(const SimpleParticle* r) {
  return static_cast<ColorTypeConst>(LoadU32(r, 0x19c));
}
inline BlendTypeConst GetBlendType(const SimpleParticle* r) {
  return static_cast<BlendTypeConst>(LoadU32(r, 0x1cc));
}
inline float GetFogStrength(const SimpleParticle* r) { return LoadF32(r, 0x1f8); }
inline const char16_t* GetAuxName(const SimpleParticle* r) { return ReadStringReference(r, 0x1fc); }
// The particle texture in the texture registry.
inline const char16_t* GetTextureName(const SimpleParticle* r) {
  return ReadStringReference(r, 0x200);
}
inline TextureFilterTypeConst GetFilterType(const SimpleParticle* r) {
  return static_cast<TextureFilterTypeConst>(LoadU32(r, 0x204));
}

}  // namespace lm3::res

#endif  // LUMORA_CORE_SIMPLE_PARTICLE_RECORD_H
