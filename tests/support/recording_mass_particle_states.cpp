// The restart of the MassParticle simulations as tests see it: recorded.

#include "core/render_services.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {

void ResetMassParticleStates(DrawTableSet& set, void* const* deviceHolder) {
  test::Recorder().Record("ResetMassParticleStates", &set, {}, deviceHolder);
}

}  // namespace lm3
