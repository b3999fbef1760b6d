#ifndef LUMORA_CORE_MASS_PARTICLE_RECORD_H
#define LUMORA_CORE_MASS_PARTICLE_RECORD_H

// The MassParticle record (NodeType 5): a fixed number of particles whose
// movement the graphics passes compute. It shares the emitter common part up
// to UserData (0x50, no DepthSorted flag; emitter_common_record.h) and has a
// layout of its own after it: its own parent influence and seed words, no
// transform blocks, a generation-shape block without rotation, its own alpha,
// draw-state and texture fields, and a goal-shape block without rotation.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

// The record ends after Position (0x1e8).
constexpr std::uint32_t kMassParticleRecordLength = 0x1f8;

// Generation-shape block of this kind (68 bytes): the emitter block with its
// direction word but without GenerateShapeRotation, so the model scale and
// the angles lie 16 bytes earlier.
struct MassParticleShapeBlock;
// Goal-shape block of this kind (64 bytes): without direction word and
// without rotation.
struct MassParticleGoalShapeBlock;

inline GenerateShapeTypeConst GetGenerateShapeType(const MassParticleShapeBlock* b) {
  return static_cast<GenerateShapeTypeConst>(LoadU32(b, 0x00));
}
inline bool IsTranslateSpeedAlongGenerateDirection(const MassParticleShapeBlock* b) {
  return LoadFlag(b, 0x05);
}
inline const char16_t* GetShapeAuxName(const MassParticleShapeBlock* b) {
  return ReadStringReference(b, 0x08);
}
inline const char16_t* GetShapeModelName(const MassParticleShapeBlock* b) {
  return ReadStringReference(b, 0x0c);
}
// The model-name field itself, as the model lookup takes it.
inline const void* GetShapeModelNameField(const MassParticleShapeBlock* b) {
  return MemberAt<std::uint8_t>(b, 0x0c);
}
inline float GetGenerateShapeHollowRatio(const MassParticleShapeBlock* b) {
  return LoadF32(b, 0x10);
}
inline const Vector3* GetGenerateShapeSize(const MassParticleShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x14);
}
inline const Vector3* GetGenerateShapeModelScale(const MassParticleShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x24);
}
inline float GetGenerateShapeAngle0(const MassParticleShapeBlock* b) { return LoadF32(b, 0x34); }
inline float GetGenerateShapeAngle1(const MassParticleShapeBlock* b) { return LoadF32(b, 0x38); }
inline float GetGenerateShapeAngle2(const MassParticleShapeBlock* b) { return LoadF32(b, 0x3c); }
inline float GetGenerateShapeAngle3(const MassParticleShapeBlock* b) { return LoadF32(b, 0x40); }

// 0 turns the goal off; 1 Cube, 2 Sphere, 3 Cylinder, 4 Model.
inline FieldGoalShapeTypeConst GetGoalShapeType(const MassParticleGoalShapeBlock* b) {
  return static_cast<FieldGoalShapeTypeConst>(LoadU32(b, 0x00));
}
inline const char16_t* GetShapeAuxName(const MassParticleGoalShapeBlock* b) {
  return ReadStringReference(b, 0x04);
}
inline const char16_t* GetShapeModelName(const MassParticleGoalShapeBlock* b) {
  return ReadStringReference(b, 0x08);
}
inline const void* GetShapeModelNameField(const MassParticleGoalShapeBlock* b) {
  return MemberAt<std::uint8_t>(b, 0x08);
}
inline float GetGenerateShapeHollowRatio(const MassParticleGoalShapeBlock* b) {
  return LoadF32(b, 0x0c);
}
inline const Vector3* GetGenerateShapeSize(const MassParticleGoalShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x10);
}
inline const Vector3* GetGenerateShapeModelScale(const MassParticleGoalShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x20);
}
inline float GetGenerateShapeAngle0(const MassParticleGoalShapeBlock* b) {
  return LoadF32(b, 0x30);
}
inline float GetGenerateShapeAngle1(const MassParticleGoalShapeBlock* b) {
  return LoadF32(b, 0x34);
}
inline float GetGenerateShapeAngle2(const MassParticleGoalShapeBlock* b) {
  return LoadF32(b, 0x38);
}
inline float GetGenerateShapeAngle3(const MassParticleGoalShapeBlock* b) {
  return LoadF32(b, 0x3c);
}

// The generation shape's fields are also read from the record itself
// (GetGenerateShapeSize(massParticle)); the goal shape's through its block.
inline const MassParticleShapeBlock* GetGenerateShapeBlock(const MassParticle* r) {
  return MemberAt<MassParticleShapeBlock>(r, 0x7c);
}
inline const MassParticleGoalShapeBlock* GetGoalShapeBlock(const MassParticle* r) {
  return MemberAt<MassParticleGoalShapeBlock>(r, 0x1a0);
}
inline FieldGoalShapeTypeConst GetGoalShapeType(const MassParticle* r) {
  return GetGoalShapeType(GetGoalShapeBlock(r));
}

// On: the particles are drawn in the parent's current matrix; Off and
// OnGenerateTime in the identity matrix.
inline MatrixParentNodeInfluenceTypeConst GetMatrixParentInfluenceType(const MassParticle* r) {
  return static_cast<MatrixParentNodeInfluenceTypeConst>(LoadU32(r, 0x58));
}
inline AlphaParentNodeInfluenceTypeConst GetAlphaParentInfluenceType(const MassParticle* r) {
  return static_cast<AlphaParentNodeInfluenceTypeConst>(LoadU32(r, 0x5c));
}
inline float GetAlphaParentInfluenceRate(const MassParticle* r) { return LoadF32(r, 0x60); }
inline float GetColorParentInfluenceRate(const MassParticle* r) { return LoadF32(r, 0x64); }
inline RandomSeedTypeConst GetRandomSeedType(const MassParticle* r) {
  return static_cast<RandomSeedTypeConst>(LoadU32(r, 0x68));
}
inline std::uint32_t GetRandomSeed(const MassParticle* r) { return LoadU32(r, 0x6c); }
// The simulation maps are square with side (int)sqrt(ParticleCount).
inline std::uint32_t GetParticleCount(const MassParticle* r) { return LoadU32(r, 0x70); }
inline std::uint32_t GetGenerationFrames(const MassParticle* r) { return LoadU32(r, 0x74); }
// A particle starts a new life cycle when its cycle ends.
inline bool IsLifeRepeated(const MassParticle* r) { return LoadFlag(r, 0x78); }

// Parameters of the graphics passes: initial values and variances of the
// position, velocity and colour-and-size passes, and the per-frame pass.
inline const Vector3* GetPositionValue(const MassParticle* r) { return MemberAt<Vector3>(r, 0xc0); }
inline const Vector3* GetPositionValueRange(const MassParticle* r) {
  return MemberAt<Vector3>(r, 0xd0);
}
inline const Vector3* GetVelocityValue(const MassParticle* r) { return MemberAt<Vector3>(r, 0xe0); }
inline const Vector3* GetVelocityValueRange(const MassParticle* r) {
  return MemberAt<Vector3>(r, 0xf0);
}
inline const Vector3* GetGravity(const MassParticle* r) { return MemberAt<Vector3>(r, 0x100); }
inline float GetDeceleration(const MassParticle* r) { return LoadF32(r, 0x110); }
inline float GetNoiseParamZ(const MassParticle* r) { return LoadF32(r, 0x114); }
inline float GetNoiseParamW(const MassParticle* r) { return LoadF32(r, 0x118); }
inline float GetNoiseParamY(const MassParticle* r) { return LoadF32(r, 0x11c); }
inline float GetColorSizeRateX(const MassParticle* r) { return LoadF32(r, 0x120); }
inline float GetColorSizeRateY(const MassParticle* r) { return LoadF32(r, 0x124); }
inline const Vector4* GetColorSizeValue(const MassParticle* r) {
  return MemberAt<Vector4>(r, 0x128);
}
inline const Vector4* GetColorSizeValueRange(const MassParticle* r) {
  return MemberAt<Vector4>(r, 0x138);
}
inline bool IsColorSizeVariant(const MassParticle* r) { return LoadFlag(r, 0x148); }

inline BlendTypeConst GetBlendType(const MassParticle* r) {
  return static_cast<BlendTypeConst>(LoadU32(r, 0x14c));
}
// Constant 0 fills the alpha map from Alpha, Curve 1 from AlphaCurve.
inline std::uint32_t GetAlphaType(const MassParticle* r) { return LoadU32(r, 0x150); }
inline float GetAlpha(const MassParticle* r) { return LoadF32(r, 0x154); }
inline const Curve* GetAlphaCurve(const MassParticle* r) { return MemberAt<Curve>(r, 0x158); }
inline bool IsAlphaTestEnabled(const MassParticle* r) { return LoadFlag(r, 0x160); }
inline AlphaTestTypeConst GetAlphaTestType(const MassParticle* r) {
  return static_cast<AlphaTestTypeConst>(LoadU32(r, 0x164));
}
inline float GetAlphaTestReference(const MassParticle* r) { return LoadF32(r, 0x168); }
// Culling is always on for this kind.
inline bool IsDepthWrite(const MassParticle* r) { return LoadFlag(r, 0x16c); }
inline DepthTestTypeConst GetDepthTestType(const MassParticle* r) {
  return static_cast<DepthTestTypeConst>(LoadU32(r, 0x170));
}

inline const char16_t* GetAuxName(const MassParticle* r) { return ReadStringReference(r, 0x178); }
inline const char16_t* GetTextureName(const MassParticle* r) {
  return ReadStringReference(r, 0x17c);
}
inline TextureAddressTypeConst GetAddressType(const MassParticle* r) {
  return static_cast<TextureAddressTypeConst>(LoadU32(r, 0x180));
}
inline TextureFilterTypeConst GetFilterType(const MassParticle* r) {
  return static_cast<TextureFilterTypeConst>(LoadU32(r, 0x184));
}
inline TextureAnimationTypeConst GetAnimationType(const MassParticle* r) {
  return static_cast<TextureAnimationTypeConst>(LoadU32(r, 0x188));
}
inline std::uint32_t GetFrameLength(const MassParticle* r) { return LoadU32(r, 0x18c); }
inline TextureCropAnimationTypeConst GetPatternDivision(const MassParticle* r) {
  return static_cast<TextureCropAnimationTypeConst>(LoadU32(r, 0x190));
}
inline const PatternTable* GetPatternTable(const MassParticle* r) {
  return MemberAt<PatternTable>(r, 0x194);
}

// Life fractions at which the approach to the goal starts and from which a
// particle sits on its goal, and the goal position.
inline float GetStart(const MassParticle* r) { return LoadF32(r, 0x1e0); }
inline float GetEnd(const MassParticle* r) { return LoadF32(r, 0x1e4); }
inline const Vector3* GetPosition(const MassParticle* r) { return MemberAt<Vector3>(r, 0x1e8); }

}  // namespace lm3::res

#endif  // LUMORA_CORE_MASS_PARTICLE_RECORD_H
