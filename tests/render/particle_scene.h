#ifndef LUMORA_TESTS_RENDER_PARTICLE_SCENE_H
#define LUMORA_TESTS_RENDER_PARTICLE_SCENE_H

// Primitives as the fills of the Particle, SimpleParticle, MassParticle,
// Model and Stripe emitters see them, outside any instance: records under one parent (identity matrix,
// scale 1 unless a test changes them), a camera, and vertex memory that
// keeps a pattern wherever a fill did not write. The camera is turned a
// quarter turn about z (right +y, up -x, back +z) and stands at (0, 0, 10),
// so that the camera's axes and the world's differ.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/draw_info.h"
#include "core/enumerations.h"
#include "core/matrix.h"
#include "core/vector.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3::test {

constexpr std::uint8_t kUnwrittenByte = 0xCD;

inline DrawInfo MakeTurnedCamera() {
  DrawInfo info;
  SetMatrix44Elements(info.InverseViewMatrix,  //
                      0.0f, 1.0f, 0.0f, 0.0f,  // right
                      -1.0f, 0.0f, 0.0f, 0.0f,  // up
                      0.0f, 0.0f, 1.0f, 0.0f,   // back
                      0.0f, 0.0f, 10.0f, 1.0f);
  info.ViewMatrix = info.InverseViewMatrix;
  InvertMatrix44(info.ViewMatrix);
  return info;
}

// `vertices` vertices of one stride, and one vertex of pattern after them.
struct VertexMemory {
  VertexMemory(std::int32_t stride, std::int32_t vertices)
      : Stride(stride), Bytes(static_cast<std::size_t>((vertices + 1) * stride), kUnwrittenByte) {}

  std::uint8_t* Region() { return Bytes.data(); }
  const std::uint8_t* Vertex(std::int32_t n) const { return Bytes.data() + n * Stride; }
  float Float(std::int32_t n, std::int32_t offset) const {
    float value;
    std::memcpy(&value, Vertex(n) + offset, sizeof(value));
    return value;
  }
  Vector3 Position(std::int32_t n) const {
    return Vector3(Float(n, 0), Float(n, 4), Float(n, 8));
  }
  // B, G, R, A.
  std::array<std::uint8_t, 4> Color(std::int32_t n, std::int32_t offset) const {
    std::array<std::uint8_t, 4> bgra;
    std::memcpy(bgra.data(), Vertex(n) + offset, 4);
    return bgra;
  }
  // Whether the pattern is still whole past the last vertex.
  bool TailUntouched() const {
    for (std::size_t i = Bytes.size() - static_cast<std::size_t>(Stride); i < Bytes.size(); ++i) {
      if (Bytes[i] != kUnwrittenByte) {
        return false;
      }
    }
    return true;
  }

  std::int32_t Stride;
  std::vector<std::uint8_t> Bytes;
};

// Up to kCapacity primitives of one kind in one array, linked to the scene's
// parent, zero-filled but for the vectors' w of 1.
template <typename Primitive>
struct PrimitiveScene {
  static constexpr std::size_t kCapacity = 16;

  PrimitiveScene() {
    SetIdentityMatrix44(Parent);
    Primitives.reserve(kCapacity);
  }
  PrimitiveScene(const PrimitiveScene&) = delete;
  PrimitiveScene& operator=(const PrimitiveScene&) = delete;

  // Earlier primitives stay in place.
  Primitive& Add() {
    if (Primitives.size() == kCapacity) {
      std::abort();
    }
    Primitive& primitive = Primitives.emplace_back();
    primitive.ParentMatrix = &Parent;
    primitive.ParentScale = &ParentScale;
    return primitive;
  }
  // Indices 0 .. count - 1, in order.
  std::vector<std::int32_t> List() const {
    std::vector<std::int32_t> list(Primitives.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i] = static_cast<std::int32_t>(i);
    }
    return list;
  }

  Matrix44 Parent;
  Vector3 ParentScale{1.0f, 1.0f, 1.0f};
  std::vector<Primitive> Primitives;
  DrawInfo Info = MakeTurnedCamera();
  Vector4 ParentColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// The kinds tracked only while a FieldCollision child watches them: a run
// of one primitive at (3, 0, 0), last seen at the origin, under a record of
// the kind with a Gravity child and maybe a Collision child, filled into
// `bytes` bytes of memory or without memory. It is tracked exactly when the
// collision watches and the run was written, and memory is written exactly
// when there is some. fill(scene, record, region) runs the kind's fill on
// the scene's primitive.
template <typename Record, typename Primitive, typename Fill>
void ExpectTrackedOnlyWhenWatchedAndWritten(std::uint32_t nodeType, std::int32_t bytes,
                                            Fill fill) {
  struct TrackingCase {
    std::string name;
    bool collisionChild;
    bool region;
    bool tracked;
  };
  const std::vector<TrackingCase> cases = {
      {"NoCollisionField", false, true, false},
      {"CollisionField", true, true, true},
      {"CollisionFieldWithoutMemory", true, false, false},
  };
  for (const TrackingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmitterRecordFile file(nodeType);
    file.Child(NodeTypeConst_FieldGravity);
    if (c.collisionChild) {
      file.Child(NodeTypeConst_FieldCollision);
    }
    const auto* record = file.Load<Record>();
    PrimitiveScene<Primitive> scene;
    Primitive& primitive = scene.Add();
    primitive.TranslateValue = Vector3(3.0f, 0.0f, 0.0f);
    primitive.LastWorldPosition = Vector3(0.0f, 0.0f, 0.0f);
    VertexMemory memory(bytes, 1);
    const std::vector<std::uint8_t> before = memory.Bytes;
    fill(scene, record, c.region ? memory.Region() : nullptr);
    EXPECT_EQ(primitive.LastWorldPosition.x, c.tracked ? 3.0f : 0.0f);
    EXPECT_EQ(memory.Bytes != before, c.region);
  }
}

}  // namespace lm3::test

#endif  // LUMORA_TESTS_RENDER_PARTICLE_SCENE_H
