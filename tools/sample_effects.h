#pragma once

// The effect files this project bundles or seeds its fuzzing with, all made
// by the writer.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/effect_file_writer.h"

namespace lm3::tools {

// The name under which samples/sample.lmb references samples/halo.lmb: the
// name of its file beside the sample.
inline constexpr char16_t kSampleHaloName[] = u"halo.lmb";

// samples/sample.lmb: a root with a Particle emitter that sprays sparks and
// a reference that plays the halo around them.
WrittenEffectFile WriteSampleEffect();
// samples/halo.lmb: a turning ControlNull with a ring of fading quads.
WrittenEffectFile WriteSampleHaloEffect();

// Small valid files that together reach every kind, encoding and header
// table, named for the fuzz corpus.
std::vector<std::pair<std::string, WrittenEffectFile>> WriteFuzzSeeds();

// A large file for benchmarks: `groups` ControlNull nodes under the root,
// each with `perGroup` records cycling through every other kind, all members
// filled.
WrittenEffectFile WriteLargeEffect(std::size_t groups, std::size_t perGroup);

}  // namespace lm3::tools
