/*
 * Describes to Direct3D 9 how the bytes of each vertex layout are divided into elements. Small
 * constexpr helpers build single elements, the tables string them together with byte offsets, and
 * VertexDeclarationElements picks the table for a layout. CreateDeclaration takes such a table as
 * its element list. The offsets are written by hand and must match the vertex data byte for byte.
 */
#include "render/d3d/vertex_declarations.h"

namespace lm3 {

namespace {

// All elements are in stream 0 with the default method.
constexpr D3DVERTEXELEMENT9 Element(WORD offset, D3DDECLTYPE type, D3DDECLUSAGE usage,
                                    BYTE usageIndex = 0) {
  return {
      0,         offset, static_cast<BYTE>(type), D3DDECLMETHOD_DEFAULT, static_cast<BYTE>(usage),
      usageIndex};
}
// The device reads elements until it meets this marker, so each table has to finish with it.
constexpr D3DVERTEXELEMENT9 kEnd = D3DDECL_END();

constexpr D3DVERTEXELEMENT9 Position(WORD offset = 0) {
  return Element(offset, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION);
}
constexpr D3DVERTEXELEMENT9 Normal(WORD offset) {
  return Element(offset, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL);
}
// A D3DCOLOR is four bytes packed in one DWORD, so the next element starts 4 bytes later.
constexpr D3DVERTEXELEMENT9 Colour(WORD offset) {
  return Element(offset, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR);
}
// Texture layers 0 and 1 of the Quad family at TEXCOORD2 and TEXCOORD3.
constexpr D3DVERTEXELEMENT9 Uv(WORD offset, BYTE usageIndex) {
  return Element(offset, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, usageIndex);
}

// In these tables an offset is the sum of the sizes before it: 12 for a position or normal, 4 for
// a colour, 8 for a texture coordinate.
constexpr D3DVERTEXELEMENT9 kPosColor[] = {Position(), Colour(12), kEnd};
constexpr D3DVERTEXELEMENT9 kPosUv[] = {Position(), Uv(12, 2), kEnd};
constexpr D3DVERTEXELEMENT9 kPosColorUv[] = {Position(), Colour(12), Uv(16, 2), kEnd};
constexpr D3DVERTEXELEMENT9 kPosNormal[] = {Position(), Normal(12), kEnd};
constexpr D3DVERTEXELEMENT9 kPosNormalColor[] = {Position(), Normal(12), Colour(24), kEnd};
constexpr D3DVERTEXELEMENT9 kPosNormalUv[] = {Position(), Normal(12), Uv(24, 2), kEnd};
// Position 0 to 11, normal 12 to 23, colour 24 to 27, texture coordinate 28 to 35: 36 bytes a
// vertex.
constexpr D3DVERTEXELEMENT9 kPosNormalColorUv[] = {Position(), Normal(12), Colour(24), Uv(28, 2),
                                                   kEnd};
constexpr D3DVERTEXELEMENT9 kPosUvUv[] = {Position(), Uv(12, 2), Uv(20, 3), kEnd};
constexpr D3DVERTEXELEMENT9 kPosNormalUvUv[] = {Position(), Normal(12), Uv(24, 2), Uv(32, 3), kEnd};
constexpr D3DVERTEXELEMENT9 kPosNormalColorUvUv[] = {Position(), Normal(12), Colour(24),
                                                     Uv(28, 2),  Uv(36, 3),  kEnd};
constexpr D3DVERTEXELEMENT9 kPosColorUvUv[] = {Position(), Colour(12), Uv(16, 2), Uv(24, 3), kEnd};
// The texture coordinate uses TEXCOORD0 here, unlike the Quad family's TEXCOORD2. The normal comes
// last, at 12 + 4 + 8 + 12 + 12 = 48, which makes the vertex 60 bytes.
constexpr D3DVERTEXELEMENT9 kTangentFrame[] = {
    Position(),
    Colour(12),
    Element(16, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD),
    Element(24, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TANGENT),
    Element(36, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BINORMAL),
    Normal(48),
    kEnd};
// Position x, y, z with the point size in w.
constexpr D3DVERTEXELEMENT9 kPointSprite[] = {Element(0, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION),
                                              Colour(16), kEnd};
// Three float weights are followed by four byte-sized joint indices. UBYTE4 reaches the shader
// unnormalised, so an index of 7 arrives as 7. The vertex takes 52 bytes.
constexpr D3DVERTEXELEMENT9 kSkinned[] = {
    Position(),
    Normal(12),
    Colour(24),
    Element(28, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD),
    Element(36, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BLENDWEIGHT),
    Element(48, D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_BLENDINDICES),
    kEnd};
// A particle's texel coordinate.
constexpr D3DVERTEXELEMENT9 kParticleIndex[] = {
    Element(0, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD), kEnd};

}  // namespace

// The result points to a constant table that lives as long as the program; the caller must not
// free it.
const D3DVERTEXELEMENT9* VertexDeclarationElements(shaders::VertexLayout layout) {
  using shaders::VertexLayout;
  switch (layout) {
    case VertexLayout::PosColorVertex:
      return kPosColor;
    case VertexLayout::PosUvVertex:
      return kPosUv;
    case VertexLayout::PosColorUvVertex:
      return kPosColorUv;
    case VertexLayout::PosNormalVertex:
      return kPosNormal;
    case VertexLayout::PosNormalColorVertex:
      return kPosNormalColor;
    case VertexLayout::PosNormalUvVertex:
      return kPosNormalUv;
    case VertexLayout::PosNormalColorUvVertex:
      return kPosNormalColorUv;
    case VertexLayout::PosUvUvVertex:
      return kPosUvUv;
    case VertexLayout::PosNormalUvUvVertex:
      return kPosNormalUvUv;
    case VertexLayout::PosNormalColorUvUvVertex:
      return kPosNormalColorUvUv;
    case VertexLayout::PosColorUvUvVertex:
      return kPosColorUvUv;
    case VertexLayout::TangentFrameVertex:
      return kTangentFrame;
    case VertexLayout::PointSpriteVertex:
      return kPointSprite;
    case VertexLayout::SkinnedVertex:
      return kSkinned;
    // Leaves the switch for the final return, which also serves a value outside the enum, so the
    // result is never null.
    case VertexLayout::ParticleIndexVertex:
      break;
  }
  return kParticleIndex;
}

}  // namespace lm3
