// Field tables of the seven field records.

#include "tools/record_field_tables.h"

namespace lm3::tools::internal {

// Each table in these functions is a list of name, byte offset and encoding, entered in rising
// offset order, so two neighbouring offsets show how wide a member is. Here the float curve at
// 0x44 takes eight bytes, a count and an offset, which puts the next type word at 0x4c; the
// four-float vector at 0x50 takes sixteen and ends where its curve begins, at 0x60.
RecordFields FieldGravityFields() {
  RecordFields f;
  AddField(f, "MagnitudeType", 0x3c, U32);
  AddField(f, "Magnitude", 0x40, F32);
  AddField(f, "MagnitudeCurve", 0x44, FloatCurve);
  AddField(f, "DirectionType", 0x4c, U32);
  AddField(f, "Direction", 0x50, Vec4);
  AddField(f, "DirectionCurve", 0x60, VectorCurve);
  return f;
}

// The members start at 0x40, not at 0x3c as in the gravity table, so the word at 0x3c has no entry
// here.
RecordFields FieldWindFields() {
  RecordFields f;
  AddField(f, "PositionType", 0x40, U32);
  AddField(f, "Position", 0x44, Vec4);
  AddField(f, "PositionCurve", 0x54, VectorCurve);
  AddField(f, "MagnitudeType", 0x5c, U32);
  AddField(f, "MagnitudeDividedByScale", 0x60, Flag);
  AddField(f, "Magnitude", 0x64, F32);
  AddField(f, "MagnitudeCurve", 0x68, FloatCurve);
  AddField(f, "AreaType", 0x70, U32);
  AddField(f, "AreaSize", 0x74, Vec4);
  AddField(f, "AreaSizeCurve", 0x84, VectorCurve);
  AddField(f, "DirectionType", 0x8c, U32);
  AddField(f, "Direction", 0x90, Vec4);
  // The direction ends at 0xa0 but its curve starts at 0xb0, and the sixteen bytes between have no
  // entry. The other two vectors of this record are followed directly by their curves, so this
  // offset must not be worked out from the pattern.
  AddField(f, "DirectionCurve", 0xb0, VectorCurve);
  AddField(f, "MagnitudeRange", 0xb8, F32);
  return f;
}

RecordFields FieldVortexFields() {
  RecordFields f;
  AddField(f, "PositionType", 0x40, U32);
  AddField(f, "Position", 0x44, Vec4);
  AddField(f, "PositionCurve", 0x54, VectorCurve);
  AddField(f, "AxisType", 0x5c, U32);
  AddField(f, "Axis", 0x60, Vec4);
  AddField(f, "AxisCurve", 0x70, VectorCurve);
  AddField(f, "RotationSpeedType", 0x78, U32);
  // A flag is one byte wide: the two flags sit side by side at 0x7c and 0x7d, and the next float
  // starts on the word boundary at 0x80.
  AddField(f, "MagnitudeDividedByScale", 0x7c, Flag);
  AddField(f, "RotationSpeedAccumulated", 0x7d, Flag);
  AddField(f, "RotationSpeed", 0x80, F32);
  AddField(f, "RotationSpeedCurve", 0x84, FloatCurve);
  AddField(f, "Attenuation", 0x8c, F32);
  AddField(f, "AreaType", 0x90, U32);
  AddField(f, "AreaRadius", 0x94, F32);
  AddField(f, "AreaRadiusCurve", 0x98, FloatCurve);
  AddField(f, "RotationSpeedRange", 0xa0, F32);
  return f;
}

// The position block comes last but one here, after magnitude and area, where the wind and vortex
// tables begin with it. The entries leave no gap from 0x40 up to 0x84.
RecordFields FieldRadialpowerFields() {
  RecordFields f;
  AddField(f, "MagnitudeType", 0x40, U32);
  AddField(f, "Magnitude", 0x44, F32);
  AddField(f, "MagnitudeCurve", 0x48, FloatCurve);
  AddField(f, "Attenuation", 0x50, F32);
  AddField(f, "AreaType", 0x54, U32);
  AddField(f, "AreaRadius", 0x58, F32);
  AddField(f, "AreaRadiusCurve", 0x5c, FloatCurve);
  AddField(f, "PositionType", 0x64, U32);
  AddField(f, "Position", 0x68, Vec4);
  AddField(f, "PositionCurve", 0x78, VectorCurve);
  AddField(f, "InfluenceType", 0x80, U32);
  return f;
}

// These three entries use the same offsets and encodings as the first three of the gravity table.
RecordFields FieldDecelerationFields() {
  RecordFields f;
  AddField(f, "DecelerationType", 0x3c, U32);
  AddField(f, "Deceleration", 0x40, F32);
  AddField(f, "DecelerationCurve", 0x44, FloatCurve);
  return f;
}

RecordFields FieldCollisionFields() {
  RecordFields f;
  AddField(f, "ShapeType", 0x40, U32);
  AddField(f, "PlaneType", 0x44, U32);
  AddField(f, "PlaneShapeType", 0x48, U32);
  // The word at 0x4c, between the plane shape and the size type, has no entry.
  AddField(f, "SizeType", 0x50, U32);
  AddField(f, "Size", 0x54, Vec4);
  AddField(f, "SizeCurve", 0x64, VectorCurve);
  AddField(f, "PositionType", 0x6c, U32);
  AddField(f, "Position", 0x70, Vec4);
  AddField(f, "PositionCurve", 0x80, VectorCurve);
  AddField(f, "RotationType", 0x88, U32);
  AddField(f, "Rotation", 0x8c, Vec4);
  AddField(f, "RotationCurve", 0x9c, VectorCurve);
  AddField(f, "Reflection", 0xa4, Vec4);
  return f;
}

// The goal shape is the generation-shape block without its direction word.
RecordFields FieldGoalFields() {
  // A string member takes one word, so the two names fill 0x44 to 0x4c. From there on the entries
  // run without a gap to the end of the position curve at 0xb4.
  RecordFields f;
  AddField(f, "GoalShapeType", 0x40, U32);
  AddField(f, "ShapeAuxName", 0x44, String);
  AddField(f, "ShapeModelName", 0x48, String);
  AddField(f, "GenerateShapeHollowRatio", 0x4c, F32);
  AddField(f, "GenerateShapeSize", 0x50, Vec4);
  AddField(f, "GenerateShapeRotation", 0x60, Vec4);
  AddField(f, "GenerateShapeModelScale", 0x70, Vec4);
  AddField(f, "GenerateShapeAngle0", 0x80, F32);
  AddField(f, "GenerateShapeAngle1", 0x84, F32);
  AddField(f, "GenerateShapeAngle2", 0x88, F32);
  AddField(f, "GenerateShapeAngle3", 0x8c, F32);
  AddField(f, "Start", 0x90, F32);
  AddField(f, "End", 0x94, F32);
  AddField(f, "PositionType", 0x98, U32);
  AddField(f, "Position", 0x9c, Vec4);
  AddField(f, "PositionCurve", 0xac, VectorCurve);
  return f;
}

}  // namespace lm3::tools::internal
