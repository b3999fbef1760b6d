/*
 * Resets a factory and turns the report of its last build into log lines. LastBuild is only read
 * here, so logging twice repeats the same lines. Budgets are printed from the factory as it stands
 * at the call, so changing one after the build would make a line misstate the limit that applied.
 */
#include "core/effect_factory.h"

#include <string>

namespace lm3 {

// Overwrites earlier settings, so budgets are changed after this call, not before.
void InitEffectFactory(EffectFactory& factory) { factory = EffectFactory(); }

// A fault without a branch here logs nothing, so a new EffectBuildFault value needs its own.
void LogLastBuild(const EffectFactory& factory) {
  const EffectBuildReport& report = factory.LastBuild;
  if (report.Fault == EffectBuildFault::OverMemoryBudget) {
    const std::string line = "effect not built: it needs " + std::to_string(report.EstimatedBytes) +
                             " bytes of runtime memory, more than its budget of " +
                             std::to_string(factory.InstanceMemoryBudget);
    // The text dies with this branch; a log that keeps it must copy it.
    factory.Log(line.c_str());
  } else if (report.Fault == EffectBuildFault::AllocationFailed) {
    factory.Log(
        "effect not built: its buffers could not be allocated (the allocator refused, or the "
        "file sizes one to nothing)");
  } else if (report.Fault == EffectBuildFault::ObjectsOverMemoryBudget) {
    const std::string line =
        "effect not built: its node objects, made again for every reference to a file, need "
        "more than its budget of " +
        std::to_string(factory.InstanceMemoryBudget) + " bytes of runtime memory";
    factory.Log(line.c_str());
  } else if (report.Fault == EffectBuildFault::NestingTooDeep) {
    const std::string line = "effect not built: its references nest its nodes deeper than " +
                             std::to_string(kMaxInstanceNodeDepth) + " levels";
    factory.Log(line.c_str());
  } else if (report.Fault == EffectBuildFault::OverTimingKeyBudget) {
    const std::string line = "effect not built: its Timing generators may visit " +
                             std::to_string(report.TimingKeysPerUpdate) +
                             " table keys in one update, more than its budget of " +
                             std::to_string(factory.TimingKeyBudget);
    factory.Log(line.c_str());
  } else if (report.Fault == EffectBuildFault::OverDepthMergeBudget) {
    const std::string line = "effect not built: merging its depth-sorted emitters may move " +
                             std::to_string(report.DepthMergeEntriesPerFrame) +
                             " entries a frame, more than its budget of " +
                             std::to_string(factory.DepthMergeBudget);
    factory.Log(line.c_str());
  }
  // Tested apart from the fault chain, so this line can follow a fault line or stand alone. With
  // 30 updates run of 120 asked it says "after 30 of 120 updates"; the budget is counted in slot
  // updates, a different unit.
  if (report.PrerollCutShort) {
    const std::string line = "effect pre-roll cut short after " +
                             std::to_string(report.PrerollUpdatesRun) + " of " +
                             std::to_string(report.PrerollUpdatesAsked) +
                             " updates: its work budget of " +
                             std::to_string(factory.PrerollWorkBudget) + " slot updates ran out";
    factory.Log(line.c_str());
  }
}

}  // namespace lm3
