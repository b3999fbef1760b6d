// The Model emitter's draw entry and its instance fill.

#include "render/model_fill.h"

#include <cstring>

#include "core/fixed_point.h"
#include "render/emitter_draw_entry.h"
#include "render/facing_frame.h"
#include "render/model_instance_record.h"
#include "render/model_orientation.h"
#include "render/movement_tracking.h"
#include "render/parent_color_blend.h"
#include "render/run_vertex_bytes.h"
#include "sim/emitter_draw_entries.h"

namespace lm3 {

namespace {

using prim::model::Primitive;

void WriteModelColor(ModelInstanceRecord& record, const Primitive& primitive,
                     const ParentColorBlend& blend, bool premultiplied) {
  const FloatQuad color = premultiplied ? BlendWithParentColor<true>(primitive.Color, blend)
                                        : BlendWithParentColor<false>(primitive.Color, blend);
  // The unaligned store is needed because a float array inside the record is only sure of float
  // alignment. It writes exactly the four floats of Color.
  _mm_storeu_ps(record.Color, color.lanes);
}

void WriteModelTextureOffset(ModelInstanceRecord& record, const Primitive& primitive) {
  record.TextureOffset[0] = primitive.TextureScrollU;
  record.TextureOffset[1] = primitive.TextureScrollV;
}

// The answer depends on the record alone, not on a primitive, so one call decides for a whole run.
bool TracksModelMovement(ModelTypeConst type, const res::Model* resource) {
  return type == ModelTypeConst_Directional || type == ModelTypeConst_DirectionalPolyline ||
         HasCollisionFieldChild(res::AsNodeHeader(resource));
}

}  // namespace

void PrepareModelDepthSort(Primitive* primitives, std::int32_t liveCount,
                           std::int32_t* liveIndices, const DrawInfo& info,
                           const res::Model* resource, const PrepareContext& context,
                           EmitterDepthList& list) {
  PrepareDepthSort(primitives, liveCount, liveIndices, info, resource, context, list);
}

// Among the matrix builders only BuildModelFacingMatrix reads the point, so this has to run before
// the fill of a Facing model.
void SetModelFacingPoint(FillContext& context, const DrawInfo& info, const res::Model* resource) {
  if (res::GetModelType(resource) == ModelTypeConst_Facing) {
    SetFacingPointOfType(context, info, res::GetFacingType(resource));
  }
}

void FillModelVertices(ModelDrawState& /*drawState*/, Primitive* primitives, std::int32_t count,
                       const std::int32_t* list, const DrawInfo& info, const FillContext& context,
                       const res::Model* resource, std::uint8_t* region, std::uint8_t modeByte) {
  // Leaving here also skips the movement tracking at the end, not just the records.
  if (region == nullptr) {
    return;
  }
  // Everything that depends only on the mode byte, the resource or the run's parent colour is
  // chosen before the loop.
  const FillSet set = SelectFillSet(modeByte);
  const ModelTypeConst type = res::GetModelType(resource);
  const ModelMatrixBuilder buildWorld = SelectModelMatrixBuilder(type);
  const ParentColorBlend blend = GetParentColorBlend(resource, context.ParentColor);
  const bool premultiplied = UsesPremultipliedColor(set, resource);
  for (std::int32_t i = 0; i < count; ++i) {
    // The list holds indices into primitives: with list {4, 1}, record 0 comes from primitive 4
    // and record 1 from primitive 1. Both parent pointers are dereferenced without a test, so they
    // must be set for every listed primitive.
    const Primitive& primitive = primitives[list[i]];
    // The record starts uninitialised and is copied whole, so a field added to it must also be
    // written in this loop.
    ModelInstanceRecord record;
    buildWorld(record.World, set, primitive, info, *primitive.ParentMatrix,
               *primitive.ParentScale, context);
    WriteModelColor(record, primitive, blend, premultiplied);
    WriteModelTextureOffset(record, primitive);
    record.Age = Fixed16ToFloat(primitive.Life.Clock);
    // Copying bytes asks no alignment of region. The index is widened first, so the offset is
    // computed at pointer width.
    std::memcpy(region + static_cast<std::intptr_t>(i) * kModelInstanceBytes, &record,
                sizeof(record));
  }
  // Tracking follows the loop, so every matrix of the run is built before TrackModelMovement is
  // handed the primitives.
  if (TracksModelMovement(type, resource)) {
    TrackRun(primitives, count, list, &TrackModelMovement);
  }
}

namespace {

// The Model kind on the draw-entry framework.
struct ModelFill {
  using Emitter = obj::emitter::ModelEmitter;
  using DrawState = ModelDrawState;

  static constexpr auto IsFilled = &FillsEveryRecord<res::Model>;
  static constexpr auto VertexBytes = &ModelVertexBytes;
  static constexpr auto BeforeRun = &EmptyVertexHook<ModelDrawState>;
  static constexpr auto AfterRun = &EmptyVertexHook<ModelDrawState>;
  static constexpr auto SetFacingPoint = &SetModelFacingPoint;
  static constexpr auto Fill = &FillModelVertices;

  static void Prepare(Emitter& emitter, const DrawInfo& info, const PrepareContext& context) {
    PrepareModelDepthSort(emitter.Primitives, emitter.LiveTotal, emitter.LiveIndices, info,
                          emitter.NodeRecord, context, emitter.DepthList);
  }
};

}  // namespace

namespace obj::emitter {

// The cast is unchecked: drawState must point to a ModelDrawState.
void DrawModelEmitter(ModelEmitter& emitter, void* drawState, DrawInfo& info) {
  RunEmitterDrawEntry<ModelFill>(emitter, *static_cast<ModelDrawState*>(drawState), info);
}

}  // namespace obj::emitter

}  // namespace lm3
