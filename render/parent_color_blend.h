#ifndef LUMORA_RENDER_PARENT_COLOR_BLEND_H
#define LUMORA_RENDER_PARENT_COLOR_BLEND_H

// A primitive's own colour blended with the colour of its run's parent
// instance by its emitter's parent-influence rates. With f the colour rate,
// r the alpha rate, own the primitive's colour and par the parent's:
//   plain          C = (1 - f) x own.C + f x par.C
//   premultiplied  C = (1 - f) x (own.C x own.A) + f x par.C
//   alpha, influence On   own.A x par.A x r, or own.A when r is 0
//   alpha, otherwise      (1 - r) x own.A + r x par.A
// Mode1 fills of the additive blends (Add, Sub) take the premultiplied
// colour, so that a fading primitive adds less light; everything else the
// plain one. The values stay floats: the vertex fills turn them into bytes,
// the Model fill hands them to the model draw as they are (no scaling, no
// clamping).

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/simd_lanes.h"
#include "core/vector.h"
#include "render/fill_context.h"

namespace lm3 {

// What the colours of one run are blended with, read once per run.
struct ParentColorBlend {
  float ColorRate;
  float AlphaRate;
  // AlphaParentInfluenceType On: the parent's alpha multiplies.
  bool AlphaMultiplied;
  const Vector4* Parent;
};

template <typename Record>
ParentColorBlend GetParentColorBlend(const Record* resource, const Vector4* parentColor) {
  return ParentColorBlend{
      res::GetColorParentInfluenceRate(resource), res::GetAlphaParentInfluenceRate(resource),
      res::GetAlphaParentInfluenceType(resource) == AlphaParentNodeInfluenceTypeConst_On,
      parentColor};
}

// The record's own GetBlendType (each kind keeps BlendType elsewhere) is
// found beside the record type.
template <typename Record>
bool UsesPremultipliedColor(FillSet set, const Record* resource) {
  const BlendTypeConst blend = GetBlendType(resource);
  return set == FillSet::Mode1 && (blend == BlendTypeConst_Add || blend == BlendTypeConst_Sub);
}

// r, g, b of the colour with the alpha a.
inline FloatQuad WithAlpha(const FloatQuad& color, float a) {
  // (a, r, g, b), then rotated back to (r, g, b, a).
  const __m128 alphaFirst =
      _mm_move_ss(_mm_shuffle_ps(color.lanes, color.lanes, _MM_SHUFFLE(2, 1, 0, 3)), _mm_set_ss(a));
  return FloatQuad(_mm_shuffle_ps(alphaFirst, alphaFirst, _MM_SHUFFLE(0, 3, 2, 1)));
}

// The blended R, G, B, A. The colour channels are blended lane by lane, as
// the scalar products and sums would be; the alpha lane is replaced.
template <bool Premultiplied>
FloatQuad BlendWithParentColor(const Vector4& own, const ParentColorBlend& blend) {
  const Vector4& parent = *blend.Parent;
  float a = own.w;
  if (blend.AlphaMultiplied) {
    if (blend.AlphaRate != 0.0f) {
      a = own.w * parent.w * blend.AlphaRate;
    }
  } else {
    a = (1.0f - blend.AlphaRate) * own.w + blend.AlphaRate * parent.w;
  }
  FloatQuad color(own);
  if constexpr (Premultiplied) {
    color = color * FloatQuad(own.w);
  }
  const float f = blend.ColorRate;
  color = FloatQuad(1.0f - f) * color + FloatQuad(f) * FloatQuad(parent);
  return WithAlpha(color, a);
}

}  // namespace lm3

#endif  // LUMORA_RENDER_PARENT_COLOR_BLEND_H
