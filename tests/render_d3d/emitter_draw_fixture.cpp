/*
 * Test support that writes vertices by hand and draws them through the effect renderer on a real
 * Direct3D 9 device. SetUp makes a scene, initializes the renderer and installs the fixture's
 * vertex manager. Tests register one-texel textures, then call DrawFrame with a callback that
 * writes vertices while the buffer is locked, and get the back buffer's pixels. TearDown undoes
 * this in dependency order.
 */
#include "emitter_draw_fixture.h"

#include "core/log_sink.h"
#include "render/vertex_layout.h"

namespace lm3::test {

namespace {

void PutFloats(std::uint8_t* at, std::initializer_list<float> values) {
  for (const float value : values) {
    std::memcpy(at, &value, 4);
    at += 4;
  }
}

}  // namespace

void WriteQuadVertices(std::uint8_t* at, std::int32_t stride, const ClipRect& rect,
                       D3DCOLOR colour, float z) {
  // Corners 0 upper left, 1 upper right, 2 lower left, 3 lower right.
  const float x[4] = {rect.left, rect.right, rect.left, rect.right};
  const float y[4] = {rect.top, rect.top, rect.bottom, rect.bottom};
  const float u[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  const float v[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  for (int n = 0; n < kQuadVertexCount; ++n) {
    std::uint8_t* vertex = at + n * stride;
    const int corner = kQuadVertexCorners[n];
    PutFloats(vertex, {x[corner], y[corner], z});
    std::memcpy(vertex + kVertexColorOffset, &colour, 4);
    PutFloats(vertex + kVertexLayerUvOffsets[0], {u[corner], v[corner]});
    // The exact stride is tested first because a 60-byte normal-mapped vertex would also pass the
    // two-layer test, and its tangent frame takes the place of the second layer's coordinates.
    if (stride == kNormalMappedVertexStride) {
      PutFloats(vertex + kVertexTangentFrameOffset, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    } else if (stride >= kTwoLayerVertexStride) {
      PutFloats(vertex + kVertexLayerUvOffsets[1], {u[corner], v[corner]});
    }
  }
}

void WriteColouredVertex(std::uint8_t* at, float x, float y, float z, D3DCOLOR colour) {
  PutFloats(at, {x, y, z});
  std::memcpy(at + kVertexColorOffset, &colour, 4);
}

void WritePointVertex(std::uint8_t* at, float x, float y, float z, float size, D3DCOLOR colour) {
  PutFloats(at, {x, y, z, size});
  // The colour follows four floats, x, y, z and size: 4 * 4 = 16 bytes.
  std::memcpy(at + 16, &colour, 4);
}

void EmitterDrawTest::SetUp() {
  RenderDeviceTest::SetUp();
  // A fatal assertion in the base SetUp only returns from that function, so it must be checked
  // before the device is used.
  if (HasFatalFailure()) return;
  scene = std::make_unique<DrawScene>();
  holder_ = device;
  GetEffectRenderer().Initialize(&holder_, LogSink{});
  vertices.Create(device, 0x10000, 1);
  GetVertexManagerSlot().Manager = &vertices;
  seam.ClearCalls();
}

void EmitterDrawTest::TearDown() {
  if (device != nullptr) {
    // The device holds what is bound to it.
    device->SetStreamSource(0, nullptr, 0, 0);
    for (DWORD stage = 0; stage < 3; ++stage) device->SetTexture(stage, nullptr);
    // The scene holds raw pointers to the stage textures, so it goes before them.
    scene.reset();
    vertices.Release();
    stageTextures_.clear();
    for (IDirect3DTexture9* texture : textures_) texture->Release();
  }
  RenderDeviceTest::TearDown();
}

void EmitterDrawTest::RegisterTexture(const char16_t* name, D3DCOLOR texel) {
  IDirect3DTexture9* texture = nullptr;
  // One texel gives the same colour at any texture coordinate. A failed assertion returns from
  // here only; the calling test runs on.
  ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
            D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  std::memcpy(locked.pBits, &texel, 4);
  texture->UnlockRect(0);
  // Keeps the reference from CreateTexture until TearDown releases it.
  textures_.push_back(texture);
  stageTextures_.push_back(std::make_unique<StageTexture>(texture));
  scene->Textures().Add(name, stageTextures_.back().get());
}

std::vector<std::uint32_t> EmitterDrawTest::DrawFrame(D3DCOLOR background,
                                                      const std::function<void()>& write) {
  return DrawFrame(background, write, info);
}

std::vector<std::uint32_t> EmitterDrawTest::DrawFrame(D3DCOLOR background,
                                                      const std::function<void()>& write,
                                                      DrawInfo& drawInfo) {
  drawInfo.Device = device;
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background, 1.0f, 0);
  device->BeginScene();
  vertices.Reset();
  vertices.Lock();
  scene->BeginFrame(drawInfo);
  write();
  // Direct3D 9 cannot draw from a locked vertex buffer, so unlocking comes before rendering.
  vertices.Unlock();
  RenderEffectState(scene->State(), drawInfo);
  device->EndScene();
  return ReadBackBuffer(device);
}

}  // namespace lm3::test
