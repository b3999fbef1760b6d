#ifndef LUMORA_RENDER_TANGENT_FRAMES_H
#define LUMORA_RENDER_TANGENT_FRAMES_H

// The tangent frame of a normal-mapped quad: tangent, binormal and normal,
// 36 bytes at offset 24 of each of its six vertices, the same for all six.
// A billboard turns with the camera; the other Quad types turn with their
// own rotation (X, then Y, then Z, in both modes of the effect) and their
// parent's matrix. The two vertices of a normal-mapped Stripe point carry
// the same frames: a billboard ribbon the camera's, the others their own.

#include <cstdint>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/vector.h"
#include "render/vertex_layout.h"

namespace lm3 {

struct TangentFrame {
  Vector3 Tangent;
  Vector3 Binormal;
  Vector3 Normal;
};

// With s and c the sine and cosine of the rotation about the view axis and
// C the 3x3 of the camera's world matrix (rows right, up and back):
// tangent = (-s, -c, 0) x C, binormal = (c, -s, 0) x C, normal = -(row 2
// of C).
TangentFrame ComputeBillboardTangentFrame(float rotationZ, const Matrix44& inverseView);
// The rows of Rx x Ry x Rz x the 3x3 of the parent matrix.
TangentFrame ComputeQuadTangentFrame(const Vector3& rotation, const Matrix44& parent);

// Writes the frame at the tangent field of `vertices` vertices: all six of
// a quad, or the two of a Stripe point.
void WriteTangentFrame(std::uint8_t* field0, std::int32_t stride, const TangentFrame& frame,
                       std::int32_t vertices = kQuadVertexCount);

// The writers the fills call with the tangent field of vertex 0; Billboard
// quads and particles take the camera's frame, the other Quad types their
// own.
template <typename Primitive, typename Record>
void WriteBillboardTangentFrame(std::uint8_t* field0, const Primitive& primitive,
                                const DrawInfo& info, const Record* /*resource*/,
                                const Matrix44& /*parent*/, std::int32_t stride) {
  WriteTangentFrame(field0, stride,
                    ComputeBillboardTangentFrame(primitive.RotateValue.z,
                                                 *info.GetInverseViewMatrix()));
}

template <typename Primitive, typename Record>
void WriteQuadTangentFrame(std::uint8_t* field0, const Primitive& primitive,
                           const DrawInfo& /*info*/, const Record* /*resource*/,
                           const Matrix44& parent, std::int32_t stride) {
  WriteTangentFrame(field0, stride, ComputeQuadTangentFrame(primitive.RotateValue, parent));
}

}  // namespace lm3

#endif  // LUMORA_RENDER_TANGENT_FRAMES_H
