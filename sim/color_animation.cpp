/*
 * Gives a constant colour its random start and, through the clamped alpha setter, refreshes only w
 * afterwards, leaving the drawn r, g and b alone.
 */
#include "sim/color_animation.h"

namespace lm3 {

void InitRandomColor(Vector4& out, XorShiftRandom& generator, const res::ColorBlock* color,
                     float alpha) {
  const Vector4& centre = *res::GetColor(color);
  const Vector4& range = *res::GetColorRange(color);
  if (res::IsColorRandomShared(color)) {
    const float factor = RandomSharedFactor(generator);
    out.x = ApplySharedFactor(centre.x, range.x, factor);
    out.y = ApplySharedFactor(centre.y, range.y, factor);
    out.z = ApplySharedFactor(centre.z, range.z, factor);
  } else {
    // Separate statements fix the draw order; as arguments of one call it would be unspecified.
    out.x = RandomFloatAround(generator, centre.x, range.x);
    out.y = RandomFloatAround(generator, centre.y, range.y);
    out.z = RandomFloatAround(generator, centre.z, range.z);
  }
  out.w = alpha;
  // Alpha may arrive unclamped: 1.3 is stored as 1 here, while the caller's value stays 1.3.
  ClampVector4(out, Vector4(0.0f, 0.0f, 0.0f, 0.0f), Vector4(1.0f, 1.0f, 1.0f, 1.0f));
}

void SetColorAlphaClamped(Vector4& color, float alpha) { color.w = ClampFloat(alpha, 0.0f, 1.0f); }

}  // namespace lm3
