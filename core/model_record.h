#ifndef LUMORA_CORE_MODEL_RECORD_H
#define LUMORA_CORE_MODEL_RECORD_H

// The Model record (NodeType 6): each primitive draws a whole model from the
// model registry. Up to the end of the alpha group it is laid out as the
// Particle record (emitter_common_record.h); the model's draw settings
// follow.

#include <cstdint>

#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/record_encodings.h"
#include "core/record_field.h"

namespace lm3::res {

// Nothing after FacingType (0x2f0) is read.
constexpr std::uint32_t kModelRecordLength = 0x2f4;

inline ColorTypeConst GetColorType(const Model* r) {
  return static_cast<ColorTypeConst>(LoadU32(r, 0x25c));
}
inline BlendTypeConst GetBlendType(const Model* r) {
  return static_cast<BlendTypeConst>(LoadU32(r, 0x28c));
}
// Handed to the model draw together with Lighting.
inline float GetModelParameter(const Model* r) { return LoadF32(r, 0x2b8); }
// Off: the models are drawn without the scene's lights.
inline bool IsLighting(const Model* r) { return LoadFlag(r, 0x2bc); }
inline const char16_t* GetAuxName(const Model* r) { return ReadStringReference(r, 0x2d4); }
// The model in the model registry, drawn once per primitive.
inline const char16_t* GetModelName(const Model* r) { return ReadStringReference(r, 0x2d8); }
// The model-name field itself, as the model lookup takes it.
inline const void* GetModelNameField(const Model* r) { return MemberAt<std::uint8_t>(r, 0x2d8); }
// Added once per update, whatever the frame delta, to the primitive's
// texture offsets.
inline float GetTextureScrollStepU(const Model* r) { return LoadF32(r, 0x2dc); }
inline float GetTextureScrollStepV(const Model* r) { return LoadF32(r, 0x2e0); }
inline TextureAddressTypeConst GetAddressType(const Model* r) {
  return static_cast<TextureAddressTypeConst>(LoadU32(r, 0x2e4));
}
inline TextureFilterTypeConst GetFilterType(const Model* r) {
  return static_cast<TextureFilterTypeConst>(LoadU32(r, 0x2e8));
}
inline ModelTypeConst GetModelType(const Model* r) {
  return static_cast<ModelTypeConst>(LoadU32(r, 0x2ec));
}
// Read when ModelType is Facing.
inline FacingTypeConst GetFacingType(const Model* r) {
  return static_cast<FacingTypeConst>(LoadU32(r, 0x2f0));
}

}  // namespace lm3::res

#endif  // LUMORA_CORE_MODEL_RECORD_H
