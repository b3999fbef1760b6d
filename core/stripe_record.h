#ifndef LUMORA_CORE_STRIPE_RECORD_H
#define LUMORA_CORE_STRIPE_RECORD_H

// The Stripe record (NodeType 7): ribbons of points joined into strips. It
// has no DepthSorted flag, so from UserData on its fields lie 4 bytes
// earlier than in the Quad record, and from the scale block's fields on 8
// bytes earlier (no uniform flag). Its two edge colours, alpha, draw state
// and two texture layers are read through emitter_common_record.h, for
// example GetColor(stripe, edge); the fields of its own part are below.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

// Nothing after SoftThreshold (0x37c) is read.
constexpr std::uint32_t kStripeRecordLength = 0x380;

// For both colours.
inline ColorTypeConst GetColorType(const Stripe* r) {
  return static_cast<ColorTypeConst>(LoadU32(r, 0x254));
}
// Only the first colour is drawn and evaluated; the second copies it.
inline bool IsColorShared(const Stripe* r) { return LoadFlag(r, 0x258); }
// The colours' random values come from a generator seeded afresh per
// primitive instead of the emitter's running generator.
inline bool IsColorRandomReseeded(const Stripe* r) { return LoadFlag(r, 0x259); }
// The Stripe vertex fills treat Add and Sub apart.
inline BlendTypeConst GetBlendType(const Stripe* r) {
  return static_cast<BlendTypeConst>(LoadU32(r, 0x2b4));
}
inline float GetFogStrength(const Stripe* r) { return LoadF32(r, 0x2e0); }
// Basic animates texture layer 0 only.
inline TextureDrawTypeConst GetTextureDrawType(const Stripe* r) {
  return static_cast<TextureDrawTypeConst>(LoadU32(r, 0x2e4));
}
inline float GetSpecularPower(const Stripe* r) { return LoadF32(r, 0x2e8); }
inline const Vector4* GetSpecularColor(const Stripe* r) { return MemberAt<Vector4>(r, 0x2ec); }
// The primitive's local X axis times this is the strip's cross-section.
inline float GetWidthScale(const Stripe* r) { return LoadF32(r, 0x36c); }
inline StripeTypeConst GetStripeType(const Stripe* r) {
  return static_cast<StripeTypeConst>(LoadU32(r, 0x370));
}
// Read when StripeType is Facing.
inline FacingTypeConst GetFacingType(const Stripe* r) {
  return static_cast<FacingTypeConst>(LoadU32(r, 0x374));
}
inline bool IsSoftParticleEnabled(const Stripe* r) { return LoadFlag(r, 0x378); }
inline float GetSoftThreshold(const Stripe* r) { return LoadF32(r, 0x37c); }

}  // namespace lm3::res

#endif  // LUMORA_CORE_STRIPE_RECORD_H
