// The seam's log of device calls: every call by name, in order, and for the
// calls a renderer's work consists of (states, textures, shaders, constants,
// draws) the arguments it was given, so a test can check what reached the
// device and in which order.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <initializer_list>
#include <iosfwd>
#include <variant>
#include <vector>

#include "tests/d3d_support/forwarding_device9.h"

namespace lm3::test {

// SetRenderState.
struct RenderStateArgs {
  D3DRENDERSTATETYPE state;
  DWORD value;
};

// SetSamplerState; vertex samplers are numbered from D3DVERTEXTEXTURESAMPLER0.
struct SamplerStateArgs {
  DWORD sampler;
  D3DSAMPLERSTATETYPE type;
  DWORD value;
};

// SetTexture.
struct TextureArgs {
  DWORD stage;
  IDirect3DBaseTexture9* texture;
};

// SetVertexShaderConstantF / SetPixelShaderConstantF: the start register and
// a copy of the four floats of each register written.
struct ShaderConstantArgs {
  UINT startRegister;
  std::vector<float> values;
  UINT count() const { return static_cast<UINT>(values.size() / 4); }
};

// SetVertexShader / SetPixelShader: the shader object (null unbinds).
struct ShaderArgs {
  const void* shader;
};

// DrawPrimitive, DrawIndexedPrimitive, DrawPrimitiveUP and
// DrawIndexedPrimitiveUP; a field a call does not take stays 0.
struct DrawArgs {
  D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
  UINT primitiveCount = 0;
  UINT startVertex = 0;  // DrawPrimitive
  INT baseVertex = 0;    // DrawIndexedPrimitive
  UINT minIndex = 0;     // the indexed draws
  UINT vertexCount = 0;  // the indexed draws
  UINT startIndex = 0;   // DrawIndexedPrimitive
  UINT stride = 0;       // the UP draws
};

using DeviceCallArgs = std::variant<std::monostate, RenderStateArgs, SamplerStateArgs, TextureArgs,
                                    ShaderConstantArgs, ShaderArgs, DrawArgs>;

struct DeviceCallEntry {
  Device9Call call;
  DeviceCallArgs args;  // std::monostate for calls whose arguments are not kept

  // The arguments as the kind the call keeps; asking for another kind throws.
  template <typename Args>
  const Args& As() const {
    return std::get<Args>(args);
  }
};

class DeviceCallLog {
 public:
  void Append(Device9Call call, DeviceCallArgs args) {
    entries_.push_back({call, std::move(args)});
  }
  void Clear() { entries_.clear(); }

  const std::vector<DeviceCallEntry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }

  // The names of every call, in order.
  std::vector<Device9Call> Calls() const;
  // The entries of the given calls only, in order (a draw log that keeps the
  // shader binds between the draws, say).
  std::vector<DeviceCallEntry> Of(std::initializer_list<Device9Call> calls) const;

  // The arguments of every call of one kind, in order.
  std::vector<RenderStateArgs> RenderStates() const;
  std::vector<SamplerStateArgs> SamplerStates() const;
  std::vector<TextureArgs> Textures() const;
  std::vector<ShaderConstantArgs> VertexShaderConstants() const;
  std::vector<ShaderConstantArgs> PixelShaderConstants() const;
  std::vector<ShaderArgs> VertexShaders() const;
  std::vector<ShaderArgs> PixelShaders() const;
  // All four draw calls, in order; Of() tells which call each was.
  std::vector<DrawArgs> Draws() const;

 private:
  template <typename Args>
  std::vector<Args> ArgumentsOf(std::initializer_list<Device9Call> calls) const;

  std::vector<DeviceCallEntry> entries_;
};

bool operator==(const RenderStateArgs& a, const RenderStateArgs& b);
bool operator==(const SamplerStateArgs& a, const SamplerStateArgs& b);
bool operator==(const TextureArgs& a, const TextureArgs& b);
bool operator==(const ShaderConstantArgs& a, const ShaderConstantArgs& b);
bool operator==(const ShaderArgs& a, const ShaderArgs& b);
bool operator==(const DrawArgs& a, const DrawArgs& b);
bool operator==(const DeviceCallEntry& a, const DeviceCallEntry& b);

// Readable failure messages in tests.
std::ostream& operator<<(std::ostream& out, Device9Call call);
std::ostream& operator<<(std::ostream& out, const RenderStateArgs& args);
std::ostream& operator<<(std::ostream& out, const SamplerStateArgs& args);
std::ostream& operator<<(std::ostream& out, const TextureArgs& args);
std::ostream& operator<<(std::ostream& out, const ShaderConstantArgs& args);
std::ostream& operator<<(std::ostream& out, const ShaderArgs& args);
std::ostream& operator<<(std::ostream& out, const DrawArgs& args);
std::ostream& operator<<(std::ostream& out, const DeviceCallEntry& entry);

}  // namespace lm3::test
