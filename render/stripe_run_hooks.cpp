#include "render/stripe_run_hooks.h"

#include <cstring>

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
  const auto size = static_cast<std::size_t>(stride);
  std::memcpy(drawState.KeptVertex, drawState.KeptVertex + stride, size);
  std::memcpy(added, added - stride, size);
}

}  // namespace lm3
