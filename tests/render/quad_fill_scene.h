#ifndef LUMORA_TESTS_RENDER_QUAD_FILL_SCENE_H
#define LUMORA_TESTS_RENDER_QUAD_FILL_SCENE_H

// One quad as the Quad fill sees it, outside any instance: its primitive
// with the parent matrix and scale it points at, a camera, a fill context,
// and vertex memory that keeps a pattern wherever the fill did not write.
// The quad is the unit square (corners (-1, 1), (1, 1), (-1, -1), (1, -1)),
// scale 1, no rotation, white, never seen moving, under an identity parent.
// The camera is turned a quarter turn about z (right +y, up -x, back +z)
// and stands at (0, 0, 10), so that the quad's own axes and the world's
// differ.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/quad_record.h"
#include "core/vector.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "render/quad_fill.h"
#include "render/vertex_layout.h"
#include "sim/primitive_records.h"

namespace lm3::test {

const Vector3 kCameraRight(0.0f, 1.0f, 0.0f);
const Vector3 kCameraUp(-1.0f, 0.0f, 0.0f);
const Vector3 kCameraPosition(0.0f, 0.0f, 10.0f);

constexpr std::uint8_t kUnwritten = 0xCD;

struct QuadFillScene {
  QuadFillScene() {
    SetIdentityMatrix44(Parent);
    Quad.ParentMatrix = &Parent;
    Quad.ParentScale = &ParentScale;
    Quad.ScaleValue = Vector3(1.0f, 1.0f, 1.0f);
    Quad.RotateValue = Vector3(0.0f, 0.0f, 0.0f);
    Quad.TranslateValue = Vector3(0.0f, 0.0f, 0.0f);
    Quad.FieldOffset = Vector3(0.0f, 0.0f, 0.0f);
    Quad.MovementDirection = Vector3(0.0f, 0.0f, 0.0f);
    Quad.LastWorldPosition = Vector3(0.0f, 0.0f, 0.0f);
    Quad.Corner[0] = Vector3(-1.0f, 1.0f, 0.0f);
    Quad.Corner[1] = Vector3(1.0f, 1.0f, 0.0f);
    Quad.Corner[2] = Vector3(-1.0f, -1.0f, 0.0f);
    Quad.Corner[3] = Vector3(1.0f, -1.0f, 0.0f);
    for (Vector4& color : Quad.CornerColor) {
      color = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    SetMatrix44Elements(Info.InverseViewMatrix,                                //
                        kCameraRight.x, kCameraRight.y, kCameraRight.z, 0.0f,  //
                        kCameraUp.x, kCameraUp.y, kCameraUp.z, 0.0f,           //
                        0.0f, 0.0f, 1.0f, 0.0f,                                //
                        kCameraPosition.x, kCameraPosition.y, kCameraPosition.z, 1.0f);
    Context.ParentColor = &ParentColor;
  }
  QuadFillScene(const QuadFillScene&) = delete;
  QuadFillScene& operator=(const QuadFillScene&) = delete;

  Matrix44 Parent;
  Vector3 ParentScale{1.0f, 1.0f, 1.0f};
  prim::quad::Primitive Quad{};
  DrawInfo Info;
  Vector4 ParentColor{1.0f, 1.0f, 1.0f, 1.0f};
  FillContext Context;
};

// The vertices of `quads` quads of one stride, and a vertex's worth of
// pattern after them that no fill may touch.
struct QuadVertexMemory {
  explicit QuadVertexMemory(std::int32_t stride, std::int32_t quads = 1)
      : Stride(stride),
        Bytes(static_cast<std::size_t>((kQuadVertexCount * quads + 1) * stride), kUnwritten) {
    DrawState.VertexStride = stride;
  }

  std::uint8_t* Region() { return Bytes.data(); }
  const std::uint8_t* Vertex(std::int32_t n) const { return Bytes.data() + n * Stride; }
  Vector3 Position(std::int32_t n) const {
    float xyz[3];
    std::memcpy(xyz, Vertex(n), sizeof(xyz));
    return Vector3(xyz[0], xyz[1], xyz[2]);
  }
  // B, G, R, A.
  std::array<std::uint8_t, 4> Color(std::int32_t n) const {
    std::array<std::uint8_t, 4> bgra;
    std::memcpy(bgra.data(), Vertex(n) + kVertexColorOffset, 4);
    return bgra;
  }
  bool TailUntouched() const {
    for (std::size_t i = Bytes.size() - static_cast<std::size_t>(Stride); i < Bytes.size(); ++i) {
      if (Bytes[i] != kUnwritten) {
        return false;
      }
    }
    return true;
  }

  std::int32_t Stride;
  std::vector<std::uint8_t> Bytes;
  QuadDrawState DrawState;
};

// The scene's one quad through FillQuadVertices.
inline void FillSceneQuad(QuadFillScene& scene, const res::Quad* resource, std::uint8_t modeByte,
                          QuadVertexMemory& memory) {
  const std::int32_t list[1] = {0};
  scene.Context.RunCount = 1;
  FillQuadVertices(memory.DrawState, &scene.Quad, 1, list, scene.Info, scene.Context, resource,
                   memory.Region(), modeByte);
}

}  // namespace lm3::test

#endif  // LUMORA_TESTS_RENDER_QUAD_FILL_SCENE_H
