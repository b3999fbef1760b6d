#ifndef LUMORA_RENDER_D3D_Q3DG_MODEL_HANDLE_H
#define LUMORA_RENDER_D3D_Q3DG_MODEL_HANDLE_H

// The model resource on the device: the platform-free resource (data and
// animation runtime) with the meshes' buffers and the draws. The host's
// model adapter derives from it.

#include <d3d9.h>

#include <cstddef>

#include "core/log_sink.h"
#include "render/model_resource.h"

namespace lm3::model {

class Q3dgModelHandle : public ModelResource {
 public:
  Q3dgModelHandle() = default;
  ~Q3dgModelHandle() override;

  // Gives the handle a model file as read (size bytes), which it uses and
  // extends in place for as long as it keeps it: releases what it held,
  // loads the file (a refused file is logged to log and the handle stays
  // without data: false), builds the animation runtime and creates the
  // buffers of the meshes drawn from buffers.
  bool SetData(IDirect3DDevice9* device, void* data, std::size_t size, const LogSink& log);
  // Releases the buffers and the runtime and forgets the data.
  void ReleaseData();

  // One instance: the hierarchy animated to the instance's age, stage
  // texture 0 cleared, then every mesh. Nothing without data or runtime.
  void Draw(const ModelDrawParams& params, DrawInfo& info, const NodeDrawParams& instance) override;
  void DrawWireframe(const Matrix44& world, DrawInfo& info) override;
};

}  // namespace lm3::model

#endif  // LUMORA_RENDER_D3D_Q3DG_MODEL_HANDLE_H
