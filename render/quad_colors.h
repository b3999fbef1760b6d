#ifndef LUMORA_RENDER_QUAD_COLORS_H
#define LUMORA_RENDER_QUAD_COLORS_H

// The vertex colours of a quad: each corner's own colour blended with the
// colour of the run's parent instance by the emitter's parent-influence
// rates, stored as the D3DCOLOR bytes of the corner's vertex. With f the
// colour rate, r the alpha rate, own the corner's colour and par the
// parent's:
//   plain          C = (1 - f) x own.C + f x par.C
//   premultiplied  C = (1 - f) x (own.C x own.A) + f x par.C
//   alpha, influence On   own.A x par.A x r, or own.A when r is 0
//   alpha, otherwise      (1 - r) x own.A + r x par.A
// Mode1 fills of the additive blends (Add, Sub) use the premultiplied
// colour, so that a fading quad adds less light; everything else the plain.

#include <cstdint>

#include "core/quad_record.h"
#include "core/simd_lanes.h"
#include "core/vector.h"
#include "render/fill_context.h"
#include "render/vertex_layout.h"
#include "sim/primitive_records.h"

namespace lm3 {

// What the colours of one run are blended with, read once per run.
struct QuadColorBlend {
  float ColorRate;
  float AlphaRate;
  // AlphaParentInfluenceType On: the parent's alpha multiplies.
  bool AlphaMultiplied;
  const Vector4* Parent;
};

inline QuadColorBlend GetQuadColorBlend(const res::Quad* resource, const Vector4* parentColor) {
  return QuadColorBlend{
      res::GetColorParentInfluenceRate(resource), res::GetAlphaParentInfluenceRate(resource),
      res::GetAlphaParentInfluenceType(resource) == AlphaParentNodeInfluenceTypeConst_On,
      parentColor};
}

inline bool UsesPremultipliedQuadColor(FillSet set, const res::Quad* resource) {
  const BlendTypeConst blend = res::GetBlendType(resource);
  return set == FillSet::Mode1 && (blend == BlendTypeConst_Add || blend == BlendTypeConst_Sub);
}

// r, g, b of the colour with the alpha a.
inline FloatQuad WithAlpha(const FloatQuad& color, float a) {
  // (a, r, g, b), then rotated back to (r, g, b, a).
  const __m128 alphaFirst =
      _mm_move_ss(_mm_shuffle_ps(color.lanes, color.lanes, _MM_SHUFFLE(2, 1, 0, 3)), _mm_set_ss(a));
  return FloatQuad(_mm_shuffle_ps(alphaFirst, alphaFirst, _MM_SHUFFLE(0, 3, 2, 1)));
}

template <bool Premultiplied>
std::uint32_t BlendCornerColor(const Vector4& own, const QuadColorBlend& blend) {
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
  // The colour channels lane by lane, as the scalar products and sums; the
  // alpha lane is replaced.
  const float f = blend.ColorRate;
  color = FloatQuad(1.0f - f) * color + FloatQuad(f) * FloatQuad(parent);
  return PackColor(WithAlpha(color, a));
}

// The colours of vertices 0 to 3 (corners 0, 2, 3, 1) and of their copies
// 4 and 5, given the colour field of vertex 0.
template <bool Premultiplied>
void WriteQuadColor(std::uint8_t* field0, const prim::quad::Primitive& primitive,
                    const QuadColorBlend& blend, std::int32_t stride) {
  std::uint32_t colors[4];
  for (std::int32_t n = 0; n < 4; ++n) {
    colors[n] = BlendCornerColor<Premultiplied>(primitive.CornerColor[kQuadVertexCorners[n]], blend);
  }
  StoreQuadVertexValues(field0, stride, colors, StoreColorWord);
}

using QuadColorWriter = void (*)(std::uint8_t* field0, const prim::quad::Primitive& primitive,
                                 const QuadColorBlend& blend, std::int32_t stride);

inline QuadColorWriter SelectQuadColorWriter(FillSet set, const res::Quad* resource) {
  return UsesPremultipliedQuadColor(set, resource) ? &WriteQuadColor<true> : &WriteQuadColor<false>;
}

}  // namespace lm3

#endif  // LUMORA_RENDER_QUAD_COLORS_H
