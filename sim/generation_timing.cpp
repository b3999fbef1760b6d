#include "sim/generation_timing.h"

namespace lm3 {

bool IsControlNullGeneratorFinished(const ControlNullGenerator& generator,
                                    const res::ControlNull* record, const EffectState& effect) {
  const GenerateTypeConst type = res::GetGenerateType(record);
  const bool constant = type == GenerateTypeConst_Constant;
  if (!constant && type != GenerateTypeConst_Timing) {
    return false;
  }
  if (IsStopRequested(effect)) {
    return true;
  }
  if (constant ? res::IsConstantGenerationEndless(record)
               : res::IsTimingGenerationEndless(record)) {
    return false;
  }
  // Constant generation is done once everything was emitted, Timing
  // generation once no pass is left.
  const bool generationDone = constant ? generator.Constant.Emitted >= generator.Constant.Total
                                       : generator.Timing.RepeatsLeft == 0;
  switch (res::GetExpirationType(record)) {
    case ExpirationTypeConst_Life:
      // The Timing passes do not end a life-bound generator.
      return policy::IsLifePastEnd(generator.Life) || (constant && generationDone);
    case ExpirationTypeConst_AllChildExpired:
      return generationDone;
    default:
      return false;
  }
}

}  // namespace lm3
