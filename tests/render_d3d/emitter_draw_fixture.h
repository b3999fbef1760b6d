// Emitters drawn on the real device through the draw walks: a hand-made
// effect state (tests/support/draw_scene.h) over the renderer's programs
// and a SequentialVertex, vertices written by the test into each emitter's
// sub-buffer, textures registered as the host side registers them, and the
// pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <d3d9.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/resource_handles.h"
#include "core/runtime_globals.h"
#include "render/d3d/sequential_vertex.h"
#include "render_device_fixture.h"
#include "stage_texture.h"
#include "sim/effect_instance.h"
#include "tests/support/draw_scene.h"

namespace lm3::test {

// A rectangle of the 32 x 32 target in clip space (identity camera).
struct ClipRect {
  float left, top, right, bottom;
};
constexpr ClipRect kWholeTarget{-1.0f, 1.0f, 1.0f, -1.0f};
constexpr ClipRect kLeftHalf{-1.0f, 1.0f, 0.0f, -1.0f};

// Six vertices of a Quad-family quad at depth z in `stride`-byte vertices:
// position, colour (a D3DCOLOR), then texture coordinates 0..1 across the
// quad for layer 0 and, from stride 32 on, layer 1; a 60-byte vertex gets a
// tangent frame (x, y, z axes) after its one set of coordinates.
void WriteQuadVertices(std::uint8_t* at, std::int32_t stride, const ClipRect& rect,
                       D3DCOLOR colour, float z = 0.5f);

// A Quad-family vertex's position and colour alone (a strip's, say).
void WriteColouredVertex(std::uint8_t* at, float x, float y, float z, D3DCOLOR colour);

// A SimpleParticle point: position and size, colour.
void WritePointVertex(std::uint8_t* at, float x, float y, float z, float size, D3DCOLOR colour);

class EmitterDrawTest : public RenderDeviceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers a 1 x 1 texture of one texel under the name.
  void RegisterTexture(const char16_t* name, D3DCOLOR texel);

  // One frame: the target cleared to `background`, the scene's sub-buffers
  // taken from the locked vertex buffer, `write` filling them, and the
  // effect state drawn; the pixels.
  std::vector<std::uint32_t> DrawFrame(D3DCOLOR background,
                                       const std::function<void()>& write);
  // The same with a DrawInfo of the test's own (on the test's device).
  std::vector<std::uint32_t> DrawFrame(D3DCOLOR background, const std::function<void()>& write,
                                       DrawInfo& drawInfo);
  static std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[y * kSize + x];
  }

  ShaderConstantBlock& Block() { return GetEffectRenderer().GetRenderContext().GetConstantBlock(); }

  SequentialVertex vertices;
  std::unique_ptr<DrawScene> scene;

 private:
  void* holder_ = nullptr;
  std::vector<IDirect3DTexture9*> textures_;
  std::vector<std::unique_ptr<StageTexture>> stageTextures_;
};

}  // namespace lm3::test
