#ifndef LUMORA_CORE_EFFECT_FACTORY_H
#define LUMORA_CORE_EFFECT_FACTORY_H

#include <cstdint>

#include "core/log_sink.h"

namespace lm3 {

// The runtime memory one effect instance may take unless its factory is told
// otherwise: enough for every effect a game ships, far below what a 32-bit
// host can spare for one file.
constexpr std::uint64_t kDefaultInstanceMemoryBudget = 64u << 20;

// The slot updates one pre-roll may run unless its factory is told
// otherwise: a pre-roll costs its updates times the primitive and instance
// slots each walks, so a hostile file could otherwise keep the loading
// thread busy for minutes even within the memory budget.
constexpr std::uint64_t kDefaultPrerollWorkBudget = 4000000;

// The Timing-table keys one update of an instance may visit unless its
// factory is told otherwise. A Timing generator may sweep its whole table in
// one update (a window as long as the table, or keys that share one time),
// so an update can cost its Timing generators times their keys, which the
// memory budget does not bound: a 1 MB table under 27,000 instances kept
// every frame busy for over a second. A thousand generators of a thousand
// keys each fit.
constexpr std::uint64_t kDefaultTimingKeyBudget = 1000000;

// The depth-sort entries one frame's merge of a depth-sorted instance may
// move unless its factory is told otherwise. The merge takes the emitters
// one after another, each moving every entry merged before it and its own:
// up to the emitters times the instance's primitive capacity, which the
// memory budget does not bound. 32,768 emitters of one primitive each,
// played through two levels of references, kept every frame busy for
// almost two seconds; 100 emitters of 160,000 primitives fit.
constexpr std::uint64_t kDefaultDepthMergeBudget = 16000000;

// The Timing-table keys whose sweep a pre-roll counts as one slot update: a
// key costs a compare and an add, a slot update the whole simulation of a
// primitive or instance. A pre-roll of updates at the key budget then ends
// within a few hundred of them.
constexpr std::uint64_t kTimingKeysPerSlotUpdate = 64;

// The deepest nesting of an instance's nodes, the root being level 1, with
// the nodes of the files its references play: a file of the deepest nesting
// a file may have can play another such file. Every walk over an instance
// recurses level by level, so the bound keeps their stack small however
// long a chain of files referencing each other is.
constexpr std::uint32_t kMaxInstanceNodeDepth = 128;

// Why the last instance of a factory was not built.
enum class EffectBuildFault : std::uint8_t {
  None,
  // The capacity estimates need more runtime memory than the budget; nothing
  // sized by them was allocated.
  OverMemoryBudget,
  // An allocation was refused, or the file sizes a buffer to nothing.
  AllocationFailed,
  // The node objects alone passed the memory budget while they were made,
  // before any capacity was sized: every reference makes the objects of its
  // file again, so a few files that reference each other multiply them.
  ObjectsOverMemoryBudget,
  // References nest the nodes deeper than kMaxInstanceNodeDepth levels.
  NestingTooDeep,
  // Its Timing generators may visit more table keys in one update than the
  // budget allows; nothing sized by the capacities was allocated.
  OverTimingKeyBudget,
  // Merging its depth-sorted emitters may move more entries in one frame
  // than the budget allows; nothing sized by the capacities was allocated.
  OverDepthMergeBudget,
};

// What the last CreateEffectInstance of a factory met, for the loader's log.
struct EffectBuildReport {
  EffectBuildFault Fault = EffectBuildFault::None;
  // The runtime memory of the instance as its capacity estimates give it,
  // saturated; 0 when the build failed before the estimate (also when the
  // node objects passed the budget).
  std::uint64_t EstimatedBytes = 0;
  // The most Timing-table keys one update of the instance may visit (its
  // Timing generator slots times their tables' keys), saturated; 0 when the
  // build failed before the estimate.
  std::uint64_t TimingKeysPerUpdate = 0;
  // The most depth-sort entries one frame's merge may move (the emitters
  // times the primitive capacity; 0 without the effect's depth sort),
  // saturated; 0 when the build failed before the estimate.
  std::uint64_t DepthMergeEntriesPerFrame = 0;
  // The pre-roll updates the file asks for (at most the frame cap), those
  // that ran, and whether the work budget cut the pre-roll short (the end of
  // the effect clock also ends it early, without a cut).
  std::int32_t PrerollUpdatesAsked = 0;
  std::int32_t PrerollUpdatesRun = 0;
  bool PrerollCutShort = false;
};

// Builds and destroys effect instances. Its Started flag is the runtime's
// started/stopped state, tested and set by InitRuntimeGlobals and cleared by
// ShutdownRuntimeGlobals.
struct EffectFactory {
  bool Started = false;
  // Multiplies the generation capacities of every instance built.
  float CapacityScale = 1.0f;
  // Turns a model's frame count into animation time.
  float FramesPerSecond = 60.0f;
  // The most runtime memory, in bytes, that one instance may take; an
  // instance whose capacity estimates need more is not built. The effect
  // manager may set it after InitEffectFactory.
  std::uint64_t InstanceMemoryBudget = kDefaultInstanceMemoryBudget;
  // The most slot updates (the primitive and ControlNull instance slots
  // each update walks, and the Timing keys it may sweep, summed over the
  // updates) a pre-roll runs, at construction and at every restart; no
  // update starts once they reach it.
  // The effect manager may set it.
  std::uint64_t PrerollWorkBudget = kDefaultPrerollWorkBudget;
  // The most Timing-table keys that one update of an instance may visit; an
  // instance whose Timing generators may visit more is not built. The
  // effect manager may set it.
  std::uint64_t TimingKeyBudget = kDefaultTimingKeyBudget;
  // The most depth-sort entries that one frame's merge of an instance may
  // move; a depth-sorted instance whose merge may move more is not built.
  // The effect manager may set it.
  std::uint64_t DepthMergeBudget = kDefaultDepthMergeBudget;
  EffectBuildReport LastBuild;
  // Where CreateEffectInstance reports an instance it did not build and a
  // pre-roll it cut short, one line each; the effect manager points it at
  // the host log after InitEffectFactory.
  LogSink Log;
};

// Sets every field to its default.
void InitEffectFactory(EffectFactory& factory);

// Writes the lines of the factory's last build to its Log: why the instance
// was not built, and that its pre-roll was cut short; nothing for a build
// without either.
void LogLastBuild(const EffectFactory& factory);

}  // namespace lm3

#endif  // LUMORA_CORE_EFFECT_FACTORY_H
