// Field table of the Model record.

#include "tools/record_field_tables.h"

namespace lm3::tools::internal {

// The shared blocks lie end to end up to 0x25c, so each start is the end of the block before. The
// generation block at 0x74 is 0x34 bytes long, which puts the shape block at 0xa8.
RecordFields ModelFields() {
  RecordFields f;
  AddEmitterCommonPart(f, 0);
  AddGenerationBlock(f, 0x74);
  AddGenerateShapeBlock(f, 0xa8);
  AddTransformBlock(f, "Translate", 0xfc, false);
  AddTransformBlock(f, "Rotate", 0x170, false);
  AddTransformBlock(f, "Scale", 0x1e4, true);
  AddField(f, "ColorType", 0x25c, U32);
  AddColorBlock(f, "Color", 0x260);
  AddField(f, "BlendType", 0x28c, U32);
  AddAlphaGroup(f, 0x290);
  AddDrawStateBlock(f, 0x2a4);
  AddField(f, "ModelParameter", 0x2b8, F32);
  AddField(f, "Lighting", 0x2bc, Flag);
  // The table names nothing between the Lighting flag at 0x2bc and this string.
  AddField(f, "AuxName", 0x2d4, String);
  AddField(f, "ModelName", 0x2d8, String);
  AddField(f, "TextureScrollStepU", 0x2dc, F32);
  AddField(f, "TextureScrollStepV", 0x2e0, F32);
  AddField(f, "AddressType", 0x2e4, U32);
  AddField(f, "FilterType", 0x2e8, U32);
  AddField(f, "ModelType", 0x2ec, U32);
  AddField(f, "FacingType", 0x2f0, U32);
  return f;
}

}  // namespace lm3::tools::internal
