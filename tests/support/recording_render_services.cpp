// The rendering services as tests see them: every call is recorded and
// answered from the recorder's results; nothing is drawn.

#include <initializer_list>
#include <string>

#include "core/depth_sort_list.h"
#include "core/render_services.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {

namespace {

// Every function below goes through this one instance, so calls on different objects and free
// functions end up with the same recorder.
test::RenderCallRecorder& Recorder() { return test::RenderCallRecorder::Instance(); }

// Builds the argument text that tests compare: decimal values with a comma and no space between
// them. {2, 5, 96} gives "2,5,96", bools count as 1 or 0, so {true, false} gives "1,0", and an
// empty list gives an empty string.
std::string Join(std::initializer_list<long long> values) {
  std::string text;
  for (long long value : values) {
    // The text is empty only before the first value, since a converted number has at least one
    // digit; this keeps a leading comma out.
    if (!text.empty()) {
      text += ',';
    }
    text += std::to_string(value);
  }
  return text;
}

}  // namespace

// The argument text stays empty and the matrix goes to the recorder by address. The block itself
// is left unchanged, so nothing can be read back from its fields after a setter call.
void ShaderConstantBlock::SetViewMatrix(const Matrix44& view) {
  Recorder().Record("ShaderConstantBlock::SetViewMatrix", this, {}, &view);
}
void ShaderConstantBlock::SetProjectionMatrix(const Matrix44& projection) {
  Recorder().Record("ShaderConstantBlock::SetProjectionMatrix", this, {}, &projection);
}
void ShaderConstantBlock::SetWorldMatrix(const Matrix44& world) {
  Recorder().Record("ShaderConstantBlock::SetWorldMatrix", this, {}, &world);
}
void ShaderConstantBlock::SetCameraDirection(const Vector4& direction) {
  Recorder().Record("ShaderConstantBlock::SetCameraDirection", this, {}, &direction);
}

// Construction and destruction are recorded with the object's address, which ties the calls
// between them to one context.
RenderContext::RenderContext() { Recorder().Record("RenderContext::RenderContext", this); }
RenderContext::~RenderContext() { Recorder().Record("RenderContext::~RenderContext", this); }
void RenderContext::BeginDraw(DrawInfo& info) {
  Recorder().Record("RenderContext::BeginDraw", this, {}, &info);
}
void RenderContext::EndDraw() { Recorder().Record("RenderContext::EndDraw", this); }

void EffectRenderer::SaveRenderStates(DrawInfo& info) {
  Recorder().Record("EffectRenderer::SaveRenderStates", this, {}, &info);
}
void EffectRenderer::RestoreRenderStates(DrawInfo& info) {
  Recorder().Record("EffectRenderer::RestoreRenderStates", this, {}, &info);
}
void EffectRenderer::ClearStateBits() { Recorder().Record("EffectRenderer::ClearStateBits", this); }
// The text holds the switch first and force second: turning culling on without force gives "1,0".
// The draw info is passed separately, by address.
void EffectRenderer::SetCullMode(DrawInfo& info, bool on, bool force) {
  Recorder().Record("EffectRenderer::SetCullMode", this, Join({on, force}), &info);
}
void EffectRenderer::SetZEnable(DrawInfo& info, bool on, bool force) {
  Recorder().Record("EffectRenderer::SetZEnable", this, Join({on, force}), &info);
}
void EffectRenderer::SetZWriteEnable(DrawInfo& info, bool on, bool force) {
  Recorder().Record("EffectRenderer::SetZWriteEnable", this, Join({on, force}), &info);
}
void EffectRenderer::SetAlphaTestEnable(DrawInfo& info, bool on, bool force) {
  Recorder().Record("EffectRenderer::SetAlphaTestEnable", this, Join({on, force}), &info);
}
// Force is the only value here, so the text is a single "0" or "1".
void EffectRenderer::SetDepthTestLessEqual(DrawInfo& info, bool force) {
  Recorder().Record("EffectRenderer::SetDepthTestLessEqual", this, Join({force}), &info);
}
void EffectRenderer::SetBlendTypeNon(DrawInfo& info, bool force) {
  Recorder().Record("EffectRenderer::SetBlendTypeNon", this, Join({force}), &info);
}
// Join takes integers only and could not carry the reference, so the text is put together by hand.
// std::to_string writes six decimals: a reference of 0.5 with force gives "0.500000,1".
void EffectRenderer::SetAlphaTestLessEqual(DrawInfo& info, float reference, bool force) {
  Recorder().Record("EffectRenderer::SetAlphaTestLessEqual", this,
                    std::to_string(reference) + "," + std::to_string(force), &info);
}
// The stage comes before force: stage 1 without force gives "1,0".
void EffectRenderer::SetTextureAddressRepeat(DrawInfo& info, std::int32_t stage, bool force) {
  Recorder().Record("EffectRenderer::SetTextureAddressRepeat", this, Join({stage, force}), &info);
}
void EffectRenderer::SetTextureFilterLinear(DrawInfo& info, std::int32_t stage, bool force) {
  Recorder().Record("EffectRenderer::SetTextureFilterLinear", this, Join({stage, force}), &info);
}

// The last recorded pointer is the state inside the build context. No table is built whatever the
// answer, so the set stays as the caller passed it.
bool CreateDrawTables(DrawTableSet& set, const DrawTableBuildContext& context, std::int32_t entryCount,
                      std::int32_t bufferCount) {
  Recorder().Record("CreateDrawTables", &set, Join({entryCount, bufferCount}), context.State);
  return Recorder().CreateDrawTablesResult;
}
void DestroyDrawTables(DrawTableSet& set, std::int32_t bufferCount) {
  Recorder().Record("DestroyDrawTables", &set, Join({bufferCount}));
}
void BeginDrawTable(DrawTableSet& set, std::int32_t bufferIndex, DrawInfo& info) {
  Recorder().Record("BeginDrawTable", &set, Join({bufferIndex}), &info);
}
void EndDrawTable(DrawTableSet& set, std::int32_t bufferIndex, DrawInfo& info) {
  Recorder().Record("EndDrawTable", &set, Join({bufferIndex}), &info);
}
// The byte count is recorded but not checked against the region, which the test has to make large
// enough for what the caller writes.
void* AllocateEmitterVertices(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex,
                              std::int32_t bytes) {
  Recorder().Record("AllocateEmitterVertices", &set, Join({bufferIndex, entryIndex, bytes}));
  return Recorder().VertexRegion;
}
void* GetDrawEntryState(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex) {
  Recorder().Record("GetDrawEntryState", &set, Join({bufferIndex, entryIndex}));
  return Recorder().DrawEntryState;
}
void DrawNodes(DrawTableSet& set, DrawInfo& info, std::int32_t bufferIndex) {
  Recorder().Record("DrawNodes", &set, Join({bufferIndex}), &info);
}
// Only the number of merged entries is noted, not their order or content: buffer 1 with 12 entries
// gives "1,12".
void DrawNodesSorted(const DepthSortList<DepthSortEntry*>& merged, DrawTableSet& set, DrawInfo& info,
                     std::int32_t bufferIndex) {
  Recorder().Record("DrawNodesSorted", &set, Join({bufferIndex, merged.Count}), &info);
}
// The holder is recorded as the pointer it is and never followed, so it need not lead to a device.
void ResetMassParticleStates(DrawTableSet& set, void* const* deviceHolder) {
  Recorder().Record("ResetMassParticleStates", &set, {}, deviceHolder);
}

// The registry is ignored and the name field is not read: each lookup yields the recorder's
// ModelData, whichever name was asked for.
const void* FindModelData(const void* modelNameField, const ResourceRegistry&) {
  Recorder().Record("FindModelData", nullptr, {}, modelNameField);
  return Recorder().ModelData;
}
void VisitModelMesh(const void* modelData, ModelMeshVisitor visitor, void* user) {
  Recorder().Record("VisitModelMesh", nullptr, {}, modelData);
  // The mesh comes from the recorder, not from modelData. The visitor runs at most once and before
  // this function returns; with no mesh set it is not called, though the visit is still recorded.
  if (Recorder().Mesh != nullptr) {
    visitor(*Recorder().Mesh, user);
  }
}

}  // namespace lm3
