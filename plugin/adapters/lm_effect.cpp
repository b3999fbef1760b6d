/*
 * Wraps one runtime instance built from a loaded file's bytes, which must outlive it. Creation and
 * destruction both look up the current context's factory, so the same context must be current for
 * both.
 */
#include "plugin/adapters/lm_effect.h"

#include "sim/effect_instance.h"
#include "core/runtime_globals.h"
#include "core/update_info.h"
#include "plugin/adapters/lm_binary.h"

namespace lm3 {

LMEffect::~LMEffect() {
  DestroyEffectInstance(GetEffectFactory(), instance_);
  instance_ = nullptr;
}

bool LMEffect::Init(LMBinary& effectFile, std::u16string name) {
  instance_ = CreateEffectInstance(GetEffectFactory(), effectFile.Data());
  name_ = std::move(name);
  return instance_ != nullptr;
}

void LMEffect::Update(float delta) {
  // Built afresh on each call from the stored rate and this frame's delta.
  UpdateInfo update;
  update.SetGenerationRate(generationRate_);
  update.SetFrameDelta(delta);
  UpdateEffectInstance(*instance_, update);
}

}  // namespace lm3
