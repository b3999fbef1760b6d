/*
 * Makes a Direct3D texture from a file in host storage and enters it, or null, in the effect
 * renderer's stage table when bound.
 */
#include "plugin/lm_texture.h"

#include <d3dx9tex.h>

#include "core/runtime_globals.h"
#include "plugin/adapters/file_block.h"

namespace lm3 {

LMTexture::~LMTexture() {
  if (texture_) texture_->Release();
}

void LMTexture::Load(const char16_t* fileName, IDirect3DDevice9* device) {
  // The texture does not keep the file.
  FileBlock block;
  if (block.Read(fileName) &&
      FAILED(D3DXCreateTextureFromFileInMemory(device, block.data(), block.size(), &texture_)))
    texture_ = nullptr;
}

void LMTexture::Bind(std::uint32_t stage, DrawInfo*) { Bind(texture_, stage); }

void LMTexture::Bind(IDirect3DTexture9* texture, std::uint32_t stage) {
  ShaderConstantBlock& constants = GetEffectRenderer().GetRenderContext().GetConstantBlock();
  // Later stages are held to the last slot: with three slots, stage 5 writes to index 2 and
  // replaces what stage 2 had.
  constants.StageTextures[stage < kStageTextureCount ? stage : kStageTextureCount - 1] = texture;
}

}  // namespace lm3
