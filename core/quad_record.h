#ifndef LUMORA_CORE_QUAD_RECORD_H
#define LUMORA_CORE_QUAD_RECORD_H

// The Quad record (NodeType 2): flat four-cornered primitives. The emitter
// common part and the shared blocks (four corner colours, alpha, draw state,
// two texture layers) are read through emitter_common_record.h, for example
// GetColor(quad, corner) or GetTextureName(quad, layer); the fields of the
// Quad's own part are below.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

// Nothing after SoftThreshold (0x484) is read.
constexpr std::uint32_t kQuadRecordLength = 0x488;

// For all four corners.
inline ColorTypeConst GetColorType(const Quad* r) {
  return static_cast<ColorTypeConst>(LoadU32(r, 0x25c));
}
// Only corner 0's colour is drawn and evaluated; the others copy it.
inline bool IsCornerColorShared(const Quad* r) { return LoadFlag(r, 0x260); }
inline BlendTypeConst GetBlendType(const Quad* r) {
  return static_cast<BlendTypeConst>(LoadU32(r, 0x314));
}
// Non-zero selects the fog variant of the shader when the draw carries fog.
inline float GetFogStrength(const Quad* r) { return LoadF32(r, 0x340); }
// Basic uses texture layer 0 only; Normalmapping the normal-mapped variant.
inline TextureDrawTypeConst GetTextureDrawType(const Quad* r) {
  return static_cast<TextureDrawTypeConst>(LoadU32(r, 0x344));
}
inline float GetSpecularPower(const Quad* r) { return LoadF32(r, 0x348); }
inline const Vector4* GetSpecularColor(const Quad* r) { return MemberAt<Vector4>(r, 0x34c); }
// Constant uses Size, Curve uses SizeCurve, Vertex the four corner vertices.
inline TransformTypeConst GetTransformType(const Quad* r) {
  return static_cast<TransformTypeConst>(LoadU32(r, 0x3cc));
}
// Turned with the quad and added to its position when DrawFlags bit 4 is set.
inline const Vector3* GetOffsetPosition(const Quad* r) { return MemberAt<Vector3>(r, 0x3d0); }
// Half extents: the corners are (-x, y), (x, y), (-x, -y), (x, -y).
inline const Vector3* GetSize(const Quad* r) { return MemberAt<Vector3>(r, 0x3e0); }
// Size over life (vector keys).
inline const Curve* GetSizeCurve(const Quad* r) { return MemberAt<Curve>(r, 0x3f0); }
// Corner 0 to 3 of TransformType Vertex: its centre and random range.
inline const Vector3* GetVertex(const Quad* r, std::uint32_t corner) {
  return MemberAt<Vector3>(r, 0x3f8 + 0x20 * corner);
}
inline const Vector3* GetVertexRange(const Quad* r, std::uint32_t corner) {
  return MemberAt<Vector3>(r, 0x408 + 0x20 * corner);
}
inline QuadTypeConst GetQuadType(const Quad* r) {
  return static_cast<QuadTypeConst>(LoadU32(r, 0x478));
}
// Read when QuadType is Facing.
inline FacingTypeConst GetFacingType(const Quad* r) {
  return static_cast<FacingTypeConst>(LoadU32(r, 0x47c));
}
inline bool IsSoftParticleEnabled(const Quad* r) { return LoadFlag(r, 0x480); }
inline float GetSoftThreshold(const Quad* r) { return LoadF32(r, 0x484); }

}  // namespace lm3::res

#endif  // LUMORA_CORE_QUAD_RECORD_H
