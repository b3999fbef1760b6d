#ifndef LUMORA_RENDER_VERTEX_LAYOUT_H
#define LUMORA_RENDER_VERTEX_LAYOUT_H

// The vertex record that the Quad, Particle and Stripe fills write straight
// into the locked vertex buffer, and the sizes of what every kind writes per
// primitive. A Quad-family vertex is
//   0  position x, y, z (f32)
//   12 colour as the bytes B, G, R, A (a D3DCOLOR)
//   16 texture coordinates u, v of layer 0 (f32)
//   24 texture coordinates of layer 1 (two-layer draw types), or, for
//      Normalmapping, the tangent frame: tangent, binormal (36), normal (48)
// so 24, 32 or 60 bytes. Each writer writes only its own field of each
// vertex and steps from vertex to vertex by the stride.
//
// A quad is two triangles of six vertices over its four corners (0 upper
// left, 1 upper right, 2 lower left, 3 lower right): vertices 0 to 3 take
// the corners 0, 2, 3, 1 and vertices 4 and 5 copy vertices 0 and 2, so the
// triangles are corners (0, 2, 3) and (1, 0, 3).

#include <cstdint>
#include <cstring>

#include "core/enumerations.h"
#include "core/simd_lanes.h"
#include "core/vector.h"

namespace lm3 {

constexpr std::int32_t kVertexPositionOffset = 0;
constexpr std::int32_t kVertexColorOffset = 12;
constexpr std::int32_t kVertexLayerUvOffsets[2] = {16, 24};
constexpr std::int32_t kVertexTangentFrameOffset = 24;

constexpr std::int32_t kBasicVertexStride = 24;
constexpr std::int32_t kTwoLayerVertexStride = 32;
constexpr std::int32_t kNormalMappedVertexStride = 60;

constexpr std::int32_t kQuadVertexCount = 6;
// The corner each of a quad's six vertices shows.
constexpr std::int32_t kQuadVertexCorners[kQuadVertexCount] = {0, 2, 3, 1, 0, 3};

// What the other kinds write per primitive: one point vertex per
// SimpleParticle, an 8-byte slot per MassParticle element (written by
// nobody; its address places the element in a depth-sorted draw), one
// instance record per Model primitive.
constexpr std::int32_t kSimpleParticleVertexBytes = 20;
constexpr std::int32_t kMassParticleVertexBytes = 8;
constexpr std::int32_t kModelInstanceBytes = 92;

// 60 for Normalmapping, otherwise 16 + 8 per texture layer of the draw type
// (24 for Basic and for an unknown type, 32 for the blended types).
std::int32_t GetQuadFamilyVertexStride(TextureDrawTypeConst drawType);

// A colour channel as a vertex byte: c x 255 as a float, truncated toward
// zero to 32 bits, its low 8 bits, without clamping (1.0 gives 255, 0.5
// gives 127, 256.0 / 255 gives 0, -1.0 / 255 gives 255). A product outside
// the 32-bit range, or NaN, gives 0, as the processor's conversion does.
inline std::uint8_t FloatToColorByte(float channel) {
  const float scaled = channel * 255.0f;
  if (!(scaled >= -2147483648.0f && scaled < 2147483648.0f)) {
    return 0;
  }
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)));
}
// Four channels already multiplied by 255 (r, g, b, a) as a D3DCOLOR, the
// word whose bytes in (little-endian) memory are B, G, R, A, each byte
// truncated as FloatToColorByte truncates: the processor's truncating
// conversion of all four lanes at once gives 0x80000000, whose low byte is
// 0, exactly where FloatToColorByte gives 0.
inline std::uint32_t PackScaledColor(const FloatQuad& scaled) {
  const __m128i words = _mm_cvttps_epi32(scaled.lanes);
  const __m128i bytes = _mm_and_si128(words, _mm_set1_epi32(0xFF));
  const __m128i bgra = _mm_shuffle_epi32(bytes, _MM_SHUFFLE(3, 0, 1, 2));
  const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(bgra, bgra), bgra);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
}
// The four channels r, g, b, a as a D3DCOLOR, each byte by FloatToColorByte.
inline std::uint32_t PackColor(const FloatQuad& rgba) {
  return PackScaledColor(FloatQuad(_mm_mul_ps(rgba.lanes, _mm_set1_ps(255.0f))));
}
inline std::uint32_t PackColor(float r, float g, float b, float a) {
  return PackColor(FloatQuad(r, g, b, a));
}
// The four channels at a vertex's colour field, in the order B, G, R, A.
void StoreColorBytes(std::uint8_t* field, float r, float g, float b, float a);

// Floats into vertex memory, which need not be aligned for them.
inline void StoreFloats(std::uint8_t* field, const float* values, std::int32_t count) {
  std::memcpy(field, values, sizeof(float) * static_cast<std::size_t>(count));
}

// The same field of vertex n, given the field of vertex 0.
inline std::uint8_t* VertexField(std::uint8_t* field0, std::int32_t stride, std::int32_t n) {
  return field0 + static_cast<std::intptr_t>(stride) * n;
}

inline void StoreColorWord(std::uint8_t* field, std::uint32_t color) {
  std::memcpy(field, &color, sizeof(color));
}
inline void StorePosition(std::uint8_t* field, const Vector3& position) {
  std::memcpy(field, &position.x, sizeof(float));
  std::memcpy(field + 4, &position.y, sizeof(float));
  std::memcpy(field + 8, &position.z, sizeof(float));
}

// A field of a quad whose four values are at hand, in vertex order:
// store(field of vertex n, values[n]) for vertices 0 to 3, then values 0
// and 2 again into vertices 4 and 5, the copies made from the values rather
// than read back from the vertices just written.
template <typename Value, typename Store>
inline void StoreQuadVertexValues(std::uint8_t* field0, std::int32_t stride,
                                  const Value (&values)[4], Store store) {
  for (std::int32_t n = 0; n < 4; ++n) {
    store(VertexField(field0, stride, n), values[n]);
  }
  store(VertexField(field0, stride, 4), values[0]);
  store(VertexField(field0, stride, 5), values[2]);
}

// Copies `bytes` bytes of a quad's field from vertex 0 into vertex 4 and
// from vertex 2 into vertex 5: the last step of every writer.
void CopyQuadVertexField(std::uint8_t* field0, std::int32_t stride, std::int32_t bytes);

}  // namespace lm3

#endif  // LUMORA_RENDER_VERTEX_LAYOUT_H
