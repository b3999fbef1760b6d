// Field table of the SimpleParticle record: no rotate block, and a scalar
// scale in place of the scale block.

#include "tools/record_field_tables.h"

namespace lm3::tools::internal {

RecordFields SimpleParticleFields() {
  RecordFields f;
  AddEmitterCommonPart(f, 0);
  AddGenerationBlock(f, 0x74);
  AddGenerateShapeBlock(f, 0xa8);
  AddTransformBlock(f, "Translate", 0xfc, false);
  AddField(f, "ScaleType", 0x170, U32);
  AddField(f, "Scale", 0x174, F32);
  AddField(f, "ScaleRange", 0x178, F32);
  AddField(f, "ScaleCurve", 0x17c, FloatCurve);
  AddField(f, "ScaleSpeed", 0x184, F32);
  AddField(f, "ScaleSpeedRange", 0x188, F32);
  AddField(f, "ScaleSpeedCurve", 0x18c, FloatCurve);
  AddField(f, "ScaleAcceleration", 0x194, F32);
  AddField(f, "ScaleAccelerationRange", 0x198, F32);
  AddField(f, "ColorType", 0x19c, U32);
  AddColorBlock(f, "Color", 0x1a0);
  AddField(f, "BlendType", 0x1cc, U32);
  AddAlphaGroup(f, 0x1d0);
  AddDrawStateBlock(f, 0x1e4);
  AddField(f, "FogStrength", 0x1f8, F32);
  AddField(f, "AuxName", 0x1fc, String);
  AddField(f, "TextureName", 0x200, String);
  AddField(f, "FilterType", 0x204, U32);
  return f;
}

}  // namespace lm3::tools::internal
