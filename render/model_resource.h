#ifndef LUMORA_RENDER_MODEL_RESOURCE_H
#define LUMORA_RENDER_MODEL_RESOURCE_H

// The platform-free half of a model resource: the model file it was given
// and the animation runtime built over it. The Direct3D half (the meshes'
// buffers and the draw) derives from it.

#include <cstddef>

#include "core/resource_handles.h"
#include "render/model_animation.h"
#include "render/model_file_loading.h"

namespace lm3::model {

class ModelResource : public HandleBase {
 public:
  ModelResource() = default;
  ~ModelResource() override;
  ModelResource(const ModelResource&) = delete;
  ModelResource& operator=(const ModelResource&) = delete;

  // Null without data, and also when its allocation failed.
  ModelAnimationRuntime* GetAnimationRuntime() const { return runtime_; }

  // The constant block's feature flags become those of the last mesh:
  // lighting, plus vertex colour and texture as its flags say, within the
  // feature mask. Without data or meshes the flags stay as they are.
  void UpdateRenderFlags() override;

 protected:
  // Takes a model file as read, to be used in place for as long as this
  // resource keeps it: loads it (LoadModelFile; a refused file is logged,
  // and the resource stays without data: false), then builds the animation
  // runtime through the runtime's allocator and prepares the file's
  // animation. When that allocation fails the data is kept without a
  // runtime. Any data held before is forgotten first.
  bool TakeData(void* data, std::size_t size, const LogSink& log);
  // Frees the animation runtime and forgets the data.
  void ForgetData();

  void* MutableData() const { return data_; }

  // The first step of each draw: every node-animation record evaluated at
  // the primitive's time, frame / the factory's frames per second, then the
  // world matrices from the root with an identity parent. False (and
  // nothing done) without a runtime.
  bool AnimateAtFrame(float frame);

 private:
  ModelAnimationRuntime* runtime_ = nullptr;
};

}  // namespace lm3::model

#endif  // LUMORA_RENDER_MODEL_RESOURCE_H
