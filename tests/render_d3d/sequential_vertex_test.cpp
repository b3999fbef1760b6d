// The dynamic vertex manager on the real device: a frame's vertices are
// locked, allocated, unlocked, bound and drawn; its limits; a device lost
// between lock and draw.
#include <gtest/gtest.h>

#include <d3d9.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/vertex_manager.h"
#include "render/d3d/sequential_vertex.h"
#include "render_device_fixture.h"

namespace lm3 {
namespace {

using test::Device9Call;
using test::DrawArgs;

// Screen-space vertices, drawn without shaders.
struct ScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
};
constexpr DWORD kScreenVertexFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

void* AllocateBytes(SequentialVertex& vertices, std::int32_t bytes) {
  DrawTableRequest request;
  request.Bytes = bytes;
  return vertices.Allocate(request);
}

class SequentialVertexTest : public test::RenderDeviceTest {
 protected:
  void TearDown() override {
    // The device holds a buffer while it is bound.
    device->SetStreamSource(0, nullptr, 0, 0);
    vertices.Release();
    test::RenderDeviceTest::TearDown();
  }
  // Fills a strip that covers the target and returns its draw stream.
  DrawStream WriteQuad(void* memory, D3DCOLOR colour) {
    const float size = static_cast<float>(kSize);
    const ScreenVertex quad[] = {{0, 0, 0.5f, 1, colour},
                                 {size, 0, 0.5f, 1, colour},
                                 {0, size, 0.5f, 1, colour},
                                 {size, size, 0.5f, 1, colour}};
    std::memcpy(memory, quad, sizeof quad);
    DrawStream stream;
    stream.VertexData = memory;
    stream.Stride = sizeof(ScreenVertex);
    stream.PrimitiveType = kPrimitiveTriangleStrip;
    stream.VertexCount = 4;
    return stream;
  }
  void BeginFrame() {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    device->SetFVF(kScreenVertexFvf);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
  }

  SequentialVertex vertices;
};

constexpr std::int32_t kQuadBytes = 4 * sizeof(ScreenVertex);

TEST_F(SequentialVertexTest, DrawsWhatTheFrameAllocatedAtItsOffset) {
  vertices.Create(device, 2 * 4096, 2);
  EXPECT_EQ(seam.Calls(Device9Call::CreateVertexBuffer), 2);
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 2);
  vertices.Reset();
  vertices.Lock();
  // Zeros ahead of the quad: bound at the wrong offset it would draw nothing.
  void* ahead = AllocateBytes(vertices, 3 * sizeof(ScreenVertex));
  ASSERT_NE(ahead, nullptr);
  std::memset(ahead, 0, 3 * sizeof(ScreenVertex));
  void* memory = AllocateBytes(vertices, kQuadBytes);
  ASSERT_EQ(memory, static_cast<std::uint8_t*>(ahead) + 3 * sizeof(ScreenVertex));
  const DrawStream stream = WriteQuad(memory, 0xFF20A040);
  vertices.Unlock();

  BeginFrame();
  seam.ClearCalls();
  vertices.BindStream(info, stream);
  vertices.Draw(info, stream);
  device->EndScene();

  DrawArgs strip;
  strip.type = D3DPT_TRIANGLESTRIP;
  strip.primitiveCount = 2;
  EXPECT_EQ(seam.Log().Draws(), std::vector<DrawArgs>{strip});
  EXPECT_EQ(seam.Calls(Device9Call::SetStreamSource), 1);
  std::vector<std::uint32_t> pixels = test::ReadBackBuffer(device);
  ASSERT_EQ(pixels.size(), size_t(kSize * kSize));
  for (const int pixel : {0, kSize * kSize / 2 + kSize / 2, kSize * kSize - 1}) {
    EXPECT_EQ(pixels[pixel] & 0xFFFFFF, 0x20A040u) << pixel;
  }
}

TEST_F(SequentialVertexTest, AllocatesAndReservesWithinTheCapacityOnly) {
  vertices.Create(device, 100, 1);
  vertices.Reset();
  vertices.Lock();
  ASSERT_TRUE(vertices.Reserve(30));
  auto* base = static_cast<std::uint8_t*>(AllocateBytes(vertices, 60));
  ASSERT_NE(base, nullptr);
  // Used 60 and reserved 30 of 100.
  EXPECT_EQ(AllocateBytes(vertices, 11), nullptr);
  EXPECT_FALSE(vertices.Reserve(11));
  for (const std::int32_t nothing : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(AllocateBytes(vertices, nothing), nullptr) << nothing;
  }
  EXPECT_EQ(AllocateBytes(vertices, std::numeric_limits<std::int32_t>::max()), nullptr);
  // Refused requests took nothing: 10 bytes fill the buffer exactly.
  EXPECT_EQ(AllocateBytes(vertices, 10), base + 60);
  EXPECT_EQ(AllocateBytes(vertices, 1), nullptr);
  // Given back, the reserved bytes can be allocated.
  vertices.Unreserve(30);
  EXPECT_EQ(AllocateBytes(vertices, 30), base + 70);
  // A new frame starts from the buffer's start.
  vertices.Reset();
  EXPECT_EQ(AllocateBytes(vertices, 100), base);
  vertices.Unlock();
}

TEST_F(SequentialVertexTest, SplitsTheBytesOverOneToFourBuffers) {
  struct Case {
    std::int32_t total;
    std::int32_t count;
    std::int32_t buffers;
    std::int32_t capacity;
  };
  const Case cases[] = {
      {0x400000, 2, 2, 0x200000},
      {4096, 4, 4, 1024},
      // A count the manager cannot hold is clamped.
      {4096, 0, 1, 4096},
      {4096, -3, 1, 4096},
      {4096, 9, 4, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    seam.ClearCalls();
    vertices.Create(device, c.total, c.count);
    EXPECT_EQ(vertices.GetBufferCount(), c.buffers);
    EXPECT_EQ(seam.Calls(Device9Call::CreateVertexBuffer), c.buffers);
    EXPECT_EQ(seam.LiveDefaultPoolResources(), c.buffers);
    EXPECT_EQ(vertices.GetCurrentBufferIndex(), 0);
    EXPECT_EQ(vertices.GetDrawBufferIndex(), 0);
    vertices.Reset();
    vertices.Lock();
    EXPECT_NE(AllocateBytes(vertices, c.capacity), nullptr);
    EXPECT_EQ(AllocateBytes(vertices, 1), nullptr);
    vertices.Unlock();
    vertices.Release();
    EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
  }
}

// The effect manager releases the buffers when the device is lost, which may
// fall between an instance's fill and its draws.
TEST_F(SequentialVertexTest, ADeviceLostBetweenLockAndDrawDrawsNothing) {
  vertices.Create(device, 4096, 2);
  vertices.Reset();
  vertices.Lock();
  void* memory = AllocateBytes(vertices, kQuadBytes);
  ASSERT_NE(memory, nullptr);
  const DrawStream stream = WriteQuad(memory, 0xFFFFFFFF);
  vertices.Release();
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);

  BeginFrame();
  seam.ClearCalls();
  vertices.Unlock();
  vertices.BindStream(info, stream);
  vertices.Draw(info, stream);
  device->EndScene();
  EXPECT_EQ(seam.Calls(Device9Call::SetStreamSource), 0);
  EXPECT_EQ(seam.Log().Draws(), std::vector<DrawArgs>{});
  EXPECT_EQ(test::ReadBackBuffer(device)[0] & 0xFFFFFF, 0u);
  // Until the buffers are made again there is no memory to fill.
  vertices.Reset();
  vertices.Lock();
  EXPECT_EQ(AllocateBytes(vertices, kQuadBytes), nullptr);
  vertices.Unlock();

  // After the reset of the device the manager works again.
  vertices.Create(device, 4096, 2);
  vertices.Reset();
  vertices.Lock();
  memory = AllocateBytes(vertices, kQuadBytes);
  ASSERT_NE(memory, nullptr);
  const DrawStream again = WriteQuad(memory, 0xFF0000FF);
  vertices.Unlock();
  BeginFrame();
  vertices.BindStream(info, again);
  vertices.Draw(info, again);
  device->EndScene();
  EXPECT_EQ(test::ReadBackBuffer(device)[0] & 0xFFFFFF, 0x0000FFu);
}

}  // namespace
}  // namespace lm3
