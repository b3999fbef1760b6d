#ifndef LUMORA_CORE_STRIPE_VERTEX_LAYOUT_H
#define LUMORA_CORE_STRIPE_VERTEX_LAYOUT_H

#include <cstdint>
#include <cstring>

namespace lm3 {

// The byte size of one Stripe vertex, and the two moves the Stripe fill
// makes in its vertex memory when it joins strips.
struct StripeVertexLayout {
  std::int32_t Stride = 0;

  // The vertex n vertices before position.
  unsigned char* RewindStripeVertices(unsigned char* position, std::int32_t n) const {
    return position - static_cast<std::intptr_t>(n) * Stride;
  }
  void CopyStripeVertex(void* destination, const void* source) const {
    std::memmove(destination, source, static_cast<std::size_t>(Stride));
  }
};

}  // namespace lm3

#endif  // LUMORA_CORE_STRIPE_VERTEX_LAYOUT_H
