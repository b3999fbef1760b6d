/*
 * Holds a model file that stays in memory owned elsewhere, with the animation runtime built over
 * it. Taking a file drops the earlier pair first, then loads the new one and prepares its
 * animation; the per-frame step and the feature flags both do nothing until that has worked.
 */
#include "render/model_resource.h"

#include <new>

#include "core/effect_factory.h"
#include "core/memory_allocator.h"
#include "core/runtime_globals.h"
#include "render/model_draw_values.h"

namespace lm3::model {

ModelResource::~ModelResource() { ForgetData(); }

bool ModelResource::TakeData(void* data, std::size_t size, const LogSink& log) {
  ForgetData();
  if (!LoadModelFile(data, size, log)) return false;
  // Set only after the load succeeds, so a refused file leaves both pointers null.
  data_ = data;
  void* block = Allocate(GetAllocatorHolder(), sizeof(ModelAnimationRuntime));
  if (block != nullptr) {
    runtime_ = new (block) ModelAnimationRuntime{};
    SetupModelAnimation(*runtime_, data);
  }
  return true;
}

void ModelResource::ForgetData() {
  FreeThroughAllocator(GetAllocatorHolder(), runtime_);
  runtime_ = nullptr;
  data_ = nullptr;
}

void ModelResource::UpdateRenderFlags() {
  if (data_ == nullptr) return;
  ShaderConstantBlock& block = GetEffectRenderer().GetRenderContext().GetConstantBlock();
  ForEachModelMesh(data_, [&](std::uint32_t, const ModelMesh& mesh) {
    block.FeatureFlags = 0;
    block.AddFeature(GetModelMeshFeatures(mesh));
  });
}

bool ModelResource::AnimateAtFrame(float frame) {
  if (runtime_ == nullptr) return false;
  // The node animations come first because the world matrices are built from their results; frame
  // 30 at 60 frames per second is time 0.5.
  AnimateModel(*runtime_, frame / GetEffectFactory().FramesPerSecond);
  Matrix44 identity;
  UpdateNodeWorldMatrices(*runtime_, GetRootNode(*runtime_), SetIdentityMatrix44(identity));
  return true;
}

}  // namespace lm3::model
