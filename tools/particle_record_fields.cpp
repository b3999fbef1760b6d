// Field table of the Particle record.

#include "tools/record_field_tables.h"

namespace lm3::tools::internal {

RecordFields ParticleFields() {
  RecordFields f;
  // DrawFlags lies ahead of the common part, whose first field is at 0x38, so it is added here and
  // not by a shared block.
  AddField(f, "DrawFlags", 0x34, U32);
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
  AddField(f, "FogStrength", 0x2b8, F32);
  AddField(f, "TextureDrawType", 0x2bc, U32);
  AddField(f, "SpecularPower", 0x2c0, F32);
  AddField(f, "SpecularColor", 0x2c4, Vec4);
  // A layer block is 0x38 bytes long: 0x2d4 + 0x38 = 0x30c for layer 1, which ends at 0x344, where
  // SoftParticleEnabled lies.
  AddTextureLayerBlock(f, 0, 0x2d4);
  AddTextureLayerBlock(f, 1, 0x30c);
  AddField(f, "SoftParticleEnabled", 0x344, Flag);
  AddField(f, "SoftThreshold", 0x348, F32);
  return f;
}

}  // namespace lm3::tools::internal
