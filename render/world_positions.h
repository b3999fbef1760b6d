#ifndef LUMORA_RENDER_WORLD_POSITIONS_H
#define LUMORA_RENDER_WORLD_POSITIONS_H

// Where a primitive stands in the world this frame, and the depth key that
// its depth sort compares: the position times the parent matrix (all four
// components, so the translation counts), plus the displacement the fields
// gathered (x, y and z only).

#include "core/matrix.h"
#include "core/vector.h"
#include "sim/primitive_records.h"

namespace lm3 {

template <typename Primitive>
void ComputeWorldPositionWithoutFieldOffset(Vector3& out, const Primitive& primitive,
                                            const Matrix44& parent) {
  out = primitive.TranslateValue;
  TransformVector4(out, parent);
}

template <typename Primitive>
void ComputeWorldPosition(Vector3& out, const Primitive& primitive, const Matrix44& parent) {
  ComputeWorldPositionWithoutFieldOffset(out, primitive, parent);
  AddVector3(out, primitive.FieldOffset);
}

inline void ComputeQuadWorldPosition(Vector3& out, const prim::quad::Primitive& primitive,
                                     const Matrix44& parent) {
  ComputeWorldPosition(out, primitive, parent);
}
// For quads whose emitter says they carry no field displacement.
inline void ComputeQuadWorldPositionWithoutFieldOffset(Vector3& out,
                                                       const prim::quad::Primitive& primitive,
                                                       const Matrix44& parent) {
  ComputeWorldPositionWithoutFieldOffset(out, primitive, parent);
}
inline void ComputeParticleWorldPosition(Vector3& out, const prim::particle::Primitive& primitive,
                                         const Matrix44& parent) {
  ComputeWorldPosition(out, primitive, parent);
}
inline void ComputeSimpleParticleWorldPosition(Vector3& out,
                                               const prim::simpleparticle::Primitive& primitive,
                                               const Matrix44& parent) {
  ComputeWorldPosition(out, primitive, parent);
}
inline void ComputeModelWorldPosition(Vector3& out, const prim::model::Primitive& primitive,
                                      const Matrix44& parent) {
  ComputeWorldPosition(out, primitive, parent);
}
inline void ComputeStripeWorldPosition(Vector3& out, const prim::stripe::Primitive& primitive,
                                       const Matrix44& parent) {
  ComputeWorldPosition(out, primitive, parent);
}

// The depth keys, written by a sort's key pass and read by its comparator
// and by the registration of depth-sort entries. Stripes have none.
inline void SetQuadDepthKey(prim::quad::Primitive& p, float key) { p.DepthKey = key; }
inline float GetQuadDepthKey(const prim::quad::Primitive& p) { return p.DepthKey; }
inline void SetParticleDepthKey(prim::particle::Primitive& p, float key) { p.DepthKey = key; }
inline float GetParticleDepthKey(const prim::particle::Primitive& p) { return p.DepthKey; }
inline void SetSimpleParticleDepthKey(prim::simpleparticle::Primitive& p, float key) {
  p.DepthKey = key;
}
inline float GetSimpleParticleDepthKey(const prim::simpleparticle::Primitive& p) {
  return p.DepthKey;
}
inline void SetModelDepthKey(prim::model::Primitive& p, float key) { p.DepthKey = key; }
inline float GetModelDepthKey(const prim::model::Primitive& p) { return p.DepthKey; }
inline void SetMassParticleDepthKey(prim::massparticle::Primitive& p, float key) {
  p.DepthKey = key;
}
inline float GetMassParticleDepthKey(const prim::massparticle::Primitive& p) { return p.DepthKey; }

}  // namespace lm3

#endif  // LUMORA_RENDER_WORLD_POSITIONS_H
