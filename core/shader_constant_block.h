#ifndef LUMORA_CORE_SHADER_CONSTANT_BLOCK_H
#define LUMORA_CORE_SHADER_CONSTANT_BLOCK_H

#include <cstdint>

#include "core/d3d_types.h"
#include "core/matrix.h"
#include "core/vector.h"

namespace lm3 {

// The bits of ShaderConstantBlock::DirtyBits: a set bit is a value that the
// programs which declare it have not received yet.
enum ShaderConstantDirtyBit : std::uint32_t {
  // Every matrix and matrix product.
  ShaderConstantDirty_Matrices = 1u << 0,
  ShaderConstantDirty_DiffuseColor = 1u << 1,
  ShaderConstantDirty_EmissionColor = 1u << 2,
  ShaderConstantDirty_SpecularColor = 1u << 3,
  ShaderConstantDirty_ColorScale = 1u << 4,
  ShaderConstantDirty_OffsetPosition = 1u << 5,
  ShaderConstantDirty_AmbientLightColor = 1u << 6,
  ShaderConstantDirty_LightColor = 1u << 7,
  ShaderConstantDirty_LightDirection = 1u << 8,
  ShaderConstantDirty_Texture0Scroll = 1u << 9,
  ShaderConstantDirty_Texture1Scroll = 1u << 10,
  ShaderConstantDirty_CameraDirection = 1u << 11,
  ShaderConstantDirty_SoftThreshold = 1u << 12,
  // Shared by the model vertex count and the point sprite scale.
  ShaderConstantDirty_PointSpriteScale = 1u << 13,
  ShaderConstantDirty_FogColor = 1u << 14,
  // Both lead to the one FogArea constant.
  ShaderConstantDirty_FogParameters = 1u << 15,
  ShaderConstantDirty_FogFactor = 1u << 16,
};
constexpr std::uint32_t kShaderConstantDirtyAll = 0xFFFFFFFFu;
constexpr std::uint32_t kShaderConstantDirtyLights = ShaderConstantDirty_LightDirection |
                                                     ShaderConstantDirty_LightColor |
                                                     ShaderConstantDirty_AmbientLightColor;

// What kind of program an upload is for: a program of the table, the
// SimpleParticle point-sprite program or a model program. Part of the
// program-bind key; model programs take their model matrix as a constant of
// its own instead of folding it into the world matrix.
enum ShaderProgramKind : std::int32_t {
  ShaderProgramKind_Table = 1,
  ShaderProgramKind_PointSprite = 3,
  // A GPU-particle program, bound by BindShaderProgram.
  ShaderProgramKind_Particle = 4,
  ShaderProgramKind_Model = 5,
};

constexpr std::uint32_t kJointPaletteSize = 32;
constexpr std::uint32_t kStageTextureCount = 3;

// The three light values as ShaderConstantBlock::SaveLights copies them out.
struct SavedLights {
  Vector4 Direction;
  Vector4 Color;
  Vector4 AmbientColor;
};

// The shader constants: draw code writes values here and marks them dirty,
// and the upload before a draw (SetModelProgramConstants) sends every dirty
// value that the program about to be used declares. No member talks to the
// device. Draw code writes the feature flags, program group, stage textures,
// joint pointers, soft threshold and fog factor directly and marks the
// matching bit itself; the other values go through the setters. The
// renderer defines the setters.
class ShaderConstantBlock {
 public:
  ShaderConstantBlock() {
    SetIdentityMatrix44(Projection);
    SetIdentityMatrix44(View);
    SetIdentityMatrix44(World);
    for (Matrix44& joint : JointPalette) SetIdentityMatrix44(joint);
  }
  ShaderConstantBlock(const ShaderConstantBlock&) = delete;
  ShaderConstantBlock& operator=(const ShaderConstantBlock&) = delete;

  void SetProjectionMatrix(const Matrix44& projection);
  void SetViewMatrix(const Matrix44& view);
  void SetWorldMatrix(const Matrix44& world);
  void SetDiffuseColor(const Vector4& color);
  void SetEmissionColor(const Vector4& color);
  // x, y and z; w, the specular power, stays.
  void SetSpecularColor(const Vector4& color);
  void SetColorScale(const Vector4& scale);
  void SetOffsetPosition(const Vector4& offset);
  void SetAmbientLightColor(const Vector4& color);
  void SetLightColor(const Vector4& color);
  void SetLightDirection(const Vector4& direction);
  void SetTexture0Scroll(const Vector4& scroll);
  void SetCameraDirection(const Vector4& direction);
  void SetFogColor(const Vector4& color);
  void SetFogParameters(const Vector4& parameters);
  void MarkDirty(std::uint32_t bits);

  // Diffuse colour and colour scale (1, 1, 1, 1), offset position
  // (0, 0, 0, 1): the material of a draw that has none of its own.
  void ResetMaterialConstants();
  // Unlit drawing: light direction (0, 0, 0, 0), light colour (0, 0, 0, 1)
  // and ambient light colour (1, 1, 1, 1); SaveLights before and
  // RestoreLights after keep the frame's lights.
  void SaveLights(SavedLights& out) const;
  void SetUnlitLights();
  void RestoreLights(const SavedLights& saved);

  // Adds a ShaderFeature bit as far as the feature mask allows.
  void AddFeature(std::uint32_t feature) { FeatureFlags = (FeatureFlags | feature) & FeatureMask; }

  // Selects the program of the table (with ProgramGroup).
  std::uint32_t FeatureFlags = 0;
  // The program-bind key last bound: flags, group and kind. The first
  // values are ones no draw uses, so the first upload always binds.
  std::uint32_t BoundFeatureFlags = 128;
  std::uint32_t FeatureMask = 0xFFFFFFFFu;
  Matrix44 Projection;
  Matrix44 View;
  Matrix44 World;
  Matrix44 JointPalette[kJointPaletteSize];
  // Set by the model draw; sent to model programs as they are.
  const Matrix44* BindShapeMatrix = nullptr;
  const Matrix44* JointMatrices = nullptr;
  // Also premultiplies the world matrix for programs other than model ones.
  const Matrix44* ModelMatrix = nullptr;
  // How many of JointMatrices the upload sends (at most kJointPaletteSize).
  std::uint32_t JointCount = 0;
  Vector4 DiffuseColor{1.0f, 1.0f, 1.0f, 1.0f};
  Vector4 EmissionColor{0.0f, 0.0f, 0.0f, 0.0f};
  Vector4 SpecularColorAndPower{1.0f, 1.0f, 1.0f, 1.0f};
  Vector4 ColorScale{1.0f, 1.0f, 1.0f, 1.0f};
  Vector4 OffsetPosition{0.0f, 0.0f, 0.0f, 1.0f};
  Vector4 LightDirection{0.0f, -1.0f, 0.0f, 0.0f};
  Vector4 LightColor{0.7f, 0.7f, 0.7f, 0.0f};
  Vector4 AmbientLightColor{0.0f, 0.0f, 0.0f, 0.0f};
  // A TextureDrawTypeConst: the group of the program table.
  std::uint32_t ProgramGroup = 0;
  std::uint32_t BoundProgramGroup = 6;
  Vector4 Texture0Scroll{0.0f, 0.0f, 0.0f, 1.0f};
  Vector4 Texture1Scroll{0.0f, 0.0f, 0.0f, 1.0f};
  Vector4 CameraDirection{0.57f, 0.57f, 0.57f, 0.0f};
  float SoftThreshold = 1.0f;
  float ModelVertexCount = 0.0f;
  float PointSpriteScale = 0.0f;
  Vector4 FogColor{0.0f, 0.0f, 0.0f, 0.0f};
  Vector4 FogParameters{0.0f, 0.0f, 0.0f, 1.0f};
  float FogFactor = 0.0f;
  std::uint32_t DirtyBits = kShaderConstantDirtyAll;
  // The device of the instance being drawn, between BeginDraw and EndDraw.
  IDirect3DDevice9* Device = nullptr;
  // Set on samplers 0, 1 and 2 at every upload (null unbinds).
  IDirect3DBaseTexture9* StageTextures[kStageTextureCount] = {};
  // Forces the next upload to bind its program.
  std::uint8_t BeginFlag = 1;
  std::int32_t BoundProgramKind = 0;
};

}  // namespace lm3

#endif  // LUMORA_CORE_SHADER_CONSTANT_BLOCK_H
