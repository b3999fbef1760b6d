// The sizes of a MassParticle emitter's particle maps, fixed when its draw
// tables are built.

#include "core/elementary_functions.h"
#include "core/float_conversion.h"
#include "core/mass_particle_record.h"
#include "core/scalar_math.h"
#include "render/mass_particle_gpu_state.h"

namespace lm3 {

void InitMassParticleGpuState(MassParticleGpuState& state, const res::MassParticle* record,
                              const DrawTableBuildContext& context) {
  // A count beyond the i32 range reads as negative, and its root as NaN,
  // which converts to 0.
  const auto count = static_cast<std::int32_t>(res::GetParticleCount(record));
  state.BaseSide = FloatToInt(Sqrt(IntToFloat(count)));
  state.BaseCount = state.BaseSide * state.BaseSide;
  state.Side = ClampInt(FloatToInt(context.CapacityScale * IntToFloat(state.BaseSide)), 0,
                        kMaxParticleMapSide);
  state.Capacity = state.Side * state.Side;
}

}  // namespace lm3
