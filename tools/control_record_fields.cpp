// Field tables of the ControlNull and ObjectReference records.

#include "tools/record_field_tables.h"

namespace lm3::tools::internal {

// The single fields run four bytes apart from 0x38 to 0x5c, so the generation block follows
// directly at 0x60. Translate, Rotate and Scale start 0x74 apart, but ColorType comes 0x78 after
// Scale, the one block added with true.
RecordFields ControlNullFields() {
  RecordFields f;
  AddField(f, "StartDelay", 0x38, U32);
  AddField(f, "StartDelayRange", 0x3c, U32);
  AddField(f, "Life", 0x40, U32);
  AddField(f, "LifeRange", 0x44, U32);
  AddField(f, "ExpirationType", 0x48, U32);
  AddField(f, "TranslateParentInfluenceType", 0x4c, U32);
  AddField(f, "RotateParentInfluenceType", 0x50, U32);
  AddField(f, "ScaleParentInfluenceType", 0x54, U32);
  AddField(f, "AlphaParentInfluenceRate", 0x58, F32);
  AddField(f, "ColorParentInfluenceRate", 0x5c, F32);
  AddGenerationBlock(f, 0x60);
  AddGenerateShapeBlock(f, 0x94);
  AddTransformBlock(f, "Translate", 0xe8, false);
  AddTransformBlock(f, "Rotate", 0x15c, false);
  AddTransformBlock(f, "Scale", 0x1d0, true);
  AddField(f, "ColorType", 0x248, U32);
  AddColorBlock(f, "Color", 0x24c);
  AddAlphaGroup(f, 0x278);
  return f;
}

// Two string fields four bytes apart; the auxiliary name has the lower offset, so the order
// matters.
RecordFields ObjectReferenceFields() {
  RecordFields f;
  AddField(f, "ReferenceAuxName", 0x3c, String);
  AddField(f, "ReferenceName", 0x40, String);
  return f;
}

}  // namespace lm3::tools::internal
