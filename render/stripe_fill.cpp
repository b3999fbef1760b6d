// The Stripe emitter's draw entry and its fill.

#include "render/stripe_fill.h"

#include "render/emitter_draw_entry.h"
#include "render/facing_frame.h"
#include "render/movement_tracking.h"
#include "render/run_vertex_bytes.h"
#include "render/stripe_points.h"
#include "render/stripe_run_hooks.h"
#include "render/stripe_uv_writers.h"
#include "render/texture_draw_types.h"
#include "render/vertex_layout.h"
#include "sim/emitter_draw_entries.h"
#include "sim/texture_layer_animation.h"

namespace lm3 {

namespace {

using prim::stripe::Primitive;

// Each writer fills both vertices of a point, so the fill steps by two. StripeVertexBytes counts
// the same two.
constexpr std::int32_t kStripePointVertices = 2;

}  // namespace

// Has to run before the fill, which takes the context as const and hands its FacingPoint to the
// Facing position writer.
void SetStripeFacingPoint(FillContext& context, const DrawInfo& info,
                          const res::Stripe* resource) {
  if (res::GetStripeType(resource) == StripeTypeConst_Facing) {
    SetFacingPointOfType(context, info, res::GetFacingType(resource));
  }
}

void FillStripeVertices(StripeDrawState& drawState, Primitive* primitives, std::int32_t count,
                        const std::int32_t* list, const DrawInfo& info, const FillContext& context,
                        const res::Stripe* resource, std::uint8_t* region, std::uint8_t modeByte) {
  // The count is tested as well because list[0] is read below even before the loop starts.
  if (region == nullptr || count <= 0) {
    return;
  }
  const std::int32_t stride = drawState.VertexStride;
  const FillSet set = SelectFillSet(modeByte);
  const StripeTypeConst type = res::GetStripeType(resource);
  const TextureDrawTypeConst drawType = res::GetTextureDrawType(resource);
  const bool normalMapped = drawType == TextureDrawTypeConst_Normalmapping;
  // The array below has two entries, so a draw type may have at most two layers here. Normal
  // mapping fills only layer 0, and its tangent frame is written separately.
  const std::uint32_t layers = normalMapped ? 1 : GetTextureLayerCount(drawType);
  StripeUvWriter uv[2] = {nullptr, nullptr};
  for (std::uint32_t l = 0; l < layers; ++l) {
    uv[l] = SelectStripeUvWriter(res::GetAnimationType(resource, l));
  }
  const StripePositionWriter position = SelectStripePositionWriter(type);
  const StripeColorWriter color = SelectStripeColorWriter(set, resource);
  const ParentColorBlend blend = GetParentColorBlend(resource, context.ParentColor);
  const StripePointFrame frame{set, info, resource, context};

  // t follows the point's place in the whole run, not in this call: with RunCount 5 the step is
  // 0.25, and a fill with RunStart 2 begins at t = 0.5. The lower bound of 1 keeps a run of one
  // point from dividing by zero.
  const float step = 1.0f / MaxFloat(1.0f, static_cast<float>(context.RunCount) - 1.0f);
  float t = static_cast<float>(context.RunStart) * step;
  // One primitive supplies the texture state for all points, so the coordinates vary along the
  // ribbon only through t and do not jump between frames.
  const Primitive& first = primitives[list[0]];
  std::uint8_t* vertex = region;
  for (std::int32_t i = 0; i < count; ++i) {
    const Primitive& primitive = primitives[list[i]];
    position(vertex, primitive, frame, stride);
    color(vertex + kVertexColorOffset, primitive, blend, stride);
    for (std::uint32_t l = 0; l < layers; ++l) {
      uv[l](vertex + kVertexLayerUvOffsets[l], first, resource, l, t, stride);
    }
    if (normalMapped) {
      WriteStripeTangentFrame(vertex + kVertexTangentFrameOffset, primitive, type, info, stride);
    }
    vertex = AdvanceStripeVertices(vertex, drawState, kStripePointVertices);
    t += step;
  }
  if (HasCollisionFieldChild(res::AsNodeHeader(resource))) {
    TrackRun(primitives, count, list, &TrackStripePosition);
  }
}

namespace {

// The Stripe kind on the draw-entry framework: no depth sort, and the
// joins around every run.
struct StripeFill {
  using Emitter = obj::emitter::StripeEmitter;
  using DrawState = StripeDrawState;

  static constexpr auto IsFilled = &HasDrawableTextureType<res::Stripe>;
  // Covers the points alone; the hooks take the joins' vertices themselves. A run of 3 points asks
  // for 6 vertices here and occupies 8 with its joins.
  static constexpr auto VertexBytes = &StripeVertexBytes;
  static constexpr auto BeforeRun = &BeginStripeVertices;
  // Must follow the fill, since it copies the first and last vertices that the fill has written.
  static constexpr auto AfterRun = &ContinueStripeVertices;
  static constexpr auto SetFacingPoint = &SetStripeFacingPoint;
  static constexpr auto Fill = &FillStripeVertices;

  // The strip connects neighbouring points of the list, so sorting them by depth would link the
  // ribbon in the wrong order.
  static void Prepare(Emitter& /*emitter*/, const DrawInfo& /*info*/,
                      const PrepareContext& /*context*/) {}
};

}  // namespace

namespace obj::emitter {

// The draw state must really be a StripeDrawState, as the cast cannot detect another type.
void DrawStripeEmitter(StripeEmitter& emitter, void* drawState, DrawInfo& info) {
  RunEmitterDrawEntry<StripeFill>(emitter, *static_cast<StripeDrawState*>(drawState), info);
}

}  // namespace obj::emitter

}  // namespace lm3
