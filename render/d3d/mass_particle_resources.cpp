// The graphics-card side of MassParticle emitters. No state holds device
// resources yet (nothing creates them), so there is nothing to release or to
// put back at a restart until the simulation's resources are built here.
#include "core/render_services.h"
#include "render/mass_particle_gpu_state.h"

namespace lm3 {

void ReleaseMassParticleGpuState(MassParticleGpuState& /*state*/) {}

void ResetMassParticleStates(DrawTableSet& /*set*/, void* const* /*deviceHolder*/) {}

}  // namespace lm3
