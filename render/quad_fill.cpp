// The Quad emitter's draw entry and its twelve fills.

#include "render/quad_fill.h"

#include <cstring>

#include "core/node_record.h"
#include "render/depth_sort.h"
#include "render/emitter_draw_entry.h"
#include "render/facing_frame.h"
#include "render/layer_uv_writers.h"
#include "render/movement_tracking.h"
#include "render/quad_colors.h"
#include "render/quad_corners.h"
#include "render/run_vertex_bytes.h"
#include "render/tangent_frames.h"
#include "render/texture_draw_types.h"
#include "sim/emitter_draw_entries.h"
#include "sim/texture_layer_animation.h"

namespace lm3 {

namespace {

using prim::quad::Primitive;
using QuadUvWriter = LayerUvWriter<Primitive, res::Quad>;

// One run as the fill loop sees it, with the writers chosen for it.
struct QuadRun {
  // The references and pointers are borrowed from the arguments of FillQuads, so a run must not
  // outlive that call.
  const QuadDrawState& DrawState;
  Primitive* Primitives;
  std::int32_t Count;
  // Each entry is an index into Primitives, and Count is the length of this list. With List {4, 1}
  // and Count 2, Primitives[4] is written first and Primitives[1] second.
  const std::int32_t* List;
  const DrawInfo& Info;
  const FillContext& Context;
  const res::Quad* Resource;
  std::uint8_t* Region;
  // Chosen once in FillQuads from the fill set and the resource, so every quad of a run shares one
  // colour writer and one blend.
  QuadColorWriter Color;
  ParentColorBlend Blend;
  // Layer 1's is null for one-layer draw types and for normal mapping.
  QuadUvWriter Uv[2];
};

// The quads of the run, one after the other: positions, colours, layer 0,
// then layer 1 or, for normal mapping, the tangent frame.
template <QuadTypeConst Type, FillSet Set, QuadCornerVariant Variant, bool NormalMapped>
void WriteQuadRun(const QuadRun& run) {
  // Each writer gets the address of its own field in the quad's first vertex, together with this
  // stride.
  const std::int32_t stride = run.DrawState.VertexStride;
  std::uint8_t* vertex = run.Region;
  for (std::int32_t i = 0; i < run.Count; ++i) {
    const Primitive& primitive = run.Primitives[run.List[i]];
    // ParentMatrix and ParentScale are dereferenced without a test, so every listed primitive must
    // have both set before the fill.
    const Matrix44& parent = *primitive.ParentMatrix;
    WriteQuadCorners<Type, Set, Variant>(vertex, primitive, run.Info, run.Resource, parent,
                                         *primitive.ParentScale, run.Context, stride);
    run.Color(vertex + kVertexColorOffset, primitive, run.Blend, stride);
    run.Uv[0](vertex + kVertexLayerUvOffsets[0], primitive, run.Info, run.Resource, 0, stride);
    // Decided at compile time. The normal-mapped form never looks at Uv[1], while the other form
    // has to test it, because a one-layer run leaves it null.
    if constexpr (NormalMapped) {
      std::uint8_t* frame = vertex + kVertexTangentFrameOffset;
      if constexpr (Type == QuadTypeConst_Billboard) {
        WriteBillboardTangentFrame(frame, primitive, run.Info, run.Resource, parent, stride);
      } else {
        WriteQuadTangentFrame(frame, primitive, run.Info, run.Resource, parent, stride);
      }
    } else if (run.Uv[1] != nullptr) {
      run.Uv[1](vertex + kVertexLayerUvOffsets[1], primitive, run.Info, run.Resource, 1, stride);
    }
    // The step comes last because every offset above counts from the first vertex of the current
    // quad. Moving the pointer earlier would put the remaining fields into the next quad.
    vertex = AdvanceQuadVertices(vertex, run.DrawState, kQuadVertexCount);
  }
}

// The fill of one QuadType and set.
template <QuadTypeConst Type, FillSet Set>
void FillQuads(const QuadDrawState& drawState, Primitive* primitives, std::int32_t count,
               const std::int32_t* list, const DrawInfo& info, const FillContext& context,
               const res::Quad* resource, std::uint8_t* region) {
  const TextureDrawTypeConst drawType = res::GetTextureDrawType(resource);
  const bool normalMapped = drawType == TextureDrawTypeConst_Normalmapping;
  // The values are matched to the QuadRun members by position, so a member added or moved there
  // has to be added or moved here too.
  QuadRun run{drawState,
              primitives,
              count,
              list,
              info,
              context,
              resource,
              region,
              SelectQuadColorWriter(Set, resource),
              GetParentColorBlend(resource, context.ParentColor),
              {SelectLayerUvWriter<Primitive, res::Quad>(GetQuadLayerAnimationType(resource, 0)),
               nullptr}};
  // Leaving before the switch keeps Uv[1] null and means the normal-mapped loop is built for the
  // General corner variant alone, not for all four.
  if (normalMapped) {
    WriteQuadRun<Type, Set, QuadCornerVariant::General, true>(run);
    return;
  }
  // Layer 1's animation type is read only when the draw type has a second layer. Otherwise the
  // null set above stays and tells WriteQuadRun to skip the layer.
  if (GetTextureLayerCount(drawType) == 2) {
    run.Uv[1] = SelectLayerUvWriter<Primitive, res::Quad>(GetQuadLayerAnimationType(resource, 1));
  }
  // Turns the run-time draw flags into a template argument, so the loop carries no per-quad test
  // for the variant. A new variant needs its own case here, or its runs would be left unwritten.
  switch (SelectQuadCornerVariant(res::GetDrawFlags(resource))) {
    case QuadCornerVariant::General:
      WriteQuadRun<Type, Set, QuadCornerVariant::General, false>(run);
      break;
    case QuadCornerVariant::GeneralWithoutFieldOffset:
      WriteQuadRun<Type, Set, QuadCornerVariant::GeneralWithoutFieldOffset, false>(run);
      break;
    case QuadCornerVariant::Symmetric:
      WriteQuadRun<Type, Set, QuadCornerVariant::Symmetric, false>(run);
      break;
    case QuadCornerVariant::SymmetricWithoutFieldOffset:
      WriteQuadRun<Type, Set, QuadCornerVariant::SymmetricWithoutFieldOffset, false>(run);
      break;
  }
}

using QuadTypeFill = void (*)(const QuadDrawState& drawState, Primitive* primitives,
                              std::int32_t count, const std::int32_t* list, const DrawInfo& info,
                              const FillContext& context, const res::Quad* resource,
                              std::uint8_t* region);

// Both the length of each fill table and the bound that FillQuadVertices checks before indexing
// one.
constexpr std::uint32_t kQuadTypeCount = 6;

// One table per fill set, indexed directly by the QuadTypeConst value. The entries must therefore
// stand in the numeric order of the enumerators, or a quad would be drawn by another type's fill.
template <FillSet Set>
constexpr QuadTypeFill kQuadFills[kQuadTypeCount] = {
    &FillQuads<QuadTypeConst_Billboard, Set>,   &FillQuads<QuadTypeConst_Polygon, Set>,
    &FillQuads<QuadTypeConst_Facing, Set>,      &FillQuads<QuadTypeConst_Polyline, Set>,
    &FillQuads<QuadTypeConst_Directional, Set>, &FillQuads<QuadTypeConst_DirectionalPolyline, Set>,
};

// The type is tested first, so the record's children are consulted only for quads that do not
// already face along their movement.
bool TracksQuadMovement(QuadTypeConst type, const res::Quad* resource) {
  return type == QuadTypeConst_Directional || type == QuadTypeConst_DirectionalPolyline ||
         HasCollisionFieldChild(res::AsNodeHeader(resource));
}

}  // namespace

void SetQuadFacingPoint(FillContext& context, const DrawInfo& info, const res::Quad* resource) {
  if (res::GetQuadType(resource) == QuadTypeConst_Facing) {
    SetFacingPointOfType(context, info, res::GetFacingType(resource));
  }
}

void FillQuadVertices(QuadDrawState& drawState, Primitive* primitives, std::int32_t count,
                      const std::int32_t* list, const DrawInfo& info, const FillContext& context,
                      const res::Quad* resource, std::uint8_t* region, std::uint8_t modeByte) {
  const QuadTypeConst type = res::GetQuadType(resource);
  // Guards the table index: type 5 picks the last entry, while 6 would read past the end.
  if (type < kQuadTypeCount) {
    // Any set other than Mode1 takes the Mode0 table.
    const QuadTypeFill fill = SelectFillSet(modeByte) == FillSet::Mode1
                                  ? kQuadFills<FillSet::Mode1>[type]
                                  : kQuadFills<FillSet::Mode0>[type];
    fill(drawState, primitives, count, list, info, context, resource, region);
  } else {
    // The size comes from QuadVertexBytes, the same function that QuadFill gives the framework as
    // VertexBytes, so the two must keep agreeing.
    std::memset(region, 0, static_cast<std::size_t>(QuadVertexBytes(drawState, count)));
  }
  // Tracking follows the fill because the directional orientations read the last world position
  // and the tracked direction, which must still be those from before this draw. It also runs for
  // an unknown QuadType when the record has a collision child.
  if (TracksQuadMovement(type, resource)) {
    TrackRun(primitives, count, list, &TrackQuadMovement);
  }
}

namespace {

// The Quad kind on the draw-entry framework.
struct QuadFill {
  using Emitter = obj::emitter::QuadEmitter;
  using DrawState = QuadDrawState;

  // These members are what RunEmitterDrawEntry is given through its template argument, so their
  // names and signatures have to fit that template.
  static constexpr auto IsFilled = &HasDrawableTextureType<res::Quad>;
  static constexpr auto VertexBytes = &QuadVertexBytes;
  static constexpr auto BeforeRun = &EmptyVertexHook<QuadDrawState>;
  static constexpr auto AfterRun = &EmptyVertexHook<QuadDrawState>;
  // Fill takes the context as const, so a Facing quad's point has to be in the context before Fill
  // runs.
  static constexpr auto SetFacingPoint = &SetQuadFacingPoint;
  static constexpr auto Fill = &FillQuadVertices;

  // Writes no vertices. It passes the live quads, by index list and total, to the depth sort along
  // with the emitter's DepthList.
  static void Prepare(Emitter& emitter, const DrawInfo& info, const PrepareContext& context) {
    PrepareQuadDepthSort(emitter.Primitives, emitter.LiveTotal, emitter.LiveIndices, info,
                         emitter.NodeRecord, context, emitter.DepthList);
  }
};

}  // namespace

namespace obj::emitter {

// The cast is unchecked: drawState must point to a QuadDrawState and must not be null, since it is
// dereferenced at once.
void DrawQuadEmitter(QuadEmitter& emitter, void* drawState, DrawInfo& info) {
  RunEmitterDrawEntry<QuadFill>(emitter, *static_cast<QuadDrawState*>(drawState), info);
}

}  // namespace obj::emitter

}  // namespace lm3
