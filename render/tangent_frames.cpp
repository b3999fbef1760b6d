/*
 * Derives one set of axes per quad or ribbon point, from the camera's matrix for billboards or
 * from the element's rotation and parent for the rest. The result is then stamped unchanged into
 * each vertex of that element.
 */
#include "render/tangent_frames.h"

#include "render/vertex_layout.h"

namespace lm3 {

namespace {

Vector3 MatrixRow3(const Matrix44& m, int row) { return Vector3(m(row, 0), m(row, 1), m(row, 2)); }

}  // namespace

TangentFrame ComputeBillboardTangentFrame(float rotationZ, const Matrix44& inverseView) {
  float s = 0.0f;
  float c = 0.0f;
  SinCos(rotationZ, s, c);
  TangentFrame frame;
  // At rotation 0, s is 0 and c is 1, so the tangent is minus the camera's up row and the binormal
  // is its right row.
  frame.Tangent = Vector3(-s, -c, 0.0f);
  TransformDirection(frame.Tangent, inverseView);
  frame.Binormal = Vector3(c, -s, 0.0f);
  TransformDirection(frame.Binormal, inverseView);
  frame.Normal = Vector3(-inverseView(2, 0), -inverseView(2, 1), -inverseView(2, 2));
  return frame;
}

TangentFrame ComputeQuadTangentFrame(const Vector3& rotation, const Matrix44& parent) {
  Matrix44 r;
  SetIdentityMatrix44(r);
  RotateMatrixXYZByVector(r, rotation);
  MultiplyMatrix33InPlace(r, parent);
  return TangentFrame{MatrixRow3(r, 0), MatrixRow3(r, 1), MatrixRow3(r, 2)};
}

void WriteTangentFrame(std::uint8_t* field0, std::int32_t stride, const TangentFrame& frame,
                       std::int32_t vertices) {
  // Components are picked one by one because Vector3 also has a w, which the 36-byte field has no
  // room for.
  const float values[9] = {frame.Tangent.x,  frame.Tangent.y,  frame.Tangent.z,
                           frame.Binormal.x, frame.Binormal.y, frame.Binormal.z,
                           frame.Normal.x,   frame.Normal.y,   frame.Normal.z};
  for (std::int32_t vertex = 0; vertex < vertices; ++vertex) {
    StoreFloats(VertexField(field0, stride, vertex), values, 9);
  }
}

}  // namespace lm3
