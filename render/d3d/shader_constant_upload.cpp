#include "render/d3d/shader_constant_upload.h"

#include <d3d9.h>

#include <algorithm>

#include "core/matrix.h"
#include "core/vector.h"
#include "render/shader_constant_values.h"

namespace lm3 {

namespace {

static_assert(sizeof(Vector4) == 4 * sizeof(float), "a Vector4 is one constant register");

constexpr UINT kMatrixRegisters = 4;

const float* FloatsOf(const Vector4& v) { return &v.x; }

// The device calls of one upload into one program.
class ConstantSender {
 public:
  ConstantSender(IDirect3DDevice9* device, const ShaderProgram& program)
      : device_(device), program_(program) {}

  // Sends `registers` four-float registers to where the program declares
  // the constant: the pixel shader when the word says so, else the vertex
  // shader. False when the program has no such constant.
  bool Send(ShaderConstantName name, const float* values, UINT registers) const {
    const ShaderConstantLocation location = program_.Locations[name];
    const UINT index = location & kShaderLocationRegisterMask;
    if (index == kAbsentShaderConstant) return false;
    if ((location & kShaderLocationPixel) != 0) {
      device_->SetPixelShaderConstantF(index, values, registers);
      return true;
    }
    if ((location & kShaderLocationVertex) != 0) {
      device_->SetVertexShaderConstantF(index, values, registers);
      return true;
    }
    return false;
  }
  bool Send(ShaderConstantName name, const Vector4& value) const {
    return Send(name, FloatsOf(value), 1);
  }
  // A scalar as (s, s, s, s).
  bool SendSplat(ShaderConstantName name, float value) const {
    return Send(name, Vector4(value, value, value, value));
  }
  // The shaders read column vectors, so a matrix goes transposed.
  void SendTransposed(ShaderConstantName name, const Matrix44& matrix) const {
    Matrix44 transposed = matrix;
    TransposeMatrix44(transposed);
    Send(name, transposed.m, kMatrixRegisters);
  }
  // The model's own matrices: vertex shader only, as they are. A matrix the
  // model draw has not set is not sent.
  void SendToVertexShader(ShaderConstantName name, const Matrix44* matrices, UINT registers) const {
    const ShaderConstantLocation location = program_.Locations[name];
    const UINT index = location & kShaderLocationRegisterMask;
    if (matrices == nullptr || registers == 0 || index == kAbsentShaderConstant ||
        (location & kShaderLocationVertex) == 0) {
      return;
    }
    device_->SetVertexShaderConstantF(index, matrices->m, registers);
  }

 private:
  IDirect3DDevice9* device_;
  const ShaderProgram& program_;
};

void SendMatrices(const ConstantSender& sender, const ShaderConstantBlock& block,
                  std::int32_t kind) {
  // Model programs take the model matrix as a constant of its own.
  Matrix44 world = block.World;
  if (block.ModelMatrix != nullptr && kind != ShaderProgramKind_Model) {
    MultiplyMatrix44(world, *block.ModelMatrix, block.World);
  }
  Matrix44 worldView;
  MultiplyMatrix44(worldView, world, block.View);
  Matrix44 worldViewProjection;
  MultiplyMatrix44(worldViewProjection, worldView, block.Projection);
  if ((block.FeatureFlags & (ShaderFeature_DepthFade | ShaderFeature_LinearDepthFade)) != 0) {
    Matrix44 toTexture;
    ComputeClipToTextureMatrix(toTexture, worldViewProjection);
    sender.SendTransposed(ShaderConstant_WorldViewProjTexMatrix, toTexture);
  }
  Matrix44 inverseProjection = block.Projection;
  InvertMatrix44(inverseProjection);
  sender.SendTransposed(ShaderConstant_InverseProjMatrix, inverseProjection);
  sender.SendTransposed(ShaderConstant_WorldViewMatrix, worldView);
  sender.SendTransposed(ShaderConstant_WorldViewProjMatrix, worldViewProjection);
  if (kind == ShaderProgramKind_Model) {
    sender.SendToVertexShader(ShaderConstant_BindShapeMatrix, block.BindShapeMatrix,
                              kMatrixRegisters);
    // The whole palette the programs read, not more than it holds.
    const UINT joints = std::min(block.JointCount, kJointPaletteSize);
    sender.SendToVertexShader(ShaderConstant_JointMatrices, block.JointMatrices,
                              kMatrixRegisters * joints);
    sender.SendToVertexShader(ShaderConstant_ModelMatrix, block.ModelMatrix, kMatrixRegisters);
  }
  sender.SendTransposed(ShaderConstant_WorldMatrix, block.World);
  sender.SendTransposed(ShaderConstant_ProjMatrix, block.Projection);
  sender.SendTransposed(ShaderConstant_ViewMatrix, block.View);
}

// The vectors sent as they are, in upload order.
struct DirtyVector {
  ShaderConstantDirtyBit bit;
  ShaderConstantName name;
  Vector4 ShaderConstantBlock::*value;
};
constexpr DirtyVector kDirtyVectors[] = {
    {ShaderConstantDirty_DiffuseColor, ShaderConstant_DiffuseColor,
     &ShaderConstantBlock::DiffuseColor},
    {ShaderConstantDirty_EmissionColor, ShaderConstant_EmissionColor,
     &ShaderConstantBlock::EmissionColor},
    {ShaderConstantDirty_SpecularColor, ShaderConstant_SpecularColorAndPow,
     &ShaderConstantBlock::SpecularColorAndPower},
    {ShaderConstantDirty_ColorScale, ShaderConstant_ColorScale, &ShaderConstantBlock::ColorScale},
    {ShaderConstantDirty_OffsetPosition, ShaderConstant_OffsetPosition,
     &ShaderConstantBlock::OffsetPosition},
    {ShaderConstantDirty_LightColor, ShaderConstant_LightColor, &ShaderConstantBlock::LightColor},
    {ShaderConstantDirty_AmbientLightColor, ShaderConstant_AmbientLightColor,
     &ShaderConstantBlock::AmbientLightColor},
    {ShaderConstantDirty_Texture0Scroll, ShaderConstant_Texture0Scroll,
     &ShaderConstantBlock::Texture0Scroll},
    {ShaderConstantDirty_Texture1Scroll, ShaderConstant_Texture1Scroll,
     &ShaderConstantBlock::Texture1Scroll},
    {ShaderConstantDirty_CameraDirection, ShaderConstant_CameraDir,
     &ShaderConstantBlock::CameraDirection},
};

// Each dirty value goes out once a program declares it; until then its bit
// stays set.
void SendDirtyValues(const ConstantSender& sender, ShaderConstantBlock& block) {
  std::uint32_t& dirty = block.DirtyBits;
  auto sent = [&dirty](std::uint32_t bits, bool wasSent) {
    if (wasSent) dirty &= ~bits;
  };
  if ((dirty & ShaderConstantDirty_LightDirection) != 0) {
    sent(ShaderConstantDirty_LightDirection,
         sender.Send(ShaderConstant_LightDir,
                     ComputeViewLightDirection(block.LightDirection, block.View)));
  }
  for (const DirtyVector& vector : kDirtyVectors) {
    if ((dirty & vector.bit) != 0) sent(vector.bit, sender.Send(vector.name, block.*vector.value));
  }
  if ((dirty & ShaderConstantDirty_SoftThreshold) != 0) {
    sent(ShaderConstantDirty_SoftThreshold,
         sender.SendSplat(ShaderConstant_SoftThreshold, block.SoftThreshold));
  }
  // One bit for two values: the first program that takes either clears it.
  if ((dirty & ShaderConstantDirty_PointSpriteScale) != 0) {
    sent(ShaderConstantDirty_PointSpriteScale,
         sender.SendSplat(ShaderConstant_ModelVertexCount, block.ModelVertexCount));
  }
  if ((dirty & ShaderConstantDirty_PointSpriteScale) != 0) {
    sent(ShaderConstantDirty_PointSpriteScale,
         sender.SendSplat(ShaderConstant_PointSpriteScale, block.PointSpriteScale));
  }
  if ((dirty & ShaderConstantDirty_FogColor) != 0) {
    sent(ShaderConstantDirty_FogColor, sender.Send(ShaderConstant_FogColor, block.FogColor));
  }
  constexpr std::uint32_t kFogArea =
      ShaderConstantDirty_FogParameters | ShaderConstantDirty_FogFactor;
  if ((dirty & kFogArea) != 0) {
    sent(kFogArea,
         sender.Send(ShaderConstant_FogArea, ComputeFogArea(block.FogParameters, block.FogFactor)));
  }
}

// The program is bound when its key (feature flags, group, kind) differs
// from the one bound last, or when a BeginDraw came since; which program
// entry it is does not enter the key.
void BindProgram(IDirect3DDevice9* device, ShaderConstantBlock& block, const ShaderProgram& program,
                 std::int32_t kind) {
  if (block.BeginFlag == 0 && block.BoundFeatureFlags == block.FeatureFlags &&
      block.BoundProgramGroup == block.ProgramGroup && block.BoundProgramKind == kind) {
    return;
  }
  block.BoundFeatureFlags = block.FeatureFlags;
  block.BoundProgramGroup = block.ProgramGroup;
  block.BoundProgramKind = kind;
  block.BeginFlag = 0;
  device->SetVertexDeclaration(program.Declaration);
  device->SetVertexShader(program.VertexShader);
  device->SetPixelShader(program.PixelShader);
}

}  // namespace

void SetModelProgramConstants(RenderContext& context, const ShaderProgram& program,
                              std::int32_t kind) {
  ShaderConstantBlock& block = context.GetConstantBlock();
  IDirect3DDevice9* device = block.Device;
  for (DWORD stage = 0; stage < kStageTextureCount; ++stage) {
    device->SetTexture(stage, block.StageTextures[stage]);
  }
  const ConstantSender sender(device, program);
  if ((block.DirtyBits & ShaderConstantDirty_Matrices) != 0) {
    SendMatrices(sender, block, kind);
    // Cleared whether or not the program declared any of them.
    block.DirtyBits &= ~ShaderConstantDirty_Matrices;
  }
  SendDirtyValues(sender, block);
  BindProgram(device, block, program, kind);
}

}  // namespace lm3
