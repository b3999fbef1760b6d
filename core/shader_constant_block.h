#ifndef LUMORA_CORE_SHADER_CONSTANT_BLOCK_H
#define LUMORA_CORE_SHADER_CONSTANT_BLOCK_H

namespace lm3 {

struct Matrix44;
struct Vector4;

// The shader constants: draw code writes values here and marks them dirty,
// and the upload before a draw sends what the program declares. The
// renderer defines the setters.
class ShaderConstantBlock {
 public:
  void SetViewMatrix(const Matrix44& view);
  void SetProjectionMatrix(const Matrix44& projection);
  void SetWorldMatrix(const Matrix44& world);
  void SetCameraDirection(const Vector4& direction);
};

}  // namespace lm3

#endif  // LUMORA_CORE_SHADER_CONSTANT_BLOCK_H
