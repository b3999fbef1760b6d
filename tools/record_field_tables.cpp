/*
 * Supplies the pieces from which the per-kind tables are put together. A table function such as
 * QuadFields creates an empty RecordFields and passes it through these helpers, which append a
 * name, an absolute offset and an encoding for each field. A helper adds the block's start to
 * offsets that are fixed within the block, so one layout serves records that keep it at different
 * places. Blocks that occur more than once in a record take a prefix, which keeps the names apart.
 */
#include "tools/record_field_tables.h"

#include <utility>

namespace lm3::tools::internal {

// Appends in call order and compares nothing with earlier entries, so distinct names and offsets
// are up to the tables.
void AddField(RecordFields& fields, std::string name, std::uint32_t at, FieldEncoding encoding) {
  fields.push_back({std::move(name), at, encoding});
}

void AddEmitterCommonPart(RecordFields& f, std::uint32_t shift) {
  AddField(f, "EmitterType", 0x38, U32);
  AddField(f, "StartDelay", 0x3c, U32);
  AddField(f, "StartDelayRange", 0x40, U32);
  AddField(f, "Life", 0x44, U32);
  AddField(f, "LifeRange", 0x48, U32);
  AddField(f, "DrawOrder", 0x4c, F32);
  // The flag fills the word at 0x50, and only what follows it moves. With shift 4, UserData goes
  // from 0x54 to 0x50 and ColorParentInfluenceRate from 0x70 to 0x6c, while the fields up to
  // DrawOrder keep their places.
  if (shift == 0) AddField(f, "DepthSorted", 0x50, Flag);
  AddField(f, "UserData", 0x54 - shift, UserData);
  AddField(f, "TranslateParentInfluenceType", 0x5c - shift, U32);
  AddField(f, "RotateParentInfluenceType", 0x60 - shift, U32);
  AddField(f, "ScaleParentInfluenceType", 0x64 - shift, U32);
  AddField(f, "AlphaParentInfluenceType", 0x68 - shift, U32);
  AddField(f, "AlphaParentInfluenceRate", 0x6c - shift, F32);
  AddField(f, "ColorParentInfluenceRate", 0x70 - shift, F32);
}

// The curve at the end takes 8 bytes, so the block is 0x34 bytes long. Each flag takes one byte,
// but the next field starts at the following 4-byte boundary.
void AddGenerationBlock(RecordFields& f, std::uint32_t at) {
  AddField(f, "GenerateType", at + 0x00, U32);
  AddField(f, "RandomSeedType", at + 0x04, U32);
  AddField(f, "RandomSeed", at + 0x08, U32);
  AddField(f, "GenerateCount", at + 0x0c, U32);
  AddField(f, "ConstantGenerationFrames", at + 0x10, U32);
  AddField(f, "ConstantGenerationEndless", at + 0x14, Flag);
  AddField(f, "BurstCount", at + 0x18, U32);
  AddField(f, "GenerationInterval", at + 0x1c, U32);
  AddField(f, "GenerationIntervalRange", at + 0x20, U32);
  AddField(f, "TimingGenerationEndless", at + 0x24, Flag);
  AddField(f, "TimingRepeatCount", at + 0x28, U32);
  AddField(f, "TimingTable", at + 0x2c, FloatCurve);
}

void AddGenerateShapeBlock(RecordFields& f, std::uint32_t at) {
  AddField(f, "GenerateShapeType", at + 0x00, U32);
  // This flag is the second byte of the word after the type; the table leaves the byte at 0x04
  // unnamed.
  AddField(f, "TranslateSpeedAlongGenerateDirection", at + 0x05, Flag);
  AddField(f, "ShapeAuxName", at + 0x08, String);
  AddField(f, "ShapeModelName", at + 0x0c, String);
  AddField(f, "GenerateShapeHollowRatio", at + 0x10, F32);
  AddField(f, "GenerateShapeSize", at + 0x14, Vec4);
  AddField(f, "GenerateShapeRotation", at + 0x24, Vec4);
  AddField(f, "GenerateShapeModelScale", at + 0x34, Vec4);
  AddField(f, "GenerateShapeAngle0", at + 0x44, F32);
  AddField(f, "GenerateShapeAngle1", at + 0x48, F32);
  AddField(f, "GenerateShapeAngle2", at + 0x4c, F32);
  AddField(f, "GenerateShapeAngle3", at + 0x50, F32);
}

void AddTransformBlock(RecordFields& f, const std::string& prefix, std::uint32_t at,
                       bool uniformFlag) {
  AddField(f, prefix + "Type", at + 0x00, U32);
  if (uniformFlag) AddField(f, prefix + "Uniform", at + 0x04, Flag);
  // The uniform flag takes a 4-byte slot and pushes the rest back. Translate at 0xfc has its value
  // at 0x100, while Scale at 0x1e4 has the flag at 0x1e8 and its value at 0x1ec. The block is thus
  // 0x74 or 0x78 bytes long.
  const std::uint32_t u = uniformFlag ? 4 : 0;
  AddField(f, prefix + "Value", at + u + 0x04, Vec4);
  AddField(f, prefix + "ValueRange", at + u + 0x14, Vec4);
  AddField(f, prefix + "ValueCurve", at + u + 0x24, VectorCurve);
  AddField(f, prefix + "Speed", at + u + 0x2c, Vec4);
  AddField(f, prefix + "SpeedRange", at + u + 0x3c, Vec4);
  AddField(f, prefix + "SpeedCurve", at + u + 0x4c, VectorCurve);
  AddField(f, prefix + "Acceleration", at + u + 0x54, Vec4);
  AddField(f, prefix + "AccelerationRange", at + u + 0x64, Vec4);
}

void AddColorBlock(RecordFields& f, const std::string& color, std::uint32_t at) {
  // The centre takes the bare prefix as its name, and the other three add a suffix. The block is
  // 0x2c bytes long.
  AddField(f, color, at + 0x00, Vec4);
  AddField(f, color + "Range", at + 0x10, Vec4);
  AddField(f, color + "RandomShared", at + 0x20, Flag);
  AddField(f, color + "Curve", at + 0x24, VectorCurve);
}

void AddAlphaGroup(RecordFields& f, std::uint32_t at) {
  AddField(f, "AlphaType", at + 0x00, U32);
  AddField(f, "Alpha", at + 0x04, F32);
  AddField(f, "AlphaRange", at + 0x08, F32);
  AddField(f, "AlphaCurve", at + 0x0c, FloatCurve);
}

void AddDrawStateBlock(RecordFields& f, std::uint32_t at) {
  AddField(f, "AlphaTestEnabled", at + 0x00, Flag);
  AddField(f, "AlphaTestType", at + 0x04, U32);
  AddField(f, "AlphaTestReference", at + 0x08, F32);
  AddField(f, "BackFaceCulling", at + 0x0c, Flag);
  // Shares a word with BackFaceCulling, one byte each, so it is at 0x0d and not at the next 4-byte
  // boundary.
  AddField(f, "DepthWrite", at + 0x0d, Flag);
  AddField(f, "DepthTestType", at + 0x10, U32);
}

void AddTextureLayerBlock(RecordFields& f, std::uint32_t layer, std::uint32_t at) {
  // Layer 1 of the Quad, at 0x394, has Layer1FilterType at 0x3a0. The records place consecutive
  // layers 0x38 bytes apart, which leaves 12 bytes for the pattern table at the end.
  const std::string prefix = "Layer" + std::to_string(layer);
  AddField(f, prefix + "AuxName", at + 0x00, String);
  AddField(f, prefix + "TextureName", at + 0x04, String);
  AddField(f, prefix + "AddressType", at + 0x08, U32);
  AddField(f, prefix + "FilterType", at + 0x0c, U32);
  AddField(f, prefix + "AnimationType", at + 0x10, U32);
  AddField(f, prefix + "FrameLength", at + 0x14, U32);
  AddField(f, prefix + "PatternDivision", at + 0x18, U32);
  AddField(f, prefix + "FrameRandom", at + 0x1c, Flag);
  AddField(f, prefix + "CropRandomRange", at + 0x20, U32);
  AddField(f, prefix + "ScrollSpeedU", at + 0x24, F32);
  AddField(f, prefix + "ScrollSpeedV", at + 0x28, F32);
  AddField(f, prefix + "PatternTable", at + 0x2c, Pattern);
}

}  // namespace lm3::tools::internal
