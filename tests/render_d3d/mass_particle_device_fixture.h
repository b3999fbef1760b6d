// A Wine device behind the seam with the runtime's renderer made on it (its
// programs and lookup textures), a vertex manager that counts what is held
// back, and readers of the particle maps' half-float texels.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "core/vertex_manager.h"
#include "render/d3d/device_resources.h"
#include "render/d3d/particle_program_set.h"
#include "render/mass_particle_gpu_state.h"
#include "render_device_fixture.h"

namespace lm3::test {

// Gives each test a runtime context of its own, with the vertex manager slot and the log pointing
// at fixture members that the test can inspect. SetUp goes from the device to the context, the
// globals and then the device resources, and TearDown unbinds everything before it undoes them.
// The runtime holds pointers to the fixture's manager, log and device holder, so it is shut down
// in TearDown, while those members still exist.
struct Float4 {
  float x, y, z, w;
  bool operator==(const Float4& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
  }
};

// It has to stay in Float4's namespace, where GoogleTest finds it by argument lookup and prints
// texel values when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const Float4& v) {
  return out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

// Device memory held back by the MassParticle path, within a capacity.
class CountingVertexManager : public VertexManagerInterface {
 public:
  explicit CountingVertexManager(std::int32_t capacity) : capacity_(capacity) {}

  void OnDrawTableCreated(DrawTableRequest&) override {}
  void OnDrawTableDestroyed(DrawTableRequest&) override {}
  void BeginWrite(DrawInfo&, DrawTableRequest&) override {}
  void EndWrite(DrawInfo&, DrawTableRequest&) override {}
  // Records every request, refused ones too, but only granted bytes count in Reserved. With a
  // capacity of 100 and 60 reserved, 40 more are granted and 41 are refused.
  bool Reserve(std::int32_t bytes) override {
    Reserves.push_back(bytes);
    // The sum is widened to 64 bits so that a huge request cannot overflow and slip under the
    // capacity.
    if (bytes <= 0 || static_cast<std::int64_t>(Reserved) + bytes > capacity_) return false;
    Reserved += bytes;
    return true;
  }
  void Unreserve(std::int32_t bytes) override {
    Unreserves.push_back(bytes);
    Reserved -= bytes;
  }
  void* Allocate(DrawTableRequest&) override { return nullptr; }
  std::int32_t GetCurrentBufferIndex() override { return 0; }
  std::int32_t GetDrawBufferIndex() override { return 0; }
  std::int32_t GetBufferCount() override { return 1; }
  void BindStream(DrawInfo&, const DrawStream&) override {}
  void Draw(DrawInfo&, const DrawStream&) override {}

  std::int32_t Reserved = 0;
  std::vector<std::int32_t> Reserves;
  std::vector<std::int32_t> Unreserves;

 private:
  std::int32_t capacity_;
};

// What the renderer and the runtime wrote to a log.
struct CapturedLog {
  std::vector<std::string> lines;
  // The sink carries this object's address, so the log must neither move nor end while the sink is
  // in use.
  LogSink Sink() {
    return {[](const char* line, void* user) {
              static_cast<CapturedLog*>(user)->lines.push_back(line);
            },
            this};
  }
};

class MassParticleDeviceTest : public RenderDeviceTest {
 protected:
  static constexpr std::uint32_t kNoiseSeed = 20240607;

  void SetUp() override {
    RenderDeviceTest::SetUp();
    // Without a device nothing more is made. scope_ then stays null, which tells TearDown to skip
    // its own part.
    if (HasFatalFailure()) return;
    scope_ = std::make_unique<ScopedRuntimeContext>(runtime_);
    InitRuntimeGlobals(GetEffectFactory().Started);
    GetVertexManagerSlot().Manager = &vertices;
    GetEffectFactory().Log = log.Sink();
    holder_ = device;
    CreateDeviceResources(Renderer().GetRenderContext(), &holder_, log.Sink(), &kNoiseSeed);
    // Creating the resources may log lines and makes device calls, so both records start empty for
    // the test.
    log.lines.clear();
    seam.ClearCalls();
  }
  void TearDown() override {
    if (scope_) {
      // A Direct3D 9 device keeps references to what is bound, so the bindings are dropped before
      // the runtime releases its objects.
      device->SetStreamSource(0, nullptr, 0, 0);
      for (DWORD i = 0; i < 16; ++i) device->SetTexture(i, nullptr);
      for (DWORD i = 0; i < 4; ++i) device->SetTexture(D3DVERTEXTEXTURESAMPLER0 + i, nullptr);
      device->SetVertexShader(nullptr);
      device->SetPixelShader(nullptr);
      device->SetVertexDeclaration(nullptr);
      ShutdownRuntimeGlobals(GetEffectFactory().Started);
      scope_.reset();
    }
    RenderDeviceTest::TearDown();
  }

  EffectRenderer& Renderer() { return GetEffectRenderer(); }
  ParticleProgramSet& Programs() { return Renderer().GetRenderContext().GetParticleProgramSet(); }
  void* const* Holder() { return &holder_; }

  // The texels of a render target of the particle maps' format, row by row.
  std::vector<Float4> ReadMap(IDirect3DSurface9* surface) {
    std::vector<Float4> texels;
    D3DSURFACE_DESC desc{};
    // A null surface, or one that cannot be described, yields an empty vector, so callers should
    // check the size before indexing.
    if (surface == nullptr || FAILED(surface->GetDesc(&desc))) return texels;
    // GetRenderTargetData copies only into a system-memory surface of the same size and format,
    // which can then be locked.
    IDirect3DSurface9* copy = nullptr;
    EXPECT_EQ(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                  D3DPOOL_SYSTEMMEM, &copy, nullptr),
              D3D_OK);
    if (copy == nullptr) return texels;
    EXPECT_EQ(device->GetRenderTargetData(surface, copy), D3D_OK);
    D3DLOCKED_RECT rect{};
    EXPECT_EQ(copy->LockRect(&rect, nullptr, D3DLOCK_READONLY), D3D_OK);
    texels.resize(desc.Width * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y) {
      // Rows are Pitch bytes apart, which may exceed the texels' own 8 bytes each, so every row is
      // located and converted separately.
      const auto* row = reinterpret_cast<const D3DXFLOAT16*>(
          static_cast<const std::uint8_t*>(rect.pBits) + y * rect.Pitch);
      D3DXFloat16To32Array(&texels[y * desc.Width].x, row, 4 * desc.Width);
    }
    copy->UnlockRect();
    copy->Release();
    return texels;
  }
  std::vector<Float4> ReadMap(const GpuRenderTarget& map) { return ReadMap(map.Surface); }

  // Every texel of the map set to the colour (each channel a byte / 255).
  void FillMap(const GpuRenderTarget& map, D3DCOLOR colour) {
    // A failed assertion here leaves only FillMap; the calling test carries on unless it checks
    // for a fatal failure.
    ASSERT_EQ(device->ColorFill(map.Surface, nullptr, colour), D3D_OK);
  }

  CountingVertexManager vertices{1 << 20};
  CapturedLog log;

 private:
  RuntimeContext runtime_;
  std::unique_ptr<ScopedRuntimeContext> scope_;
  void* holder_ = nullptr;
};

}  // namespace lm3::test
