/*
 * Maps a pointer to a node record onto typed reads of its fields, at offsets fixed at compile time
 * for each record kind. Fields of the emitter common part are read directly, guided by a small
 * trait table that says which kinds hold them and where UserData starts. Fields of shared blocks
 * take two steps: an overload picks the block's place from the record type, then the block's own
 * accessor reads the field, and the templates generated at the end chain the two. Nothing here
 * keeps state or needs an order of calls, but the offsets must move together with the record
 * layout they mirror.
 */
#ifndef LUMORA_CORE_EMITTER_COMMON_RECORD_H
#define LUMORA_CORE_EMITTER_COMMON_RECORD_H

// The part that the six emitter records share, and where each record kind
// keeps its shared blocks (emitter_blocks.h).
//
// Every block field can be read from the record itself: GetGenerateCount(quad)
// reads the field of the Quad record's generation block. Such a record-level
// accessor exists for exactly the kinds that have the block; the texture
// layers and the Quad and Stripe colour blocks take their number beside the
// record.

#include <cstdint>
#include <type_traits>

#include "core/emitter_blocks.h"
#include "core/enumerations.h"
#include "core/record_field.h"
#include "core/user_data.h"

namespace lm3::res {

// Node records, each standing for the record's first byte.
struct ControlNull;
struct Quad;
struct Particle;
struct SimpleParticle;
// Counts as an emitter in the traits below, but has no block overload here, so its accessors in
// this header end with UserData.
struct MassParticle;
struct Model;
struct Stripe;
// Not an emitter, so the common-part accessors reject it. The one block mapped for it here is its
// goal shape.
struct FieldGoal;

namespace internal {

// What the emitter common part holds in each kind. All six share it up to
// DrawOrder; Quad, Particle, SimpleParticle and Model then have the
// DepthSorted flag and keep everything after it 4 bytes later than Stripe;
// MassParticle has UserData where Stripe has it and a layout of its own after.
template <typename Record>
struct EmitterCommonPart {
  // ControlNull and FieldGoal land here. The other constants are absent rather than false: naming
  // one of them in an enable_if condition is then a substitution failure, which drops the accessor
  // just as a false value would.
  static constexpr bool kIsEmitter = false;
};

// The four kinds with the DepthSorted flag inherit their offsets from here, so a change moves all
// of them at once. kHasDrawFlags is left to the derived specialisations because the four differ in
// it; a kind that omits it merely loses GetDrawFlags.
struct DepthSortedCommonPart {
  static constexpr bool kIsEmitter = true;
  static constexpr bool kHasDepthSorted = true;
  static constexpr bool kHasParentInfluence = true;
  // The flag at 0x50 is read as one value but its slot takes four bytes, which puts UserData at
  // 0x54 instead of 0x50.
  static constexpr std::uint32_t kUserDataAt = 0x54;
};

template <>
struct EmitterCommonPart<Quad> : DepthSortedCommonPart {
  static constexpr bool kHasDrawFlags = true;
};
template <>
struct EmitterCommonPart<Particle> : DepthSortedCommonPart {
  static constexpr bool kHasDrawFlags = true;
};
template <>
struct EmitterCommonPart<SimpleParticle> : DepthSortedCommonPart {
  static constexpr bool kHasDrawFlags = false;
};
template <>
struct EmitterCommonPart<Model> : DepthSortedCommonPart {
  static constexpr bool kHasDrawFlags = false;
};
template <>
struct EmitterCommonPart<Stripe> {
  static constexpr bool kIsEmitter = true;
  static constexpr bool kHasDrawFlags = false;
  // Must stay false, since 0x50 holds this record's UserData: IsDepthSorted would take a part of
  // that array for the flag.
  static constexpr bool kHasDepthSorted = false;
  static constexpr bool kHasParentInfluence = true;
  static constexpr std::uint32_t kUserDataAt = 0x50;
};
template <>
struct EmitterCommonPart<MassParticle> {
  static constexpr bool kIsEmitter = true;
  static constexpr bool kHasDrawFlags = false;
  static constexpr bool kHasDepthSorted = false;
  // Removes the six parent-influence accessors for this kind. kInfluenceAt would still work out to
  // 0x58 here, but other fields of the record lie there, so the offset has no meaning for it.
  static constexpr bool kHasParentInfluence = false;
  static constexpr std::uint32_t kUserDataAt = 0x50;
};

// These aliases serve as unnamed default template arguments. When the constant is false, or
// missing as in the primary template, the alias names no type and the accessor drops out of
// overload resolution, so a call with the wrong kind fails to compile instead of reading a foreign
// field.
template <typename Record>
using EnableIfEmitter = std::enable_if_t<EmitterCommonPart<Record>::kIsEmitter>;
template <typename Record>
using EnableIfDrawFlags = std::enable_if_t<EmitterCommonPart<Record>::kHasDrawFlags>;
template <typename Record>
using EnableIfDepthSorted = std::enable_if_t<EmitterCommonPart<Record>::kHasDepthSorted>;
template <typename Record>
using EnableIfParentInfluence = std::enable_if_t<EmitterCommonPart<Record>::kHasParentInfluence>;

// The parent-influence fields follow UserData (8 bytes) directly.
template <typename Record>
constexpr std::uint32_t kInfluenceAt = EmitterCommonPart<Record>::kUserDataAt + 8;

}  // namespace internal

// The fields of all six emitter kinds.

// Quad and Particle only: the bit set that selects their vertex fills.
template <typename Record, typename = internal::EnableIfDrawFlags<Record>>
inline std::uint32_t GetDrawFlags(const Record* record) {
  // No block or common field accessor for the other kinds covers this word, so widening the
  // condition to them needs knowledge of what their records keep at 0x34.
  return LoadU32(record, 0x34);
}
template <typename Record, typename = internal::EnableIfEmitter<Record>>
inline EmitterTypeConst GetEmitterType(const Record* record) {
  // The cast checks no range: a stored number without an enumerator comes through as it is, so
  // code that switches on the result has to cope with it.
  return static_cast<EmitterTypeConst>(LoadU32(record, 0x38));
}
template <typename Record, typename = internal::EnableIfEmitter<Record>>
inline std::uint32_t GetStartDelay(const Record* record) {
  return LoadU32(record, 0x3c);
}
template <typename Record, typename = internal::EnableIfEmitter<Record>>
inline std::uint32_t GetStartDelayRange(const Record* record) {
  return LoadU32(record, 0x40);
}
template <typename Record, typename = internal::EnableIfEmitter<Record>>
inline std::uint32_t GetLife(const Record* record) {
  return LoadU32(record, 0x44);
}
template <typename Record, typename = internal::EnableIfEmitter<Record>>
inline std::uint32_t GetLifeRange(const Record* record) {
  return LoadU32(record, 0x48);
}
// Emitters are drawn by ascending key.
template <typename Record, typename = internal::EnableIfEmitter<Record>>
inline float GetDrawOrder(const Record* record) {
  // The last offset that all six emitter kinds agree on. Anything placed after it has to go
  // through the per-kind constants.
  return LoadF32(record, 0x4c);
}
// The emitter sorts its own primitives by depth when the effect-wide depth
// sort is off. Not in Stripe and MassParticle records.
template <typename Record, typename = internal::EnableIfDepthSorted<Record>>
inline bool IsDepthSorted(const Record* record) {
  return LoadFlag(record, 0x50);
}
template <typename Record, typename = internal::EnableIfEmitter<Record>>
inline const UserDataArray* GetUserData(const Record* record) {
  // Points at the array field inside the record, at 0x54 for the kinds with DepthSorted and at
  // 0x50 for Stripe and MassParticle. The result is usable only as long as the record's memory is.
  return MemberAt<UserDataArray>(record, internal::EmitterCommonPart<Record>::kUserDataAt);
}

// Parent influence of all emitter kinds but MassParticle, which keeps its own.
template <typename Record, typename = internal::EnableIfParentInfluence<Record>>
inline TranslateParentNodeInfluenceTypeConst GetTranslateParentInfluenceType(const Record* record) {
  // For a Quad, kInfluenceAt is 0x54 + 8 = 0x5c, so the six influence words run from 0x5c to 0x73;
  // for a Stripe they start at 0x58 and end at 0x6f.
  return static_cast<TranslateParentNodeInfluenceTypeConst>(
      LoadU32(record, internal::kInfluenceAt<Record> + 0x00));
}
template <typename Record, typename = internal::EnableIfParentInfluence<Record>>
inline RotateParentNodeInfluenceTypeConst GetRotateParentInfluenceType(const Record* record) {
  return static_cast<RotateParentNodeInfluenceTypeConst>(
      LoadU32(record, internal::kInfluenceAt<Record> + 0x04));
}
template <typename Record, typename = internal::EnableIfParentInfluence<Record>>
inline ScaleParentNodeInfluenceTypeConst GetScaleParentInfluenceType(const Record* record) {
  return static_cast<ScaleParentNodeInfluenceTypeConst>(
      LoadU32(record, internal::kInfluenceAt<Record> + 0x08));
}
template <typename Record, typename = internal::EnableIfParentInfluence<Record>>
inline AlphaParentNodeInfluenceTypeConst GetAlphaParentInfluenceType(const Record* record) {
  return static_cast<AlphaParentNodeInfluenceTypeConst>(
      LoadU32(record, internal::kInfluenceAt<Record> + 0x0c));
}
// Weight k of the parent's alpha: alpha = own * (1 - k) + parent * k.
template <typename Record, typename = internal::EnableIfParentInfluence<Record>>
inline float GetAlphaParentInfluenceRate(const Record* record) {
  // With own alpha 0.8, parent alpha 0.4 and k = 0.25 the result is 0.8 * 0.75 + 0.4 * 0.25 = 0.7.
  // A rate of 0 ignores the parent and 1 takes the parent's alpha alone.
  return LoadF32(record, internal::kInfluenceAt<Record> + 0x10);
}
// Weight of the parent's colour in the vertex colour.
template <typename Record, typename = internal::EnableIfParentInfluence<Record>>
inline float GetColorParentInfluenceRate(const Record* record) {
  // The sixth and last influence word. It ends where the generation block begins: 0x5c + 0x18 =
  // 0x74 for Quad, 0x58 + 0x18 = 0x70 for Stripe.
  return LoadF32(record, internal::kInfluenceAt<Record> + 0x14);
}

// Where each kind keeps its shared blocks.

inline const GenerationBlock* GetGenerationBlock(const ControlNull* r) {
  // ControlNull lacks the emitter common part, so its blocks start earlier, but they follow one
  // another without gaps through scale: 0x60 + 52 = 0x94, + 84 = 0xe8, + 116 = 0x15c, + 116 =
  // 0x1d0.
  return MemberAt<GenerationBlock>(r, 0x60);
}
inline const GenerationBlock* GetGenerationBlock(const Quad* r) {
  // Quad, Particle and Model share one chain from here through scale: 0x74 + 52 = 0xa8, + 84 =
  // 0xfc, + 116 = 0x170, + 116 = 0x1e4. SimpleParticle follows it through translate.
  return MemberAt<GenerationBlock>(r, 0x74);
}
inline const GenerationBlock* GetGenerationBlock(const Particle* r) {
  return MemberAt<GenerationBlock>(r, 0x74);
}
inline const GenerationBlock* GetGenerationBlock(const SimpleParticle* r) {
  return MemberAt<GenerationBlock>(r, 0x74);
}
inline const GenerationBlock* GetGenerationBlock(const Model* r) {
  return MemberAt<GenerationBlock>(r, 0x74);
}
inline const GenerationBlock* GetGenerationBlock(const Stripe* r) {
  // Four bytes before the Quad position, as the DepthSorted slot is absent. The same difference
  // carries through shape, translate, rotate and scale.
  return MemberAt<GenerationBlock>(r, 0x70);
}

inline const GenerateShapeBlock* GetGenerateShapeBlock(const ControlNull* r) {
  return MemberAt<GenerateShapeBlock>(r, 0x94);
}
inline const GenerateShapeBlock* GetGenerateShapeBlock(const Quad* r) {
  return MemberAt<GenerateShapeBlock>(r, 0xa8);
}
inline const GenerateShapeBlock* GetGenerateShapeBlock(const Particle* r) {
  return MemberAt<GenerateShapeBlock>(r, 0xa8);
}
inline const GenerateShapeBlock* GetGenerateShapeBlock(const SimpleParticle* r) {
  return MemberAt<GenerateShapeBlock>(r, 0xa8);
}
inline const GenerateShapeBlock* GetGenerateShapeBlock(const Model* r) {
  return MemberAt<GenerateShapeBlock>(r, 0xa8);
}
inline const GenerateShapeBlock* GetGenerateShapeBlock(const Stripe* r) {
  return MemberAt<GenerateShapeBlock>(r, 0xa4);
}
// The goal shape, without the direction word.
inline const GoalShapeBlock* GetGenerateShapeBlock(const FieldGoal* r) {
  // The different return type steers the later calls: the angle and size accessors pick their
  // GoalShapeBlock overloads with the earlier offsets, while GetGenerateShapeType and the
  // direction flag have no such overload and so do not exist for FieldGoal.
  return MemberAt<GoalShapeBlock>(r, 0x40);
}

inline const TranslateBlock* GetTranslateBlock(const ControlNull* r) {
  return MemberAt<TranslateBlock>(r, 0xe8);
}
inline const TranslateBlock* GetTranslateBlock(const Quad* r) {
  return MemberAt<TranslateBlock>(r, 0xfc);
}
inline const TranslateBlock* GetTranslateBlock(const Particle* r) {
  return MemberAt<TranslateBlock>(r, 0xfc);
}
inline const TranslateBlock* GetTranslateBlock(const SimpleParticle* r) {
  // The last block whose place SimpleParticle shares with Quad. It ends at 0x170, where the Quad
  // record has its rotate block, so that offset must not be reused for this kind.
  return MemberAt<TranslateBlock>(r, 0xfc);
}
inline const TranslateBlock* GetTranslateBlock(const Model* r) {
  return MemberAt<TranslateBlock>(r, 0xfc);
}
inline const TranslateBlock* GetTranslateBlock(const Stripe* r) {
  return MemberAt<TranslateBlock>(r, 0xf8);
}

// SimpleParticle has no rotate block and a scalar scale of its own.
inline const RotateBlock* GetRotateBlock(const ControlNull* r) {
  return MemberAt<RotateBlock>(r, 0x15c);
}
inline const RotateBlock* GetRotateBlock(const Quad* r) { return MemberAt<RotateBlock>(r, 0x170); }
inline const RotateBlock* GetRotateBlock(const Particle* r) {
  return MemberAt<RotateBlock>(r, 0x170);
}
inline const RotateBlock* GetRotateBlock(const Model* r) { return MemberAt<RotateBlock>(r, 0x170); }
inline const RotateBlock* GetRotateBlock(const Stripe* r) {
  return MemberAt<RotateBlock>(r, 0x16c);
}

inline const ScaleBlock* GetScaleBlock(const ControlNull* r) {
  return MemberAt<ScaleBlock>(r, 0x1d0);
}
inline const ScaleBlock* GetScaleBlock(const Quad* r) { return MemberAt<ScaleBlock>(r, 0x1e4); }
inline const ScaleBlock* GetScaleBlock(const Particle* r) { return MemberAt<ScaleBlock>(r, 0x1e4); }
inline const ScaleBlock* GetScaleBlock(const Model* r) { return MemberAt<ScaleBlock>(r, 0x1e4); }
// Without the uniform flag.
inline const StripeScaleBlock* GetScaleBlock(const Stripe* r) {
  // The block type matters as much as the offset, because it decides the 4-byte shift of the
  // fields. GetScaleValue reads at 0x1e0 + 4 = 0x1e4 here; returned as a ScaleBlock, the same call
  // would read at 0x1e8 and hit the wrong components.
  return MemberAt<StripeScaleBlock>(r, 0x1e0);
}

inline const ColorBlock* GetColorBlock(const ControlNull* r) {
  // The scale block ends at 0x1d0 + 120 = 0x248, so four bytes that belong to neither block lie
  // before the colour. Particle and Model have the same gap, from 0x25c to 0x260.
  return MemberAt<ColorBlock>(r, 0x24c);
}
inline const ColorBlock* GetColorBlock(const Particle* r) { return MemberAt<ColorBlock>(r, 0x260); }
inline const ColorBlock* GetColorBlock(const SimpleParticle* r) {
  // Between translate's end at 0x170 and this block lie 48 bytes of the kind's own fields, which
  // replace the rotate and scale blocks of its neighbours.
  return MemberAt<ColorBlock>(r, 0x1a0);
}
inline const ColorBlock* GetColorBlock(const Model* r) { return MemberAt<ColorBlock>(r, 0x260); }
// Corner 0 to 3.
inline const ColorBlock* GetColorBlock(const Quad* r, std::uint32_t corner) {
  // 0x2c is the 44-byte block size, so the corners lie at 0x264, 0x290, 0x2bc and 0x2e8. The index
  // is not checked here and has to stay below 4: a value of 4 gives 0x314, which runs into the
  // alpha group at 0x318.
  return MemberAt<ColorBlock>(r, 0x264 + 0x2c * corner);
}
// The strip's first (0) and second (1) edge colour.
inline const ColorBlock* GetColorBlock(const Stripe* r, std::uint32_t edge) {
  // Edge 0 lies at 0x25c and edge 1 at 0x288, ending at 0x2b4. The caller keeps the number at 0 or
  // 1, since a larger one reaches into the alpha group.
  return MemberAt<ColorBlock>(r, 0x25c + 0x2c * edge);
}

inline const AlphaGroup* GetAlphaGroup(const ControlNull* r) {
  // Follows the colour block directly (0x24c + 44 = 0x278). In the emitter kinds mapped below,
  // four more bytes separate the last colour block from the alpha group.
  return MemberAt<AlphaGroup>(r, 0x278);
}
// The four corner colours push this behind the Particle position by 0x88: three more blocks of
// 0x2c bytes, and a first colour block that starts four bytes later.
inline const AlphaGroup* GetAlphaGroup(const Quad* r) { return MemberAt<AlphaGroup>(r, 0x318); }
inline const AlphaGroup* GetAlphaGroup(const Particle* r) { return MemberAt<AlphaGroup>(r, 0x290); }
inline const AlphaGroup* GetAlphaGroup(const SimpleParticle* r) {
  return MemberAt<AlphaGroup>(r, 0x1d0);
}
inline const AlphaGroup* GetAlphaGroup(const Model* r) { return MemberAt<AlphaGroup>(r, 0x290); }
inline const AlphaGroup* GetAlphaGroup(const Stripe* r) { return MemberAt<AlphaGroup>(r, 0x2b8); }

inline const DrawStateBlock* GetDrawStateBlock(const Quad* r) {
  // Directly after the alpha group's 20 bytes (0x318 + 0x14). The other kinds with a draw state
  // keep the same distance, so moving one block in a record means moving both.
  return MemberAt<DrawStateBlock>(r, 0x32c);
}
inline const DrawStateBlock* GetDrawStateBlock(const Particle* r) {
  return MemberAt<DrawStateBlock>(r, 0x2a4);
}
// The Model record keeps the Particle record's layout up to its draw state.
inline const DrawStateBlock* GetDrawStateBlock(const Model* r) {
  return MemberAt<DrawStateBlock>(r, 0x2a4);
}
inline const DrawStateBlock* GetDrawStateBlock(const SimpleParticle* r) {
  return MemberAt<DrawStateBlock>(r, 0x1e4);
}
inline const DrawStateBlock* GetDrawStateBlock(const Stripe* r) {
  return MemberAt<DrawStateBlock>(r, 0x2cc);
}

// Layer 0 or 1.
inline const TextureLayerBlock* GetTextureLayerBlock(const Quad* r, std::uint32_t layer) {
  // The step 0x38 is the 56-byte block size: layer 0 is at 0x35c, layer 1 at 0x394. The first
  // layer begins 28 bytes after the draw state's end at 0x340, a gap that Particle and Stripe have
  // too.
  return MemberAt<TextureLayerBlock>(r, 0x35c + 0x38 * layer);
}
inline const TextureLayerBlock* GetTextureLayerBlock(const Particle* r, std::uint32_t layer) {
  return MemberAt<TextureLayerBlock>(r, 0x2d4 + 0x38 * layer);
}
inline const TextureLayerBlock* GetTextureLayerBlock(const Stripe* r, std::uint32_t layer) {
  // For Stripe the layers lie at 0x2fc and 0x334. As with the colour numbers, the layer number
  // goes into the offset unchecked, so it must be 0 or 1.
  return MemberAt<TextureLayerBlock>(r, 0x2fc + 0x38 * layer);
}

// Record-level forms of the block accessors: Accessor(record) reads the
// field of the record's block, and exists only for kinds that have it.
#define LUMORA_RECORD_BLOCK_FIELD(Accessor, Place)                                \
  template <typename Record>                                                      \
  inline auto Accessor(const Record* record)->decltype(Accessor(Place(record))) { \
    return Accessor(Place(record));                                               \
  }
// The trailing decltype repeats the body's expression so that a missing Place overload, or a block
// without the field, removes the template quietly instead of failing inside the body. The second
// parameter keeps these forms apart from the unnumbered ones: GetColor(quad, 2) resolves here,
// GetColor(particle) in the form above. Each expansion is a complete function template, so the
// uses take no semicolon.
#define LUMORA_NUMBERED_BLOCK_FIELD(Accessor, Place)               \
  template <typename Record>                                       \
  inline auto Accessor(const Record* record, std::uint32_t number) \
      ->decltype(Accessor(Place(record, number))) {                \
    return Accessor(Place(record, number));                        \
  }

// Traced for a Quad: GetGenerateType(quad) calls GetGenerationBlock(quad), which gives record +
// 0x74, and the block overload loads the word at + 0x00. Inside the template the block pointer
// cannot select the template again, because no Place function accepts a block. A field new to a
// block needs its own line in this list before it can be read from a record.
LUMORA_RECORD_BLOCK_FIELD(GetGenerateType, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRandomSeedType, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRandomSeed, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerateCount, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(GetConstantGenerationFrames, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(IsConstantGenerationEndless, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(GetBurstCount, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerationInterval, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerationIntervalRange, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(IsTimingGenerationEndless, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTimingRepeatCount, GetGenerationBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTimingTable, GetGenerationBlock)

LUMORA_RECORD_BLOCK_FIELD(GetGenerateShapeType, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGoalShapeType, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(IsTranslateSpeedAlongGenerateDirection, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetShapeAuxName, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetShapeModelName, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetShapeModelNameField, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerateShapeHollowRatio, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerateShapeSize, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerateShapeRotation, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerateShapeModelScale, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerateShapeAngle0, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerateShapeAngle1, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerateShapeAngle2, GetGenerateShapeBlock)
LUMORA_RECORD_BLOCK_FIELD(GetGenerateShapeAngle3, GetGenerateShapeBlock)

LUMORA_RECORD_BLOCK_FIELD(GetTranslateType, GetTranslateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTranslateValue, GetTranslateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTranslateValueRange, GetTranslateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTranslateValueCurve, GetTranslateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTranslateSpeed, GetTranslateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTranslateSpeedRange, GetTranslateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTranslateSpeedCurve, GetTranslateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTranslateAcceleration, GetTranslateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetTranslateAccelerationRange, GetTranslateBlock)

LUMORA_RECORD_BLOCK_FIELD(GetRotateType, GetRotateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRotateValue, GetRotateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRotateValueRange, GetRotateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRotateValueCurve, GetRotateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRotateSpeed, GetRotateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRotateSpeedRange, GetRotateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRotateSpeedCurve, GetRotateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRotateAcceleration, GetRotateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetRotateAccelerationRange, GetRotateBlock)

LUMORA_RECORD_BLOCK_FIELD(GetScaleType, GetScaleBlock)
LUMORA_RECORD_BLOCK_FIELD(IsScaleUniform, GetScaleBlock)
LUMORA_RECORD_BLOCK_FIELD(GetScaleValue, GetScaleBlock)
LUMORA_RECORD_BLOCK_FIELD(GetScaleValueRange, GetScaleBlock)
LUMORA_RECORD_BLOCK_FIELD(GetScaleValueCurve, GetScaleBlock)
LUMORA_RECORD_BLOCK_FIELD(GetScaleSpeed, GetScaleBlock)
LUMORA_RECORD_BLOCK_FIELD(GetScaleSpeedRange, GetScaleBlock)
LUMORA_RECORD_BLOCK_FIELD(GetScaleSpeedCurve, GetScaleBlock)
LUMORA_RECORD_BLOCK_FIELD(GetScaleAcceleration, GetScaleBlock)
LUMORA_RECORD_BLOCK_FIELD(GetScaleAccelerationRange, GetScaleBlock)

LUMORA_RECORD_BLOCK_FIELD(GetColor, GetColorBlock)
LUMORA_RECORD_BLOCK_FIELD(GetColorRange, GetColorBlock)
LUMORA_RECORD_BLOCK_FIELD(IsColorRandomShared, GetColorBlock)
LUMORA_RECORD_BLOCK_FIELD(GetColorCurve, GetColorBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetColor, GetColorBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetColorRange, GetColorBlock)
LUMORA_NUMBERED_BLOCK_FIELD(IsColorRandomShared, GetColorBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetColorCurve, GetColorBlock)

LUMORA_RECORD_BLOCK_FIELD(GetAlphaType, GetAlphaGroup)
LUMORA_RECORD_BLOCK_FIELD(GetAlpha, GetAlphaGroup)
LUMORA_RECORD_BLOCK_FIELD(GetAlphaRange, GetAlphaGroup)
LUMORA_RECORD_BLOCK_FIELD(GetAlphaCurve, GetAlphaGroup)

LUMORA_RECORD_BLOCK_FIELD(IsAlphaTestEnabled, GetDrawStateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetAlphaTestType, GetDrawStateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetAlphaTestReference, GetDrawStateBlock)
LUMORA_RECORD_BLOCK_FIELD(IsBackFaceCulling, GetDrawStateBlock)
LUMORA_RECORD_BLOCK_FIELD(IsDepthWrite, GetDrawStateBlock)
LUMORA_RECORD_BLOCK_FIELD(GetDepthTestType, GetDrawStateBlock)

LUMORA_NUMBERED_BLOCK_FIELD(GetAuxName, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetTextureName, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetAddressType, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetFilterType, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetAnimationType, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetFrameLength, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetPatternDivision, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(IsFrameRandom, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetCropRandomRange, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetScrollSpeedU, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetScrollSpeedV, GetTextureLayerBlock)
LUMORA_NUMBERED_BLOCK_FIELD(GetPatternTable, GetTextureLayerBlock)

#undef LUMORA_RECORD_BLOCK_FIELD
#undef LUMORA_NUMBERED_BLOCK_FIELD

}  // namespace lm3::res

#endif  // LUMORA_CORE_EMITTER_COMMON_RECORD_H
