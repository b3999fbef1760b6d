#include "core/effect_factory.h"

namespace lm3 {

void InitEffectFactory(EffectFactory& factory) {
  factory.Started = false;
  factory.CapacityScale = 1.0f;
  factory.FramesPerSecond = 60.0f;
}

}  // namespace lm3
