#ifndef LUMORA_CORE_EFFECT_FACTORY_H
#define LUMORA_CORE_EFFECT_FACTORY_H

namespace lm3 {

// Builds and destroys effect instances. Its Started flag is the runtime's
// started/stopped state, tested and set by InitRuntimeGlobals and cleared by
// ShutdownRuntimeGlobals.
struct EffectFactory {
  bool Started = false;
  // Multiplies the generation capacities of every instance built.
  float CapacityScale = 1.0f;
  // Turns a model's frame count into animation time.
  float FramesPerSecond = 60.0f;
};

void InitEffectFactory(EffectFactory& factory);

}  // namespace lm3

#endif  // LUMORA_CORE_EFFECT_FACTORY_H
