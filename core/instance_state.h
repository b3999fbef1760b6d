#ifndef LUMORA_CORE_INSTANCE_STATE_H
#define LUMORA_CORE_INSTANCE_STATE_H

#include <cstdint>

#include "core/enumerations.h"
#include "core/matrix.h"
#include "core/vector.h"

namespace lm3 {

// The coordinate frame, colour and alive flag of one instance: the effect
// itself, a root instance or a ControlNull instance. Every generator points
// at the InstanceState of the parent instance it serves.
struct InstanceState {
  // Start of the instance's local matrix each frame, and the point matrix of
  // ControlNull instances for the fields; never changed after construction.
  Matrix44 BaseMatrix;
  // The parent's world matrix reduced by the parent-influence types, taken
  // when the instance was created, and its row lengths.
  Matrix44 GenerateMatrix;
  Vector3 GenerateScale;
  Matrix44 WorldMatrix;
  Vector3 WorldScale;
  // Not set by InitInstanceState: set when the instance is created with a
  // parent.
  InstanceState* Parent;
  std::uint8_t Alive;
  // RGBA after parent blending, read by the children's colour blending and
  // the vertex fills.
  Vector4 Color;
};

static_assert(sizeof(InstanceState) == 248, "instance state layout");

// Identity matrices, scales (0, 0, 0, 1), alive, colour (1, 1, 1, 1); the
// parent pointer is left as it was.
void InitInstanceState(InstanceState& state);

inline Matrix44& GetInstanceGenerateMatrix(InstanceState& s) { return s.GenerateMatrix; }
inline Matrix44& GetInstanceWorldMatrix(InstanceState& s) { return s.WorldMatrix; }
inline Vector3& GetInstanceWorldScale(InstanceState& s) { return s.WorldScale; }
inline Vector4& GetInstanceColor(InstanceState& s) { return s.Color; }
inline const Matrix44& GetInstanceGenerateMatrix(const InstanceState& s) {
  return s.GenerateMatrix;
}
inline const Matrix44& GetInstanceWorldMatrix(const InstanceState& s) { return s.WorldMatrix; }
inline const Vector3& GetInstanceWorldScale(const InstanceState& s) { return s.WorldScale; }
inline const Vector4& GetInstanceColor(const InstanceState& s) { return s.Color; }

// Generation and world matrix become m, both scales its row lengths.
void ResetInstanceMatrices(InstanceState& state, const Matrix44& m);

inline void SetInstanceWorldMatrix(InstanceState& s, const Matrix44& m) { s.WorldMatrix = m; }
inline void SetInstanceWorldScale(InstanceState& s, const Vector3& v) { s.WorldScale = v; }
inline void SetInstanceGenerateMatrix(InstanceState& s, const Matrix44& m) {
  s.GenerateMatrix = m;
}
inline void SetInstanceGenerateScale(InstanceState& s, const Vector3& v) { s.GenerateScale = v; }

// The world translation row moves by v; its fourth element becomes 1.
void TranslateInstanceWorldMatrix(InstanceState& state, const Vector3& v);

// The generation matrix reduced in place by the three influence types.
void ComposeInstanceGenerateMatrix(InstanceState& state,
                                   TranslateParentNodeInfluenceTypeConst translateType,
                                   RotateParentNodeInfluenceTypeConst rotateType,
                                   ScaleParentNodeInfluenceTypeConst scaleType);

// World matrix = local x the parent's matrices as the influence types
// inherit them (the parent's current world matrix and scale, or the
// generation matrix and scale kept since creation). The local matrix applies
// first. Needs a parent.
void UpdateInstanceWorldMatrix(InstanceState& state, const Matrix44& local,
                               TranslateParentNodeInfluenceTypeConst translateType,
                               RotateParentNodeInfluenceTypeConst rotateType,
                               ScaleParentNodeInfluenceTypeConst scaleType);

inline void SetInstanceParent(InstanceState& s, InstanceState* parent) { s.Parent = parent; }
inline InstanceState* GetInstanceParent(const InstanceState& s) { return s.Parent; }

inline void KillInstance(InstanceState& s) { s.Alive = 0; }
inline bool IsInstanceAlive(const InstanceState& s) { return s.Alive != 0; }

}  // namespace lm3

#endif  // LUMORA_CORE_INSTANCE_STATE_H
