/*
 * Keeps a model's device buffers in step with its data: SetData creates them only once the new
 * data is accepted, and drawing stops early without data.
 */
#include "render/d3d/q3dg_model_handle.h"

#include "core/runtime_globals.h"
#include "render/d3d/model_buffers.h"
#include "render/d3d/model_mesh_draw.h"

namespace lm3::model {

Q3dgModelHandle::~Q3dgModelHandle() { ReleaseData(); }

bool Q3dgModelHandle::SetData(IDirect3DDevice9* device, void* data, std::size_t size,
                              const LogSink& log) {
  // The old model goes first, so a refused file leaves the handle empty rather than with its
  // former model.
  ReleaseData();
  if (!TakeData(data, size, log)) return false;
  CreateModelBuffers(device, MutableData());
  return true;
}

void Q3dgModelHandle::ReleaseData() {
  // The buffers are reached through the data, so they must be released before it is forgotten.
  ReleaseModelBuffers(MutableData());
  ForgetData();
}

void Q3dgModelHandle::Draw(const ModelDrawParams& params, DrawInfo& info,
                           const NodeDrawParams& instance) {
  if (!AnimateAtFrame(params.Frame)) return;
  RenderContext& context = GetEffectRenderer().GetRenderContext();
  context.GetConstantBlock().StageTextures[0] = nullptr;
  DrawModelMeshes(context, info, params, instance, *GetAnimationRuntime());
}

void Q3dgModelHandle::DrawWireframe(const Matrix44& world, DrawInfo& info) {
  if (GetData() == nullptr) return;
  DrawModelWireframe(GetEffectRenderer(), info, world, GetData());
}

}  // namespace lm3::model
