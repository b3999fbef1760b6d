// Field table of the Stripe record: no DepthSorted flag and no scale uniform
// flag, so its blocks lie 4 (and after the scale type 8) bytes earlier than
// the Quad's.

#include "tools/record_field_tables.h"

namespace lm3::tools::internal {

RecordFields StripeFields() {
  RecordFields f;
  AddEmitterCommonPart(f, 4);
  AddGenerationBlock(f, 0x70);
  AddGenerateShapeBlock(f, 0xa4);
  AddTransformBlock(f, "Translate", 0xf8, false);
  AddTransformBlock(f, "Rotate", 0x16c, false);
  AddTransformBlock(f, "Scale", 0x1e0, false);
  AddField(f, "ColorType", 0x254, U32);
  AddField(f, "ColorShared", 0x258, Flag);
  AddField(f, "ColorRandomReseeded", 0x259, Flag);
  AddColorBlock(f, "Color0", 0x25c);
  AddColorBlock(f, "Color1", 0x288);
  AddField(f, "BlendType", 0x2b4, U32);
  AddAlphaGroup(f, 0x2b8);
  AddDrawStateBlock(f, 0x2cc);
  AddField(f, "FogStrength", 0x2e0, F32);
  AddField(f, "TextureDrawType", 0x2e4, U32);
  AddField(f, "SpecularPower", 0x2e8, F32);
  AddField(f, "SpecularColor", 0x2ec, Vec4);
  AddTextureLayerBlock(f, 0, 0x2fc);
  AddTextureLayerBlock(f, 1, 0x334);
  AddField(f, "WidthScale", 0x36c, F32);
  AddField(f, "StripeType", 0x370, U32);
  AddField(f, "FacingType", 0x374, U32);
  AddField(f, "SoftParticleEnabled", 0x378, Flag);
  AddField(f, "SoftThreshold", 0x37c, F32);
  return f;
}

}  // namespace lm3::tools::internal
