// The device half of the MassParticle simulations as tests see it: the
// restart and the release of their device resources are recorded; no
// device is touched.

#include "core/render_services.h"
#include "render/mass_particle_gpu_state.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {

void ResetMassParticleStates(DrawTableSet& set, void* const* deviceHolder) {
  test::Recorder().Record("ResetMassParticleStates", &set, {}, deviceHolder);
}

void ReleaseMassParticleGpuState(MassParticleGpuState& state) {
  test::Recorder().Record("ReleaseMassParticleGpuState", &state);
}

}  // namespace lm3
