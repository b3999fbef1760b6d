// Every shared-block and common-part accessor against a file from the
// effect-file writer: each field gets a value of its own at the offset the
// record layouts give (literals here, independent of the accessors), and
// every accessor must read back exactly its field.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/emitter_common_record.h"
#include "effect_file_test_util.h"
#include "record_round_trip.h"
#include "tools/effect_file_writer.h"
#include "tools/effect_record_fields.h"

namespace lm3 {
namespace {

using testing::Read;
using testing::Reading;

// Pairs what the writer needs to place a field (name, offset, encoding) with the call that reads
// it back. The read takes an untyped pointer so that fields of unrelated record types fit in one
// list. The closure casts without a check, so it must be given a record of the kind the list was
// built for.
struct FieldCase {
  tools::RecordField field;
  std::function<Reading(const void*)> read;
};

// Needs a type called Record in scope where it is expanded, as a template parameter or a local
// alias, because the cast in the closure selects the accessor overload through it. The label is
// made from the accessor's own name, so a failure message cannot name a different accessor from
// the one called.
#define FIELD(Accessor, offset, kind)                                                    \
  FieldCase {                                                                            \
    {#Accessor, offset, tools::FieldEncoding::kind},                                     \
        [](const void* r) { return Read(res::Accessor(static_cast<const Record*>(r))); } \
  }
// The indexed form. The number is captured by value because the closure outlives the function that
// builds the list, and it must be a plain variable name since it stands in the capture list. The
// label carries it too, so corner 2 shows up as "GetColor 2".
#define NUMBERED_FIELD(Accessor, number, offset, kind)                            \
  FieldCase {                                                                     \
    {#Accessor " " + std::to_string(number), offset, tools::FieldEncoding::kind}, \
        [number](const void* r) {                                                 \
          return Read(res::Accessor(static_cast<const Record*>(r), number));      \
        }                                                                         \
  }

using Fields = std::vector<FieldCase>;

// Fields up to the draw order keep their place; those from the user data on move down by shift.
// Leaving out the depth-sorted flag and passing shift 4 belong together: the user data then lies
// at 0x54 - 4 = 0x50, where the flag would be, and the colour rate at 0x70 - 4 = 0x6c.
template <typename Record, bool kDrawFlags, bool kDepthSorted>
void AddEmitterCommonFields(Fields& f, std::uint32_t shift) {
  // The branch not taken is discarded at instantiation, so a record type that has no such accessor
  // still compiles.
  if constexpr (kDrawFlags) {
    f.push_back(FIELD(GetDrawFlags, 0x34, U32));
  }
  f.push_back(FIELD(GetStartDelay, 0x3c, U32));
  f.push_back(FIELD(GetStartDelayRange, 0x40, U32));
  f.push_back(FIELD(GetLife, 0x44, U32));
  f.push_back(FIELD(GetLifeRange, 0x48, U32));
  f.push_back(FIELD(GetDrawOrder, 0x4c, F32));
  if constexpr (kDepthSorted) {
    f.push_back(FIELD(IsDepthSorted, 0x50, Flag));
  }
  f.push_back(FIELD(GetUserData, 0x54 - shift, UserData));
  f.push_back(FIELD(GetTranslateParentInfluenceType, 0x5c - shift, U32));
  f.push_back(FIELD(GetRotateParentInfluenceType, 0x60 - shift, U32));
  f.push_back(FIELD(GetScaleParentInfluenceType, 0x64 - shift, U32));
  f.push_back(FIELD(GetAlphaParentInfluenceType, 0x68 - shift, U32));
  f.push_back(FIELD(GetAlphaParentInfluenceRate, 0x6c - shift, F32));
  f.push_back(FIELD(GetColorParentInfluenceRate, 0x70 - shift, F32));
}

// Offsets count from the block's start. In a Quad the block starts at 0x74, so the timing table
// lies at 0x74 + 0x2c = 0xa0 and the shape block follows at 0xa8.
template <typename Record>
void AddGenerationFields(Fields& f, std::uint32_t at) {
  f.push_back(FIELD(GetGenerateType, at + 0x00, U32));
  f.push_back(FIELD(GetRandomSeedType, at + 0x04, U32));
  f.push_back(FIELD(GetRandomSeed, at + 0x08, U32));
  f.push_back(FIELD(GetGenerateCount, at + 0x0c, U32));
  f.push_back(FIELD(GetConstantGenerationFrames, at + 0x10, U32));
  f.push_back(FIELD(IsConstantGenerationEndless, at + 0x14, Flag));
  f.push_back(FIELD(GetBurstCount, at + 0x18, U32));
  f.push_back(FIELD(GetGenerationInterval, at + 0x1c, U32));
  f.push_back(FIELD(GetGenerationIntervalRange, at + 0x20, U32));
  f.push_back(FIELD(IsTimingGenerationEndless, at + 0x24, Flag));
  f.push_back(FIELD(GetTimingRepeatCount, at + 0x28, U32));
  f.push_back(FIELD(GetTimingTable, at + 0x2c, FloatCurve));
}

// With the direction word (ControlNull, emitters) or without (FieldGoal).
template <typename Record, bool kDirectionWord>
void AddShapeFields(Fields& f, std::uint32_t at) {
  // Without the direction word everything after the type moves 4 bytes down. For a block at 0x40
  // the aux name is then at 0x40 + 0x08 - 4 = 0x44, directly behind the type.
  const std::uint32_t d = kDirectionWord ? 0 : 4;
  if constexpr (kDirectionWord) {
    f.push_back(FIELD(GetGenerateShapeType, at + 0x00, U32));
    // The flag is the second byte of its word, hence the odd offset; in a Quad that is 0xa8 + 0x05
    // = 0xad.
    f.push_back(FIELD(IsTranslateSpeedAlongGenerateDirection, at + 0x05, Flag));
  } else {
    f.push_back(FIELD(GetGoalShapeType, at + 0x00, U32));
  }
  f.push_back(FIELD(GetShapeAuxName, at + 0x08 - d, String));
  f.push_back(FIELD(GetShapeModelName, at + 0x0c - d, String));
  f.push_back(FIELD(GetGenerateShapeHollowRatio, at + 0x10 - d, F32));
  f.push_back(FIELD(GetGenerateShapeSize, at + 0x14 - d, Vec4));
  f.push_back(FIELD(GetGenerateShapeRotation, at + 0x24 - d, Vec4));
  f.push_back(FIELD(GetGenerateShapeModelScale, at + 0x34 - d, Vec4));
  f.push_back(FIELD(GetGenerateShapeAngle0, at + 0x44 - d, F32));
  f.push_back(FIELD(GetGenerateShapeAngle1, at + 0x48 - d, F32));
  f.push_back(FIELD(GetGenerateShapeAngle2, at + 0x4c - d, F32));
  f.push_back(FIELD(GetGenerateShapeAngle3, at + 0x50 - d, F32));
}

// Value and speed each have a base, a range and a curve, while the acceleration has no curve. The
// block ends with a 16-byte vector at 0x64, so it spans 0x74 bytes: in a Quad it runs from 0xfc to
// 0x170, where the rotate block starts.
template <typename Record>
void AddTranslateFields(Fields& f, std::uint32_t at) {
  f.push_back(FIELD(GetTranslateType, at + 0x00, U32));
  f.push_back(FIELD(GetTranslateValue, at + 0x04, Vec4));
  f.push_back(FIELD(GetTranslateValueRange, at + 0x14, Vec4));
  f.push_back(FIELD(GetTranslateValueCurve, at + 0x24, VectorCurve));
  f.push_back(FIELD(GetTranslateSpeed, at + 0x2c, Vec4));
  f.push_back(FIELD(GetTranslateSpeedRange, at + 0x3c, Vec4));
  f.push_back(FIELD(GetTranslateSpeedCurve, at + 0x4c, VectorCurve));
  f.push_back(FIELD(GetTranslateAcceleration, at + 0x54, Vec4));
  f.push_back(FIELD(GetTranslateAccelerationRange, at + 0x64, Vec4));
}

// Field for field the same layout as the translate block, so a change of one offset here should be
// held against the other. In a Quad it ends at 0x170 + 0x74 = 0x1e4, the start of the scale block.
template <typename Record>
void AddRotateFields(Fields& f, std::uint32_t at) {
  f.push_back(FIELD(GetRotateType, at + 0x00, U32));
  f.push_back(FIELD(GetRotateValue, at + 0x04, Vec4));
  f.push_back(FIELD(GetRotateValueRange, at + 0x14, Vec4));
  f.push_back(FIELD(GetRotateValueCurve, at + 0x24, VectorCurve));
  f.push_back(FIELD(GetRotateSpeed, at + 0x2c, Vec4));
  f.push_back(FIELD(GetRotateSpeedRange, at + 0x3c, Vec4));
  f.push_back(FIELD(GetRotateSpeedCurve, at + 0x4c, VectorCurve));
  f.push_back(FIELD(GetRotateAcceleration, at + 0x54, Vec4));
  f.push_back(FIELD(GetRotateAccelerationRange, at + 0x64, Vec4));
}

template <typename Record, bool kUniformFlag>
void AddScaleFields(Fields& f, std::uint32_t at) {
  // The uniform flag takes up a word of its own after the type and pushes the rest up by 4. A
  // Quad's scale value is at 0x1e4 + 4 + 4 = 0x1ec. A Stripe's is at 0x1e0 + 4 = 0x1e4, which is 8
  // less: 4 from the earlier block start and 4 from the absent flag.
  const std::uint32_t u = kUniformFlag ? 4 : 0;
  f.push_back(FIELD(GetScaleType, at + 0x00, U32));
  if constexpr (kUniformFlag) {
    f.push_back(FIELD(IsScaleUniform, at + 0x04, Flag));
  }
  f.push_back(FIELD(GetScaleValue, at + 0x04 + u, Vec4));
  f.push_back(FIELD(GetScaleValueRange, at + 0x14 + u, Vec4));
  f.push_back(FIELD(GetScaleValueCurve, at + 0x24 + u, VectorCurve));
  f.push_back(FIELD(GetScaleSpeed, at + 0x2c + u, Vec4));
  f.push_back(FIELD(GetScaleSpeedRange, at + 0x3c + u, Vec4));
  f.push_back(FIELD(GetScaleSpeedCurve, at + 0x4c + u, VectorCurve));
  f.push_back(FIELD(GetScaleAcceleration, at + 0x54 + u, Vec4));
  f.push_back(FIELD(GetScaleAccelerationRange, at + 0x64 + u, Vec4));
}

// For records with a single colour, whose accessors take no index. The shared flag is one byte at
// 0x20 and the curve starts at the next word.
template <typename Record>
void AddColorFields(Fields& f, std::uint32_t at) {
  f.push_back(FIELD(GetColor, at + 0x00, Vec4));
  f.push_back(FIELD(GetColorRange, at + 0x10, Vec4));
  f.push_back(FIELD(IsColorRandomShared, at + 0x20, Flag));
  f.push_back(FIELD(GetColorCurve, at + 0x24, VectorCurve));
}

// The same layout as the single colour block, read through accessors that take the colour's
// number; at must already point to that colour's own block.
template <typename Record>
void AddNumberedColorFields(Fields& f, std::uint32_t number, std::uint32_t at) {
  f.push_back(NUMBERED_FIELD(GetColor, number, at + 0x00, Vec4));
  f.push_back(NUMBERED_FIELD(GetColorRange, number, at + 0x10, Vec4));
  f.push_back(NUMBERED_FIELD(IsColorRandomShared, number, at + 0x20, Flag));
  f.push_back(NUMBERED_FIELD(GetColorCurve, number, at + 0x24, VectorCurve));
}

template <typename Record>
void AddAlphaFields(Fields& f, std::uint32_t at) {
  f.push_back(FIELD(GetAlphaType, at + 0x00, U32));
  f.push_back(FIELD(GetAlpha, at + 0x04, F32));
  f.push_back(FIELD(GetAlphaRange, at + 0x08, F32));
  f.push_back(FIELD(GetAlphaCurve, at + 0x0c, FloatCurve));
}

// Culling and depth write are neighbouring bytes of one word. An accessor that tested the whole
// word would answer for both, which the one-flag-at-a-time test shows.
template <typename Record>
void AddDrawStateFields(Fields& f, std::uint32_t at) {
  f.push_back(FIELD(IsAlphaTestEnabled, at + 0x00, Flag));
  f.push_back(FIELD(GetAlphaTestType, at + 0x04, U32));
  f.push_back(FIELD(GetAlphaTestReference, at + 0x08, F32));
  f.push_back(FIELD(IsBackFaceCulling, at + 0x0c, Flag));
  f.push_back(FIELD(IsDepthWrite, at + 0x0d, Flag));
  f.push_back(FIELD(GetDepthTestType, at + 0x10, U32));
}

// The layer number only selects what the accessor reads. The caller passes the matching start, and
// the two starts used in this program's records lie 0x38 apart, for instance 0x35c and 0x394 in a
// Quad.
template <typename Record>
void AddTextureLayerFields(Fields& f, std::uint32_t layer, std::uint32_t at) {
  f.push_back(NUMBERED_FIELD(GetAuxName, layer, at + 0x00, String));
  f.push_back(NUMBERED_FIELD(GetTextureName, layer, at + 0x04, String));
  f.push_back(NUMBERED_FIELD(GetAddressType, layer, at + 0x08, U32));
  f.push_back(NUMBERED_FIELD(GetFilterType, layer, at + 0x0c, U32));
  f.push_back(NUMBERED_FIELD(GetAnimationType, layer, at + 0x10, U32));
  f.push_back(NUMBERED_FIELD(GetFrameLength, layer, at + 0x14, U32));
  f.push_back(NUMBERED_FIELD(GetPatternDivision, layer, at + 0x18, U32));
  f.push_back(NUMBERED_FIELD(IsFrameRandom, layer, at + 0x1c, Flag));
  f.push_back(NUMBERED_FIELD(GetCropRandomRange, layer, at + 0x20, U32));
  f.push_back(NUMBERED_FIELD(GetScrollSpeedU, layer, at + 0x24, F32));
  f.push_back(NUMBERED_FIELD(GetScrollSpeedV, layer, at + 0x28, F32));
  f.push_back(NUMBERED_FIELD(GetPatternTable, layer, at + 0x2c, PatternTable));
}

// The block places of each kind, from the record layouts.
Fields QuadFields() {
  using Record = res::Quad;
  Fields f;
  AddEmitterCommonFields<Record, true, true>(f, 0);
  AddGenerationFields<Record>(f, 0x74);
  AddShapeFields<Record, true>(f, 0xa8);
  AddTranslateFields<Record>(f, 0xfc);
  AddRotateFields<Record>(f, 0x170);
  AddScaleFields<Record, true>(f, 0x1e4);
  // One colour per corner, 0x2c bytes each: the starts are 0x264, 0x290, 0x2bc and 0x2e8. The last
  // ends at 0x314, and the alpha block starts one word further on at 0x318.
  for (std::uint32_t corner = 0; corner < 4; ++corner) {
    AddNumberedColorFields<Record>(f, corner, 0x264 + 0x2c * corner);
  }
  AddAlphaFields<Record>(f, 0x318);
  AddDrawStateFields<Record>(f, 0x32c);
  AddTextureLayerFields<Record>(f, 0, 0x35c);
  AddTextureLayerFields<Record>(f, 1, 0x394);
  return f;
}

// Equal to Quad up to and including the scale block. One colour block replaces four and starts 4
// bytes earlier, so the blocks behind it lie 3 * 0x2c + 4 = 0x88 lower: alpha at 0x318 - 0x88 =
// 0x290, the first texture layer at 0x35c - 0x88 = 0x2d4.
Fields ParticleFields() {
  using Record = res::Particle;
  Fields f;
  AddEmitterCommonFields<Record, true, true>(f, 0);
  AddGenerationFields<Record>(f, 0x74);
  AddShapeFields<Record, true>(f, 0xa8);
  AddTranslateFields<Record>(f, 0xfc);
  AddRotateFields<Record>(f, 0x170);
  AddScaleFields<Record, true>(f, 0x1e4);
  AddColorFields<Record>(f, 0x260);
  AddAlphaFields<Record>(f, 0x290);
  AddDrawStateFields<Record>(f, 0x2a4);
  AddTextureLayerFields<Record>(f, 0, 0x2d4);
  AddTextureLayerFields<Record>(f, 1, 0x30c);
  return f;
}

// Has no rotate, scale or texture layer entries, so the colour block comes soon after the
// translate block, which ends at 0x170.
Fields SimpleParticleFields() {
  using Record = res::SimpleParticle;
  Fields f;
  AddEmitterCommonFields<Record, false, true>(f, 0);
  AddGenerationFields<Record>(f, 0x74);
  AddShapeFields<Record, true>(f, 0xa8);
  AddTranslateFields<Record>(f, 0xfc);
  AddColorFields<Record>(f, 0x1a0);
  AddAlphaFields<Record>(f, 0x1d0);
  AddDrawStateFields<Record>(f, 0x1e4);
  return f;
}

// The block places are those of Particle, without the draw flags and the texture layers.
Fields ModelFields() {
  using Record = res::Model;
  Fields f;
  AddEmitterCommonFields<Record, false, true>(f, 0);
  AddGenerationFields<Record>(f, 0x74);
  AddShapeFields<Record, true>(f, 0xa8);
  AddTranslateFields<Record>(f, 0xfc);
  AddRotateFields<Record>(f, 0x170);
  AddScaleFields<Record, true>(f, 0x1e4);
  AddColorFields<Record>(f, 0x260);
  AddAlphaFields<Record>(f, 0x290);
  AddDrawStateFields<Record>(f, 0x2a4);
  return f;
}

// From UserData on 4 bytes earlier than Quad, from the scale block's fields
// on 8 bytes earlier.
Fields StripeFields() {
  using Record = res::Stripe;
  Fields f;
  // The shift of 4 goes with the missing depth-sorted flag; a flag entry at 0x50 would collide
  // with the user data, which a Stripe keeps there.
  AddEmitterCommonFields<Record, false, false>(f, 4);
  AddGenerationFields<Record>(f, 0x70);
  AddShapeFields<Record, true>(f, 0xa4);
  AddTranslateFields<Record>(f, 0xf8);
  AddRotateFields<Record>(f, 0x16c);
  AddScaleFields<Record, false>(f, 0x1e0);
  AddNumberedColorFields<Record>(f, 0, 0x25c);
  AddNumberedColorFields<Record>(f, 1, 0x288);
  AddAlphaFields<Record>(f, 0x2b8);
  AddDrawStateFields<Record>(f, 0x2cc);
  AddTextureLayerFields<Record>(f, 0, 0x2fc);
  AddTextureLayerFields<Record>(f, 1, 0x334);
  return f;
}

// Listed by hand because the common helper would also add the parent influence accessors, which
// this list does not include. The user data is at 0x50, as in a Stripe.
Fields MassParticleFields() {
  using Record = res::MassParticle;
  Fields f;
  f.push_back(FIELD(GetStartDelay, 0x3c, U32));
  f.push_back(FIELD(GetStartDelayRange, 0x40, U32));
  f.push_back(FIELD(GetLife, 0x44, U32));
  f.push_back(FIELD(GetLifeRange, 0x48, U32));
  f.push_back(FIELD(GetDrawOrder, 0x4c, F32));
  f.push_back(FIELD(GetUserData, 0x50, UserData));
  return f;
}

// The blocks from generation to scale start 0x14 bytes lower than in a Quad, for example 0x74 -
// 0x14 = 0x60. The alpha block follows the colour block without a gap: 0x24c + 0x2c = 0x278.
Fields ControlNullFields() {
  using Record = res::ControlNull;
  Fields f;
  AddGenerationFields<Record>(f, 0x60);
  AddShapeFields<Record, true>(f, 0x94);
  AddTranslateFields<Record>(f, 0xe8);
  AddRotateFields<Record>(f, 0x15c);
  AddScaleFields<Record, true>(f, 0x1d0);
  AddColorFields<Record>(f, 0x24c);
  AddAlphaFields<Record>(f, 0x278);
  return f;
}

// The one list built without the direction word, so this is where the shape block's 4-byte
// reduction is exercised.
Fields FieldGoalFields() {
  using Record = res::FieldGoal;
  Fields f;
  AddShapeFields<Record, false>(f, 0x40);
  return f;
}

#undef FIELD
#undef NUMBERED_FIELD

// The node type goes to the writer and the checks, the name to the failure trace. Fields come from
// a function, so each test builds its own list when it runs.
struct KindCase {
  const char* name;
  std::uint32_t nodeType;
  Fields (*fields)();
};

const KindCase kKinds[] = {
    {"Quad", NodeTypeConst_EmitterQuad, QuadFields},
    {"Particle", NodeTypeConst_EmitterParticle, ParticleFields},
    {"SimpleParticle", NodeTypeConst_EmitterSimpleParticle, SimpleParticleFields},
    {"MassParticle", NodeTypeConst_EmitterMassParticle, MassParticleFields},
    {"Model", NodeTypeConst_EmitterModel, ModelFields},
    {"Stripe", NodeTypeConst_EmitterStripe, StripeFields},
    {"ControlNull", NodeTypeConst_ControlNull, ControlNullFields},
    {"FieldGoal", NodeTypeConst_FieldGoal, FieldGoalFields},
};

// Writes every non-flag field with its value and, when flagAt is one of
// the fields, that one flag.
testing::LoadedEffect WriteFields(const KindCase& kind, const Fields& fields,
                                  std::uint32_t flagAt) {
  tools::EffectFileWriter writer;
  const tools::EffectFileWriter::NodeId node =
      writer.AddNode(tools::EffectFileWriter::kRoot, kind.nodeType);
  for (const FieldCase& field : fields) {
    // The last argument is true for the field at flagAt and false for the others, so at most one
    // flag in the file is on.
    testing::WriteFieldValue(writer, node, kind.nodeType, field.field, field.field.at == flagAt);
  }
  return testing::Load(writer);
}

TEST(EmitterBlocksTest, EveryAccessorReadsTheValueAtItsOffset) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const Fields fields = kind.fields();
    // No field lies at kNone, so this file has its flags off.
    testing::LoadedEffect loaded = WriteFields(kind, fields, tools::kNone);
    ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
    // The node was the first one added after the root, hence index 1.
    const void* record = loaded.Record(1);
    for (const FieldCase& field : fields) {
      // A flag has only two values and cannot tell its own byte from another's, so flags are left
      // to the next test.
      if (field.field.encoding != tools::FieldEncoding::Flag) {
        testing::ExpectReadsItsValue(kind.nodeType, field.field, field.read(record));
      }
    }
  }
}

// One file per flag, with only that flag set among the fields that are
// flags: it alone reads as on.
TEST(EmitterBlocksTest, EachFlagReadsItsOwnByte) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const Fields fields = kind.fields();
    // The work grows with the square of the flag count: a Quad has 12 flags, giving 12 files with
    // 12 checks each. MassParticle and FieldGoal have no flags and write no file here.
    for (const FieldCase& set : fields) {
      if (set.field.encoding != tools::FieldEncoding::Flag) {
        continue;
      }
      testing::LoadedEffect loaded = WriteFields(kind, fields, set.field.at);
      ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
      for (const FieldCase& field : fields) {
        if (field.field.encoding == tools::FieldEncoding::Flag) {
          // Getting a bool out of the variant throws if the accessor returned some other type, so
          // an accessor for a flag has to return a real bool.
          EXPECT_EQ(std::get<bool>(field.read(loaded.Record(1))), field.field.at == set.field.at)
              << field.field.name << " with " << set.field.name << " set";
        }
      }
    }
  }
}

TEST(EmitterBlocksTest, EmitterTypeAndStripeShift) {
  tools::EffectFileWriter writer;
  const auto quad = writer.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_EmitterQuad);
  const auto stripe = writer.AddNode(tools::EffectFileWriter::kRoot, NodeTypeConst_EmitterStripe);
  // The same words at the same offsets: a Stripe reads each as the field
  // that lies 4 bytes later in a Quad.
  for (const auto node : {quad, stripe}) {
    // Four distinct values, so a reading names the word it came from. The word at 0x5c is the
    // Quad's translate influence and, as 0x60 - 4, the Stripe's rotate influence. The word at 0x74
    // starts the Quad's generation block but is the second word of the Stripe's, which starts at
    // 0x70.
    writer.SetU32(node, 0x5c, 22);
    writer.SetU32(node, 0x60, 33);
    writer.SetU32(node, 0x74, 44);
    writer.SetU32(node, 0x78, 55);
  }
  testing::LoadedEffect loaded = testing::Load(writer);
  ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
  const auto* q = reinterpret_cast<const res::Quad*>(loaded.Record(quad));
  const auto* s = reinterpret_cast<const res::Stripe*>(loaded.Record(stripe));
  EXPECT_EQ(res::GetEmitterType(q), EmitterTypeConst_Quad);
  EXPECT_EQ(res::GetEmitterType(s), EmitterTypeConst_Stripe);
  EXPECT_EQ(res::GetTranslateParentInfluenceType(q), 22u);
  EXPECT_EQ(res::GetRotateParentInfluenceType(s), 22u);
  EXPECT_EQ(res::GetRotateParentInfluenceType(q), 33u);
  EXPECT_EQ(res::GetScaleParentInfluenceType(s), 33u);
  EXPECT_EQ(res::GetGenerateType(q), 44u);
  EXPECT_EQ(res::GetRandomSeedType(s), 44u);
  EXPECT_EQ(res::GetRandomSeedType(q), 55u);
  EXPECT_EQ(res::GetRandomSeed(s), 55u);
}

}  // namespace
}  // namespace lm3
