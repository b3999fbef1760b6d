#ifndef LUMORA_CORE_EMITTER_BLOCKS_H
#define LUMORA_CORE_EMITTER_BLOCKS_H

// The parameter blocks that node records share: generation, generation
// shape, translate / rotate / scale, colour, alpha, draw state and texture
// layer. Each block type stands for the block's first byte inside a relocated
// record; the accessors read one field each, at its offset from there.
// Where a block lies in each record kind: emitter_common_record.h.

#include <cstdint>
#include <type_traits>

#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/vector.h"

namespace lm3::res {

// Generation block (52 bytes): how many children are made, and when.
struct GenerationBlock;

inline GenerateTypeConst GetGenerateType(const GenerationBlock* b) {
  return static_cast<GenerateTypeConst>(LoadU32(b, 0x00));
}
inline RandomSeedTypeConst GetRandomSeedType(const GenerationBlock* b) {
  return static_cast<RandomSeedTypeConst>(LoadU32(b, 0x04));
}
inline std::uint32_t GetRandomSeed(const GenerationBlock* b) { return LoadU32(b, 0x08); }
inline std::uint32_t GetGenerateCount(const GenerationBlock* b) { return LoadU32(b, 0x0c); }
inline std::uint32_t GetConstantGenerationFrames(const GenerationBlock* b) {
  return LoadU32(b, 0x10);
}
inline bool IsConstantGenerationEndless(const GenerationBlock* b) { return LoadFlag(b, 0x14); }
inline std::uint32_t GetBurstCount(const GenerationBlock* b) { return LoadU32(b, 0x18); }
inline std::uint32_t GetGenerationInterval(const GenerationBlock* b) { return LoadU32(b, 0x1c); }
inline std::uint32_t GetGenerationIntervalRange(const GenerationBlock* b) {
  return LoadU32(b, 0x20);
}
inline bool IsTimingGenerationEndless(const GenerationBlock* b) { return LoadFlag(b, 0x24); }
inline std::uint32_t GetTimingRepeatCount(const GenerationBlock* b) { return LoadU32(b, 0x28); }
// Float keys whose times are life-progress values of the generator.
inline const Curve* GetTimingTable(const GenerationBlock* b) { return MemberAt<Curve>(b, 0x2c); }

// Generation-shape block of ControlNull and emitter records (84 bytes, with
// a direction word after the type), and the FieldGoal record's goal-shape
// block (80 bytes), which lacks the direction word: there every field from
// ShapeAuxName on lies 4 bytes earlier.
struct GenerateShapeBlock;
struct GoalShapeBlock;

inline GenerateShapeTypeConst GetGenerateShapeType(const GenerateShapeBlock* b) {
  return static_cast<GenerateShapeTypeConst>(LoadU32(b, 0x00));
}
inline bool IsTranslateSpeedAlongGenerateDirection(const GenerateShapeBlock* b) {
  return LoadFlag(b, 0x05);
}
inline const char16_t* GetShapeAuxName(const GenerateShapeBlock* b) {
  return ReadStringReference(b, 0x08);
}
inline const char16_t* GetShapeModelName(const GenerateShapeBlock* b) {
  return ReadStringReference(b, 0x0c);
}
// The model-name field itself, as the model lookup takes it.
inline const void* GetShapeModelNameField(const GenerateShapeBlock* b) {
  return MemberAt<std::uint8_t>(b, 0x0c);
}
inline float GetGenerateShapeHollowRatio(const GenerateShapeBlock* b) { return LoadF32(b, 0x10); }
inline const Vector3* GetGenerateShapeSize(const GenerateShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x14);
}
// Radians as stored.
inline const Vector3* GetGenerateShapeRotation(const GenerateShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x24);
}
inline const Vector3* GetGenerateShapeModelScale(const GenerateShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x34);
}
// Horizontal angle bounds (Sphere, Cylinder) and vertical angle bounds
// (Sphere), in degrees.
inline float GetGenerateShapeAngle0(const GenerateShapeBlock* b) { return LoadF32(b, 0x44); }
inline float GetGenerateShapeAngle1(const GenerateShapeBlock* b) { return LoadF32(b, 0x48); }
inline float GetGenerateShapeAngle2(const GenerateShapeBlock* b) { return LoadF32(b, 0x4c); }
inline float GetGenerateShapeAngle3(const GenerateShapeBlock* b) { return LoadF32(b, 0x50); }

inline FieldGoalShapeTypeConst GetGoalShapeType(const GoalShapeBlock* b) {
  return static_cast<FieldGoalShapeTypeConst>(LoadU32(b, 0x00));
}
inline const char16_t* GetShapeAuxName(const GoalShapeBlock* b) {
  return ReadStringReference(b, 0x04);
}
inline const char16_t* GetShapeModelName(const GoalShapeBlock* b) {
  return ReadStringReference(b, 0x08);
}
inline const void* GetShapeModelNameField(const GoalShapeBlock* b) {
  return MemberAt<std::uint8_t>(b, 0x08);
}
inline float GetGenerateShapeHollowRatio(const GoalShapeBlock* b) { return LoadF32(b, 0x0c); }
inline const Vector3* GetGenerateShapeSize(const GoalShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x10);
}
inline const Vector3* GetGenerateShapeRotation(const GoalShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x20);
}
inline const Vector3* GetGenerateShapeModelScale(const GoalShapeBlock* b) {
  return MemberAt<Vector3>(b, 0x30);
}
inline float GetGenerateShapeAngle0(const GoalShapeBlock* b) { return LoadF32(b, 0x40); }
inline float GetGenerateShapeAngle1(const GoalShapeBlock* b) { return LoadF32(b, 0x44); }
inline float GetGenerateShapeAngle2(const GoalShapeBlock* b) { return LoadF32(b, 0x48); }
inline float GetGenerateShapeAngle3(const GoalShapeBlock* b) { return LoadF32(b, 0x4c); }

// Transform blocks: translate and rotate (116 bytes); scale with the
// ScaleUniform flag after its type (120 bytes, ControlNull, Quad, Particle,
// Model) or without it (116 bytes, Stripe). Rotate values are in degrees.
// The speeds and accelerations are NewtonDynamics parameters; the curves
// (vector keys) are CurveValue and CurveSpeed parameters.
struct TranslateBlock;
struct RotateBlock;
struct ScaleBlock;
struct StripeScaleBlock;

inline TranslateTypeConst GetTranslateType(const TranslateBlock* b) {
  return static_cast<TranslateTypeConst>(LoadU32(b, 0x00));
}
inline const Vector3* GetTranslateValue(const TranslateBlock* b) {
  return MemberAt<Vector3>(b, 0x04);
}
inline const Vector3* GetTranslateValueRange(const TranslateBlock* b) {
  return MemberAt<Vector3>(b, 0x14);
}
inline const Curve* GetTranslateValueCurve(const TranslateBlock* b) {
  return MemberAt<Curve>(b, 0x24);
}
inline const Vector3* GetTranslateSpeed(const TranslateBlock* b) {
  return MemberAt<Vector3>(b, 0x2c);
}
inline const Vector3* GetTranslateSpeedRange(const TranslateBlock* b) {
  return MemberAt<Vector3>(b, 0x3c);
}
inline const Curve* GetTranslateSpeedCurve(const TranslateBlock* b) {
  return MemberAt<Curve>(b, 0x4c);
}
inline const Vector3* GetTranslateAcceleration(const TranslateBlock* b) {
  return MemberAt<Vector3>(b, 0x54);
}
inline const Vector3* GetTranslateAccelerationRange(const TranslateBlock* b) {
  return MemberAt<Vector3>(b, 0x64);
}

inline RotateTypeConst GetRotateType(const RotateBlock* b) {
  return static_cast<RotateTypeConst>(LoadU32(b, 0x00));
}
inline const Vector3* GetRotateValue(const RotateBlock* b) { return MemberAt<Vector3>(b, 0x04); }
inline const Vector3* GetRotateValueRange(const RotateBlock* b) {
  return MemberAt<Vector3>(b, 0x14);
}
inline const Curve* GetRotateValueCurve(const RotateBlock* b) { return MemberAt<Curve>(b, 0x24); }
inline const Vector3* GetRotateSpeed(const RotateBlock* b) { return MemberAt<Vector3>(b, 0x2c); }
inline const Vector3* GetRotateSpeedRange(const RotateBlock* b) {
  return MemberAt<Vector3>(b, 0x3c);
}
inline const Curve* GetRotateSpeedCurve(const RotateBlock* b) { return MemberAt<Curve>(b, 0x4c); }
inline const Vector3* GetRotateAcceleration(const RotateBlock* b) {
  return MemberAt<Vector3>(b, 0x54);
}
inline const Vector3* GetRotateAccelerationRange(const RotateBlock* b) {
  return MemberAt<Vector3>(b, 0x64);
}

namespace internal {

template <typename Block>
constexpr bool kIsScaleBlock =
    std::is_same_v<Block, ScaleBlock> || std::is_same_v<Block, StripeScaleBlock>;
template <typename Block>
using EnableIfScaleBlock = std::enable_if_t<kIsScaleBlock<Block>>;

// The scale fields after the type word lie 4 bytes later in the block with
// the uniform flag.
template <typename Block>
constexpr std::uint32_t kScaleFieldsShift = std::is_same_v<Block, ScaleBlock> ? 4 : 0;

template <typename Block>
inline const Vector3* ScaleVectorAt(const Block* b, std::uint32_t at) {
  return MemberAt<Vector3>(b, at + kScaleFieldsShift<Block>);
}
template <typename Block>
inline const Curve* ScaleCurveAt(const Block* b, std::uint32_t at) {
  return MemberAt<Curve>(b, at + kScaleFieldsShift<Block>);
}

}  // namespace internal

template <typename Block, typename = internal::EnableIfScaleBlock<Block>>
inline ScaleTypeConst GetScaleType(const Block* b) {
  return static_cast<ScaleTypeConst>(LoadU32(b, 0x00));
}
// One random draw for x, copied to y and z.
inline bool IsScaleUniform(const ScaleBlock* b) { return LoadFlag(b, 0x04); }
template <typename Block, typename = internal::EnableIfScaleBlock<Block>>
inline const Vector3* GetScaleValue(const Block* b) {
  return internal::ScaleVectorAt(b, 0x04);
}
template <typename Block, typename = internal::EnableIfScaleBlock<Block>>
inline const Vector3* GetScaleValueRange(const Block* b) {
  return internal::ScaleVectorAt(b, 0x14);
}
template <typename Block, typename = internal::EnableIfScaleBlock<Block>>
inline const Curve* GetScaleValueCurve(const Block* b) {
  return internal::ScaleCurveAt(b, 0x24);
}
template <typename Block, typename = internal::EnableIfScaleBlock<Block>>
inline const Vector3* GetScaleSpeed(const Block* b) {
  return internal::ScaleVectorAt(b, 0x2c);
}
template <typename Block, typename = internal::EnableIfScaleBlock<Block>>
inline const Vector3* GetScaleSpeedRange(const Block* b) {
  return internal::ScaleVectorAt(b, 0x3c);
}
template <typename Block, typename = internal::EnableIfScaleBlock<Block>>
inline const Curve* GetScaleSpeedCurve(const Block* b) {
  return internal::ScaleCurveAt(b, 0x4c);
}
template <typename Block, typename = internal::EnableIfScaleBlock<Block>>
inline const Vector3* GetScaleAcceleration(const Block* b) {
  return internal::ScaleVectorAt(b, 0x54);
}
template <typename Block, typename = internal::EnableIfScaleBlock<Block>>
inline const Vector3* GetScaleAccelerationRange(const Block* b) {
  return internal::ScaleVectorAt(b, 0x64);
}

// Colour block (44 bytes): RGBA centre and range, and the colour curve
// (vector keys) of ColorType Curve.
struct ColorBlock;

inline const Vector4* GetColor(const ColorBlock* b) { return MemberAt<Vector4>(b, 0x00); }
inline const Vector4* GetColorRange(const ColorBlock* b) { return MemberAt<Vector4>(b, 0x10); }
// One random factor for all four channels instead of one per channel.
inline bool IsColorRandomShared(const ColorBlock* b) { return LoadFlag(b, 0x20); }
inline const Curve* GetColorCurve(const ColorBlock* b) { return MemberAt<Curve>(b, 0x24); }

// Alpha group: AlphaType (Constant 0: Alpha +- AlphaRange; Curve 1:
// AlphaCurve plus a random offset within AlphaRange), the centre, the range
// and the curve (float keys). Its fields span 20 bytes.
struct AlphaGroup;

inline std::uint32_t GetAlphaType(const AlphaGroup* b) { return LoadU32(b, 0x00); }
inline float GetAlpha(const AlphaGroup* b) { return LoadF32(b, 0x04); }
inline float GetAlphaRange(const AlphaGroup* b) { return LoadF32(b, 0x08); }
inline const Curve* GetAlphaCurve(const AlphaGroup* b) { return MemberAt<Curve>(b, 0x0c); }

// Draw-state block (20 bytes): alpha test, culling and depth state.
struct DrawStateBlock;

inline bool IsAlphaTestEnabled(const DrawStateBlock* b) { return LoadFlag(b, 0x00); }
inline AlphaTestTypeConst GetAlphaTestType(const DrawStateBlock* b) {
  return static_cast<AlphaTestTypeConst>(LoadU32(b, 0x04));
}
inline float GetAlphaTestReference(const DrawStateBlock* b) { return LoadF32(b, 0x08); }
// On: back faces are culled; off: no culling.
inline bool IsBackFaceCulling(const DrawStateBlock* b) { return LoadFlag(b, 0x0c); }
inline bool IsDepthWrite(const DrawStateBlock* b) { return LoadFlag(b, 0x0d); }
inline DepthTestTypeConst GetDepthTestType(const DrawStateBlock* b) {
  return static_cast<DepthTestTypeConst>(LoadU32(b, 0x10));
}

// Texture-layer block (56 bytes), two per Quad, Particle and Stripe record.
struct TextureLayerBlock;

inline const char16_t* GetAuxName(const TextureLayerBlock* b) {
  return ReadStringReference(b, 0x00);
}
// Name of the texture in the texture registry.
inline const char16_t* GetTextureName(const TextureLayerBlock* b) {
  return ReadStringReference(b, 0x04);
}
inline TextureAddressTypeConst GetAddressType(const TextureLayerBlock* b) {
  return static_cast<TextureAddressTypeConst>(LoadU32(b, 0x08));
}
inline TextureFilterTypeConst GetFilterType(const TextureLayerBlock* b) {
  return static_cast<TextureFilterTypeConst>(LoadU32(b, 0x0c));
}
inline TextureAnimationTypeConst GetAnimationType(const TextureLayerBlock* b) {
  return static_cast<TextureAnimationTypeConst>(LoadU32(b, 0x10));
}
// Frames per crop frame; multiplier of the pattern durations.
inline std::uint32_t GetFrameLength(const TextureLayerBlock* b) { return LoadU32(b, 0x14); }
inline TextureCropAnimationTypeConst GetPatternDivision(const TextureLayerBlock* b) {
  return static_cast<TextureCropAnimationTypeConst>(LoadU32(b, 0x18));
}
inline bool IsFrameRandom(const TextureLayerBlock* b) { return LoadFlag(b, 0x1c); }
inline std::uint32_t GetCropRandomRange(const TextureLayerBlock* b) { return LoadU32(b, 0x20); }
inline float GetScrollSpeedU(const TextureLayerBlock* b) { return LoadF32(b, 0x24); }
inline float GetScrollSpeedV(const TextureLayerBlock* b) { return LoadF32(b, 0x28); }
inline const PatternTable* GetPatternTable(const TextureLayerBlock* b) {
  return MemberAt<PatternTable>(b, 0x2c);
}

}  // namespace lm3::res

#endif  // LUMORA_CORE_EMITTER_BLOCKS_H
