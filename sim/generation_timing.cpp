#include "sim/generation_timing.h"

namespace lm3 {

bool IsControlNullGeneratorFinished(const ControlNullGenerator& generator,
                                    const res::ControlNull* record, const EffectState& effect) {
  const ExpirationTypeConst expiration = res::GetExpirationType(record);
  if (res::GetGenerateType(record) == GenerateTypeConst_Constant) {
    if (IsStopRequested(effect)) {
      return true;
    }
    if (res::IsConstantGenerationEndless(record)) {
      return false;
    }
    const bool allEmitted = generator.Constant.Emitted >= generator.Constant.Total;
    switch (expiration) {
      case ExpirationTypeConst_Life:
        return policy::IsLifePastEnd(generator.Life) || allEmitted;
      case ExpirationTypeConst_AllChildExpired:
        return allEmitted;
      default:
        return false;
    }
  }
  if (res::GetGenerateType(record) != GenerateTypeConst_Timing) {
    return false;
  }
  if (IsStopRequested(effect)) {
    return true;
  }
  if (res::IsTimingGenerationEndless(record)) {
    return false;
  }
  switch (expiration) {
    case ExpirationTypeConst_Life:
      return policy::IsLifePastEnd(generator.Life);
    case ExpirationTypeConst_AllChildExpired:
      return generator.Timing.RepeatsLeft == 0;
    default:
      return false;
  }
}

}  // namespace lm3
