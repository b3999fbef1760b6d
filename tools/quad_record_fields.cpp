// Field table of the Quad record.

#include "tools/record_field_tables.h"

namespace lm3::tools::internal {

RecordFields QuadFields() {
  RecordFields f;
  AddField(f, "DrawFlags", 0x34, U32);
  AddEmitterCommonPart(f, 0);
  AddGenerationBlock(f, 0x74);
  AddGenerateShapeBlock(f, 0xa8);
  AddTransformBlock(f, "Translate", 0xfc, false);
  AddTransformBlock(f, "Rotate", 0x170, false);
  AddTransformBlock(f, "Scale", 0x1e4, true);
  AddField(f, "ColorType", 0x25c, U32);
  AddField(f, "CornerColorShared", 0x260, Flag);
  // The flag before this takes a 4-byte slot, so the first corner starts at 0x264. Corner blocks
  // are 0x2c bytes apart, and the fourth ends at 0x314, where BlendType lies. CornerField in
  // quad_update_effects.cpp spells these names again, so a renamed prefix must change in both
  // places.
  AddColorBlock(f, "Corner0Color", 0x264);
  AddColorBlock(f, "Corner1Color", 0x290);
  AddColorBlock(f, "Corner2Color", 0x2bc);
  AddColorBlock(f, "Corner3Color", 0x2e8);
  AddField(f, "BlendType", 0x314, U32);
  AddAlphaGroup(f, 0x318);
  AddDrawStateBlock(f, 0x32c);
  AddField(f, "FogStrength", 0x340, F32);
  AddField(f, "TextureDrawType", 0x344, U32);
  AddField(f, "SpecularPower", 0x348, F32);
  AddField(f, "SpecularColor", 0x34c, Vec4);
  AddTextureLayerBlock(f, 0, 0x35c);
  AddTextureLayerBlock(f, 1, 0x394);
  AddField(f, "TransformType", 0x3cc, U32);
  AddField(f, "OffsetPosition", 0x3d0, Vec4);
  AddField(f, "Size", 0x3e0, Vec4);
  AddField(f, "SizeCurve", 0x3f0, VectorCurve);
  // Each vertex takes 0x20 bytes, a 16-byte value and then its 16-byte range. Four of them run
  // from 0x3f8 to 0x478, where QuadType lies.
  AddField(f, "Vertex0", 0x3f8, Vec4);
  AddField(f, "Vertex0Range", 0x408, Vec4);
  AddField(f, "Vertex1", 0x418, Vec4);
  AddField(f, "Vertex1Range", 0x428, Vec4);
  AddField(f, "Vertex2", 0x438, Vec4);
  AddField(f, "Vertex2Range", 0x448, Vec4);
  AddField(f, "Vertex3", 0x458, Vec4);
  AddField(f, "Vertex3Range", 0x468, Vec4);
  AddField(f, "QuadType", 0x478, U32);
  AddField(f, "FacingType", 0x47c, U32);
  AddField(f, "SoftParticleEnabled", 0x480, Flag);
  AddField(f, "SoftThreshold", 0x484, F32);
  return f;
}

}  // namespace lm3::tools::internal
