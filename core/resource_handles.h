#ifndef LUMORA_CORE_RESOURCE_HANDLES_H
#define LUMORA_CORE_RESOURCE_HANDLES_H

#include <cstdint>

namespace lm3 {

class DrawInfo;
struct Matrix44;
// The renderer's records of one node's draw (render/node_draw_records.h).
struct ModelDrawParams;
struct NodeDrawParams;

namespace lmsln {

// A loaded effect file, as the host side holds it.
class HandleBase {
 public:
  virtual ~HandleBase() = default;
  // The loaded, relocated effect file.
  virtual void* GetData() = 0;
};

}  // namespace lmsln

namespace texture {

// A loaded texture, as the host side holds it.
class HandleBase {
 public:
  virtual ~HandleBase() = default;
  // Makes the texture the renderer's current texture of the stage for the
  // next draw; the draw context is passed along but not read.
  virtual void Bind(std::uint32_t stage, DrawInfo* info) = 0;
};

}  // namespace texture

namespace model {

// A loaded model, as the registry's model map holds it; the renderer's model
// resource implements it over the model file.
class HandleBase {
 public:
  virtual ~HandleBase() = default;
  // Draws one instance of the model: params carry its age in frames and its
  // colour, instance the node's draw parameters.
  virtual void Draw(const ModelDrawParams& params, DrawInfo& info, const NodeDrawParams& instance) = 0;
  // An outline of the model at world; nothing in this system draws one.
  virtual void DrawWireframe(const Matrix44& /*world*/, DrawInfo& /*info*/) {}
  // Puts the model's material features into the renderer's feature word.
  virtual void UpdateRenderFlags() = 0;

  // The loaded model file; null until the model has its data.
  const void* GetData() const { return data_; }

 protected:
  // The model resource prepares and extends the file in place.
  void* data_ = nullptr;
};

}  // namespace model

}  // namespace lm3

#endif  // LUMORA_CORE_RESOURCE_HANDLES_H
