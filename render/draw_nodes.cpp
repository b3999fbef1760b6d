// The draw walks of an effect instance: every emitter of the draw buffer's
// table in node-table order (DrawNodes), or run by run in depth order with
// the Stripes after every run (DrawNodesSorted). Each node, or run, gets
// its render states, the description of its vertices, the draw hooks and
// its kind's draw.

#include <cstdint>

#include "core/depth_sort_list.h"
#include "core/draw_info.h"
#include "core/effect_state.h"
#include "core/mass_particle_record.h"
#include "core/model_record.h"
#include "core/node_header.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/render_services.h"
#include "core/simple_particle_record.h"
#include "core/stripe_record.h"
#include "render/draw_device_steps.h"
#include "render/draw_table.h"
#include "render/mass_particle_gpu_state.h"
#include "render/node_draws.h"
#include "render/texture_draw_types.h"
#include "render/vertex_layout.h"

namespace lm3 {

namespace {

// An entry with something to draw this frame: live primitives in a
// sub-buffer, an enabled node of a known kind with its draw state, and for
// the textured kinds a texture drawing type that has programs (an unknown
// one from a damaged file is neither filled nor drawn:
// render/texture_draw_types.h).
bool IsDrawable(const DrawEntry& entry) {
  if (entry.PrimitiveCount == 0 || entry.Base == nullptr || entry.DrawState == nullptr ||
      entry.Kind > EmitterTypeConst_Stripe ||
      !res::IsEnabled(static_cast<const res::NodeHeader*>(entry.Resource))) {
    return false;
  }
  switch (entry.Kind) {
    case EmitterTypeConst_Quad:
      return HasDrawableTextureType(static_cast<const res::Quad*>(entry.Resource));
    case EmitterTypeConst_Particle:
      return HasDrawableTextureType(static_cast<const res::Particle*>(entry.Resource));
    case EmitterTypeConst_Stripe:
      return HasDrawableTextureType(static_cast<const res::Stripe*>(entry.Resource));
    default:
      return true;
  }
}

// The state of one walk; the stream and the node draw record are reused
// from node to node.
struct DrawWalk {
  DrawWalk(DrawTableSet& tables, DrawInfo& drawInfo, std::int32_t buffer, DrawTable& drawTable)
      : set(tables), info(drawInfo), bufferIndex(buffer), table(drawTable) {
    ResetStream();
  }

  void ResetStream() {
    stream = DrawStream();
    stream.VertexBuffer =
        reinterpret_cast<IDirect3DVertexBuffer9*>(static_cast<std::uintptr_t>(table.Handle));
  }

  // The bytes from the frame's vertex block to the node's vertices. A
  // Model's records live in a block of their own and are not drawn through
  // the stream.
  std::int32_t VertexOffset(const DrawEntry& entry, const void* vertices) const {
    if (entry.Kind == EmitterTypeConst_Model || table.Block == nullptr) {
      return 0;
    }
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(vertices) -
                                     reinterpret_cast<std::uintptr_t>(table.Block));
  }

  DrawTableSet& set;
  DrawInfo& info;
  std::int32_t bufferIndex;
  DrawTable& table;
  DrawStream stream;
  NodeDrawRecord record;
  NodeDrawParams params;
};

void SetupRenderStates(const DrawEntry& entry, DrawInfo& info) {
  switch (entry.Kind) {
    case EmitterTypeConst_Quad:
      SetupQuadRenderState(static_cast<const res::Quad*>(entry.Resource), info);
      break;
    case EmitterTypeConst_Particle:
      SetupParticleRenderState(static_cast<const res::Particle*>(entry.Resource), info);
      break;
    case EmitterTypeConst_Model:
      SetupParticleRenderState(static_cast<const res::Model*>(entry.Resource), info);
      break;
    case EmitterTypeConst_SimpleParticle:
      SetupSimpleParticleRenderState(static_cast<const res::SimpleParticle*>(entry.Resource), info);
      break;
    case EmitterTypeConst_Stripe:
      SetupStripeRenderState(static_cast<const res::Stripe*>(entry.Resource), info);
      break;
    default:
      break;
  }
}

void DrawKind(DrawWalk& walk, const DrawEntry& entry, std::int32_t count) {
  DrawInfo& info = walk.info;
  NodeDrawParams& params = walk.params;
  DrawStream& stream = walk.stream;
  switch (entry.Kind) {
    case EmitterTypeConst_Quad:
      DrawQuads(count, static_cast<const res::Quad*>(entry.Resource),
                *static_cast<QuadDrawState*>(entry.DrawState), info, params, stream);
      break;
    case EmitterTypeConst_Particle:
      DrawParticles(count, static_cast<const res::Particle*>(entry.Resource),
                    *static_cast<QuadDrawState*>(entry.DrawState), info, params, stream);
      break;
    case EmitterTypeConst_SimpleParticle:
      DrawSimpleParticles(count, static_cast<const res::SimpleParticle*>(entry.Resource),
                          *static_cast<SimpleParticleDrawState*>(entry.DrawState), info, params,
                          stream);
      break;
    case EmitterTypeConst_MassParticle:
      // Drawn whole, whatever part of the emitter the walk is at.
      DrawMassParticles(info, static_cast<const res::MassParticle*>(entry.Resource),
                        *static_cast<MassParticleGpuState*>(entry.DrawState), params);
      break;
    case EmitterTypeConst_Model:
      DrawModels(count, static_cast<const res::Model*>(entry.Resource), info, params, stream);
      break;
    case EmitterTypeConst_Stripe:
      DrawStripes(count, entry.RunCount, static_cast<const res::Stripe*>(entry.Resource),
                  *static_cast<StripeDrawState*>(entry.DrawState), info, params, stream);
      break;
    default:
      break;
  }
}

// One node, or one sorted run of it: `count` primitives from `vertices`.
void DrawNode(DrawWalk& walk, std::int32_t entryIndex, const DrawEntry& entry,
              const void* vertices, std::int32_t count) {
  DrawInfo& info = walk.info;
  SetupRenderStates(entry, info);
  FillNodeDrawRecord(walk.record, walk.set, walk.bufferIndex, entryIndex);
  const NodeDrawHookRecord hookRecord{entry.Resource, &walk.record};
  const NodeCallbackRecord callbackRecord{{entry.Resource, entry.Resource}, &walk.record};
  info.OnBeginDrawNode(&hookRecord);
  RunDrawHook(info.PreDrawNodeCallback, info, &callbackRecord);
  const EffectState& state = *walk.set.state;
  MakeNodeDrawParams(walk.params, entry.Resource, GetColorScale(state), GetOffsetPosition(state));
  walk.stream.VertexData = vertices;
  walk.stream.VertexOffset = walk.VertexOffset(entry, vertices);
  DrawKind(walk, entry, count);
  RunDrawHook(info.PostDrawNodeCallback, info, &callbackRecord);
  info.OnEndDrawNode(&hookRecord);
}

// The table of the buffer, when the set has tables and entries.
DrawTable* FindDrawnTable(DrawTableSet& set, std::int32_t bufferIndex) {
  if (set.state == nullptr || set.entryCount == 0) {
    return nullptr;
  }
  DrawTable* table = GetDrawTable(set, bufferIndex);
  return table != nullptr && table->Entries != nullptr ? table : nullptr;
}

// Bytes of one primitive in the sub-buffer of an entry whose primitives the
// depth sort places one by one; 0 for the kinds it does not place.
std::int64_t SortedPrimitiveBytes(const DrawEntry& entry) {
  switch (entry.Kind) {
    case EmitterTypeConst_Quad:
    case EmitterTypeConst_Particle:
      return std::int64_t{kQuadVertexCount} *
             static_cast<const QuadDrawState*>(entry.DrawState)->VertexStride;
    case EmitterTypeConst_SimpleParticle:
      return kSimpleParticleVertexBytes;
    case EmitterTypeConst_Model:
      return kModelInstanceBytes;
    default:
      return 0;
  }
}

// A run lies whole inside its entry's sub-buffer, starting at a primitive:
// the fill registers each primitive where its counts placed it, which stays
// inside only while the live counts agree with the entry's.
bool RunFitsSubBuffer(const DrawEntry& entry, const DepthSortEntry& run) {
  const std::int64_t primitiveBytes = SortedPrimitiveBytes(entry);
  if (primitiveBytes == 0 || run.Count == 0) {
    return false;
  }
  const auto start = reinterpret_cast<std::uintptr_t>(entry.Base);
  const auto at = reinterpret_cast<std::uintptr_t>(run.Vertex);
  if (at < start) {
    return false;
  }
  const std::int64_t offset = static_cast<std::int64_t>(at - start);
  return offset % primitiveBytes == 0 &&
         offset + primitiveBytes * run.Count <= std::int64_t{entry.ByteSize};
}

void DrawRun(DrawWalk& walk, const DepthSortEntry& run) {
  const auto entryIndex = static_cast<std::int32_t>(run.Owner);
  const DrawEntry* entry = GetDrawEntry(walk.set, walk.bufferIndex, entryIndex);
  if (entry == nullptr || run.Vertex == nullptr || !IsDrawable(*entry) ||
      entry->Kind == EmitterTypeConst_Stripe) {
    return;
  }
  if (entry->Kind == EmitterTypeConst_MassParticle) {
    // Drawn whole, at every run: neither the run's place nor its length
    // matters to it.
    DrawNode(walk, entryIndex, *entry, run.Vertex, 0);
    return;
  }
  if (!RunFitsSubBuffer(*entry, run)) {
    return;
  }
  DrawNode(walk, entryIndex, *entry, run.Vertex, static_cast<std::int32_t>(run.Count));
}

}  // namespace

void DrawNodes(DrawTableSet& set, DrawInfo& info, std::int32_t bufferIndex) {
  DrawTable* table = FindDrawnTable(set, bufferIndex);
  if (table == nullptr) {
    return;
  }
  DrawWalk walk(set, info, bufferIndex, *table);
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    const DrawEntry& entry = table->Entries[j];
    if (IsDrawable(entry)) {
      DrawNode(walk, j, entry, entry.Base, entry.PrimitiveCount);
    }
  }
}

void DrawNodesSorted(const DepthSortList<DepthSortEntry*>& merged, DrawTableSet& set,
                     DrawInfo& info, std::int32_t bufferIndex) {
  DrawTable* table = FindDrawnTable(set, bufferIndex);
  if (table == nullptr) {
    return;
  }
  DrawWalk walk(set, info, bufferIndex, *table);
  for (std::uint32_t r = 0; r < merged.Count && merged.Entries != nullptr; ++r) {
    if (const DepthSortEntry* run = merged.Entries[r]) {
      DrawRun(walk, *run);
    }
  }
  // Stripes register no depth entries: each is drawn whole, after every
  // run, in node-table order.
  walk.ResetStream();
  for (std::int32_t j = 0; j < set.entryCount; ++j) {
    const DrawEntry& entry = table->Entries[j];
    if (entry.Kind == EmitterTypeConst_Stripe && IsDrawable(entry)) {
      DrawNode(walk, j, entry, entry.Base, entry.PrimitiveCount);
    }
  }
}

}  // namespace lm3
