#ifndef LUMORA_TESTS_SUPPORT_HEAVY_EFFECT_FILES_H
#define LUMORA_TESTS_SUPPORT_HEAVY_EFFECT_FILES_H

// Effect files of a few hundred bytes that would cost their host far more
// to play: the files the runtime's memory and pre-roll work budgets are
// held against.

#include <cstdint>

#include "core/enumerations.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3::test {

// `count` primitives every frame for `bursts` frames, each living longer than
// any pre-roll.
inline GenerationFields EveryFrame(std::uint32_t count, std::uint32_t bursts) {
  GenerationFields f = Burst(count, 100000);
  f.burstCount = bursts;
  f.interval = 0;
  return f;
}

// A root with one Quad generating a million primitives in one burst of one
// frame, each living 100 frames: hundreds of megabytes of runtime memory.
inline tools::EffectFileWriter MillionPrimitives() {
  tools::EffectFileWriter writer;
  AddGenerating(writer, tools::EffectFileWriter::kRoot, NodeTypeConst_EmitterQuad,
                Burst(1000000, 100));
  return writer;
}

// The longest pre-roll a file can ask for (65535, capped at 3600 updates)
// over two Quads, one with 1793 bursts of 30 primitives: tens of thousands
// of primitives alive, within the default memory budget, yet 3600 updates
// of them would keep a loader busy for minutes. With a work budget of
// 100000 slot updates the pre-roll ends after 80 updates (30 + 60 + ... +
// 30k, and the lighter Quad's 4 a frame, reach 100000 there).
inline tools::EffectFileWriter LongPreroll() {
  tools::EffectFileWriter writer;
  writer.SetPrerollFrames(65535);
  AddGenerating(writer, tools::EffectFileWriter::kRoot, NodeTypeConst_EmitterQuad,
                EveryFrame(4, 10));
  AddGenerating(writer, tools::EffectFileWriter::kRoot, NodeTypeConst_EmitterQuad,
                EveryFrame(30, 1793));
  return writer;
}

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_HEAVY_EFFECT_FILES_H
