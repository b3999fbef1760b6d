#ifndef LUMORA_RENDER_EMITTER_DRAW_ENTRY_H
#define LUMORA_RENDER_EMITTER_DRAW_ENTRY_H

// The framework that every emitter kind's draw entry runs on. Once per
// frame, while the vertex buffer is locked, the fill walk hands each emitter
// its draw-state object; the entry then
//   1. returns at once when nothing lives, or when the kind takes no
//      emitter of this record (a Quad, Particle or Stripe whose
//      TextureDrawType has no programs, render/texture_draw_types.h): then
//      no vertex bytes are asked, nothing is written, tracked or
//      registered, and no hook runs;
//   2. builds the prepare context (effect-wide depth sort, the emitter's
//      write position, the bytes of one primitive, the node index) and runs
//      the kind's prepare step, which may sort the live-index list and
//      register depth-sort entries (render/depth_sort.h);
//   3. builds the fill context (facing point: the instance's world position)
//      and runs the kind's facing step;
//   4. walks the generator records in order. A record with primitives is a
//      run: the next live-count entries of the live-index list. For each run
//      it calls the kind's before-hook, takes the run's bytes from the
//      emitter's sub-buffer, fills them when the node is enabled and the
//      memory came (the run's count and parent colour in the fill context),
//      and calls the after-hook. Records without primitives are skipped.
// The runs' regions follow each other from the write position the prepare
// step saw, so the whole list is written in list order.
//
// A kind describes itself by a traits structure whose members are called
// as below (static functions, or static constexpr pointers to the kind's
// own functions; render/quad_fill.cpp holds the Quad's):
//
//   struct KindFill {
//     using Emitter = ...;    // the emitter object (obj::emitter::...)
//     using DrawState = ...;  // its draw-state object (render/draw_states.h)
//     // Whether the emitter of this record is filled at all (FillsEveryRecord,
//     // or HasDrawableTextureType for the textured kinds).
//     static bool IsFilled(const Record*);
//     // Bytes that n primitives take in the sub-buffer.
//     static std::int32_t VertexBytes(const DrawState& drawState, std::int32_t n);
//     // Around every run (EmptyVertexHook, or the Stripe joins).
//     static void BeforeRun(DrawState&, EffectState&, std::int32_t node);
//     static void AfterRun(DrawState&, EffectState&, std::int32_t node);
//     // Depth keys, sort and registration of the whole live list.
//     static void Prepare(Emitter&, const DrawInfo&, const PrepareContext&);
//     static void SetFacingPoint(FillContext&, const DrawInfo&, const Record*);
//     // One run: count primitives named by list, written at region.
//     static void Fill(DrawState&, Primitive* primitives, std::int32_t count,
//                      const std::int32_t* list, const DrawInfo&, const FillContext&,
//                      const Record*, std::uint8_t* region, std::uint8_t modeByte);
//   };

#include <cstdint>

#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/node_header.h"
#include "core/node_record.h"
#include "core/vector.h"
#include "render/depth_sort.h"
#include "render/fill_context.h"
#include "sim/generator_records.h"
#include "sim/node_children.h"

namespace lm3 {

// The record check of the kinds that draw whatever their record says.
template <typename Record>
bool FillsEveryRecord(const Record* /*record*/) {
  return true;
}

// The hook of every kind but the Stripe: nothing happens around a run.
template <typename DrawState>
void EmptyVertexHook(DrawState& /*drawState*/, EffectState& /*state*/, std::int32_t /*node*/) {}

// The facing step of the kinds that have none: their primitives face the
// camera by construction.
template <typename Record>
void KeepFacingPoint(FillContext& /*context*/, const DrawInfo& /*info*/,
                     const Record* /*resource*/) {}

// The prepare step of the kinds that key their primitives by their world
// position and sort them themselves (PrepareDepthSort, render/depth_sort.h).
template <typename Emitter>
void PrepareEmitterDepthSort(Emitter& emitter, const DrawInfo& info, const PrepareContext& context) {
  PrepareDepthSort(emitter.Primitives, emitter.LiveTotal, emitter.LiveIndices, info,
                   emitter.NodeRecord, context, emitter.DepthList);
}

// The world position of the effect instance: the default facing point.
inline Vector3 GetInstanceWorldPosition(const EffectState& state) {
  const Matrix44& world = GetInstanceWorldMatrix(state.Instance);
  return Vector3(world(3, 0), world(3, 1), world(3, 2), world(3, 3));
}

// Whether one of the walked children of the emitter's node is a
// FieldCollision: its primitives' movement must then be tracked after every
// fill, for the collision to measure.
inline bool HasCollisionFieldChild(const res::NodeHeader* node) {
  const std::uint32_t n = WalkedChildCount(node);
  for (std::uint32_t i = 0; i < n; ++i) {
    if (res::GetNodeType(res::GetChild(node, i)) == NodeTypeConst_FieldCollision) {
      return true;
    }
  }
  return false;
}

template <typename Kind>
void RunEmitterDrawEntry(typename Kind::Emitter& emitter, typename Kind::DrawState& drawState,
                         DrawInfo& info) {
  const auto* record = emitter.NodeRecord;
  if (emitter.LiveTotal <= 0 || emitter.State == nullptr || !Kind::IsFilled(record)) {
    return;
  }
  EffectState& state = *emitter.State;
  const std::int32_t node = emitter.NodeIndex;

  PrepareContext prepare;
  prepare.DepthSortOn = IsEffectDepthSortEnabled(state) ? 1 : 0;
  prepare.BaseVertex = static_cast<std::uint8_t*>(AllocateVertexRegion(state, node, 0));
  prepare.BytesPerPrimitive = Kind::VertexBytes(drawState, 1);
  prepare.NodeIndex = static_cast<std::uint32_t>(node);
  Kind::Prepare(emitter, info, prepare);

  FillContext context;
  context.FacingPoint = GetInstanceWorldPosition(state);
  Kind::SetFacingPoint(context, info, record);

  const bool enabled = res::IsEnabled(res::AsNodeHeader(record));
  const std::uint8_t modeByte = GetEffectModeByte(state);
  std::int32_t processed = 0;
  for (std::int32_t slot = 0; slot < emitter.ActiveGeneratorCount; ++slot) {
    const auto& generator = emitter.Generators[slot];
    const std::int32_t live = GetLiveCount(generator);
    if (live <= 0) {
      continue;
    }
    Kind::BeforeRun(drawState, state, node);
    auto* region =
        static_cast<std::uint8_t*>(AllocateVertexRegion(state, node, Kind::VertexBytes(drawState, live)));
    if (enabled && region != nullptr) {
      context.RunCount = static_cast<std::uint32_t>(live);
      context.ParentColor = GetParentColor(generator);
      Kind::Fill(drawState, emitter.Primitives, live, emitter.LiveIndices + processed, info,
                 context, record, region, modeByte);
    }
    // Past every run, filled or not: a later run that does get memory
    // still fills its own primitives.
    processed += live;
    Kind::AfterRun(drawState, state, node);
  }
}

}  // namespace lm3

#endif  // LUMORA_RENDER_EMITTER_DRAW_ENTRY_H
