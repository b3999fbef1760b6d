// Field table of the MassParticle record: the emitter common part up to
// UserData, then a layout of its own.

#include "tools/record_field_tables.h"

namespace lm3::tools::internal {

// Fills the table in rising offset order, so a member's width can be checked against the next
// offset. Where the next entry starts later than the width explains, the bytes between have no
// entry, as with the three bytes after the flag at 0x78.
RecordFields MassParticleFields() {
  RecordFields f;
  AddField(f, "EmitterType", 0x38, U32);
  AddField(f, "StartDelay", 0x3c, U32);
  AddField(f, "StartDelayRange", 0x40, U32);
  AddField(f, "Life", 0x44, U32);
  AddField(f, "LifeRange", 0x48, U32);
  AddField(f, "DrawOrder", 0x4c, F32);
  // This member spans two words, 0x50 to 0x58, and closes the part shared with the emitters.
  AddField(f, "UserData", 0x50, UserData);
  AddField(f, "MatrixParentInfluenceType", 0x58, U32);
  AddField(f, "AlphaParentInfluenceType", 0x5c, U32);
  AddField(f, "AlphaParentInfluenceRate", 0x60, F32);
  AddField(f, "ColorParentInfluenceRate", 0x64, F32);
  AddField(f, "RandomSeedType", 0x68, U32);
  AddField(f, "RandomSeed", 0x6c, U32);
  AddField(f, "ParticleCount", 0x70, U32);
  AddField(f, "GenerationFrames", 0x74, U32);
  AddField(f, "LifeRepeated", 0x78, Flag);
  AddField(f, "GenerateShapeType", 0x7c, U32);
  // This flag sits at an odd offset: the shape type ends at 0x80, the byte there has no entry, and
  // the flag is the byte after it.
  AddField(f, "TranslateSpeedAlongGenerateDirection", 0x81, Flag);
  AddField(f, "ShapeAuxName", 0x84, String);
  AddField(f, "ShapeModelName", 0x88, String);
  AddField(f, "GenerateShapeHollowRatio", 0x8c, F32);
  AddField(f, "GenerateShapeSize", 0x90, Vec4);
  // The model scale follows the size directly; this block has no rotation entry between them,
  // unlike the goal field's table.
  AddField(f, "GenerateShapeModelScale", 0xa0, Vec4);
  AddField(f, "GenerateShapeAngle0", 0xb0, F32);
  AddField(f, "GenerateShapeAngle1", 0xb4, F32);
  AddField(f, "GenerateShapeAngle2", 0xb8, F32);
  AddField(f, "GenerateShapeAngle3", 0xbc, F32);
  AddField(f, "PositionValue", 0xc0, Vec4);
  AddField(f, "PositionValueRange", 0xd0, Vec4);
  AddField(f, "VelocityValue", 0xe0, Vec4);
  AddField(f, "VelocityValueRange", 0xf0, Vec4);
  AddField(f, "Gravity", 0x100, Vec4);
  AddField(f, "Deceleration", 0x110, F32);
  // The three noise entries are stored in the order Z, W, Y, so their offsets do not follow the
  // letters.
  AddField(f, "NoiseParamZ", 0x114, F32);
  AddField(f, "NoiseParamW", 0x118, F32);
  AddField(f, "NoiseParamY", 0x11c, F32);
  AddField(f, "ColorSizeRateX", 0x120, F32);
  AddField(f, "ColorSizeRateY", 0x124, F32);
  AddField(f, "ColorSizeValue", 0x128, Vec4);
  AddField(f, "ColorSizeValueRange", 0x138, Vec4);
  AddField(f, "ColorSizeVariant", 0x148, Flag);
  AddField(f, "BlendType", 0x14c, U32);
  AddField(f, "AlphaType", 0x150, U32);
  AddField(f, "Alpha", 0x154, F32);
  AddField(f, "AlphaCurve", 0x158, FloatCurve);
  AddField(f, "AlphaTestEnabled", 0x160, Flag);
  AddField(f, "AlphaTestType", 0x164, U32);
  AddField(f, "AlphaTestReference", 0x168, F32);
  AddField(f, "DepthWrite", 0x16c, Flag);
  AddField(f, "DepthTestType", 0x170, U32);
  // The depth test type ends at 0x174, and the word there has no entry before this name.
  AddField(f, "AuxName", 0x178, String);
  AddField(f, "TextureName", 0x17c, String);
  AddField(f, "AddressType", 0x180, U32);
  AddField(f, "FilterType", 0x184, U32);
  AddField(f, "AnimationType", 0x188, U32);
  AddField(f, "FrameLength", 0x18c, U32);
  AddField(f, "PatternDivision", 0x190, U32);
  // A pattern table takes three words, loop flag, count and offset, so the offset lies at 0x19c
  // and the next member starts at 0x1a0.
  AddField(f, "PatternTable", 0x194, Pattern);
  // The goal shape repeats the members of the generation shape from its type to its fourth angle,
  // under its own names and without the flag.
  AddField(f, "GoalShapeType", 0x1a0, U32);
  AddField(f, "GoalShapeAuxName", 0x1a4, String);
  AddField(f, "GoalShapeModelName", 0x1a8, String);
  AddField(f, "GoalShapeHollowRatio", 0x1ac, F32);
  AddField(f, "GoalShapeSize", 0x1b0, Vec4);
  AddField(f, "GoalShapeModelScale", 0x1c0, Vec4);
  AddField(f, "GoalShapeAngle0", 0x1d0, F32);
  AddField(f, "GoalShapeAngle1", 0x1d4, F32);
  AddField(f, "GoalShapeAngle2", 0x1d8, F32);
  AddField(f, "GoalShapeAngle3", 0x1dc, F32);
  AddField(f, "Start", 0x1e0, F32);
  AddField(f, "End", 0x1e4, F32);
  AddField(f, "Position", 0x1e8, Vec4);
  return f;
}

}  // namespace lm3::tools::internal
