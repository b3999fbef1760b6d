/*
 * Frames a run with duplicate end vertices: one slot is reserved before the fill and filled in
 * afterwards, when the run's vertices exist.
 */
#include "render/stripe_run_hooks.h"

#include "core/stripe_vertex_layout.h"

namespace lm3 {

void BeginStripeVertices(StripeDrawState& drawState, EffectState& state, std::int32_t node) {
  drawState.KeptVertex =
      static_cast<std::uint8_t*>(AllocateVertexRegion(state, node, drawState.VertexStride));
}

void ContinueStripeVertices(StripeDrawState& drawState, EffectState& state, std::int32_t node) {
  const std::int32_t stride = drawState.VertexStride;
  auto* added = static_cast<std::uint8_t*>(AllocateVertexRegion(state, node, stride));
  // The run lies between the two, inside the same sub-buffer.
  if (added == nullptr || drawState.KeptVertex == nullptr || stride <= 0) {
    return;
  }
  const StripeVertexLayout layout{stride};
  layout.CopyStripeVertex(drawState.KeptVertex, drawState.KeptVertex + stride);
  // With stride 24 and 3 points, the kept vertex is at 0, the run at 24 to 167 and the added one
  // at 168, copied from 144.
  layout.CopyStripeVertex(added, layout.RewindStripeVertices(added, 1));
}

}  // namespace lm3
