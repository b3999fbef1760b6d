#ifndef LUMORA_RENDER_FILL_CONTEXT_H
#define LUMORA_RENDER_FILL_CONTEXT_H

// What the draw entry of an emitter hands each of its fills besides the
// run itself: the run's size and parent colour, and the point that facing
// primitives turn to. And the choice between the two sets of fills that
// every kind has, made by the effect's mode byte.

#include <cstdint>

#include "core/vector.h"

namespace lm3 {

// Mode1 (mode byte 1): rotations run Z, X, Y; the parent's scale applies
// after the orientation; Add and Sub colours are premultiplied by alpha.
// Mode0 (any other byte): rotations run X, Y, Z; the parent's scale applies
// before the orientation; colours are never premultiplied.
enum class FillSet : std::uint8_t { Mode0, Mode1 };

inline FillSet SelectFillSet(std::uint8_t modeByte) {
  return modeByte == 1 ? FillSet::Mode1 : FillSet::Mode0;
}

// Built once per draw entry; RunCount and ParentColor change per run.
struct FillContext {
  // Primitives in the run being filled.
  std::uint32_t RunCount = 0;
  // Always 0; the Stripe fill reads it.
  std::uint32_t RunStart = 0;
  // The effect instance's world position unless the kind's facing step
  // chose another point.
  Vector3 FacingPoint;
  // RGBA of the run's parent instance after its own parent blending.
  const Vector4* ParentColor = nullptr;
};

}  // namespace lm3

#endif  // LUMORA_RENDER_FILL_CONTEXT_H
