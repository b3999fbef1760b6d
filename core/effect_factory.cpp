#include "core/effect_factory.h"

namespace lm3 {

void InitEffectFactory(EffectFactory& factory) { factory = EffectFactory(); }

std::vector<std::string> DescribeLastBuild(const EffectFactory& factory) {
  const EffectBuildReport& report = factory.LastBuild;
  std::vector<std::string> lines;
  switch (report.Fault) {
    case EffectBuildFault::OverMemoryBudget:
      lines.push_back("effect not built: it needs " + std::to_string(report.EstimatedBytes) +
                      " bytes of runtime memory, more than its budget of " +
                      std::to_string(factory.InstanceMemoryBudget));
      break;
    case EffectBuildFault::AllocationFailed:
      lines.push_back(
          "effect not built: its buffers could not be allocated (the allocator refused, or the "
          "file sizes one to nothing)");
      break;
    case EffectBuildFault::None:
      break;
  }
  if (report.PrerollCutShort) {
    lines.push_back("effect pre-roll cut short after " + std::to_string(report.PrerollUpdatesRun) +
                    " of " + std::to_string(report.PrerollUpdatesAsked) +
                    " updates: its work budget of " + std::to_string(factory.PrerollWorkBudget) +
                    " slot updates ran out");
  }
  return lines;
}

}  // namespace lm3
