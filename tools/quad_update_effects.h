#pragma once

// Effects of one Quad emitter under the root whose per-frame update the
// benchmarks time and the tests pin, bit for bit: NewtonDynamics movement,
// curve alpha and four curve corner colours. The emitter makes all its
// primitives in its first update.

#include <cstdint>

#include "tools/effect_file_writer.h"

namespace lm3::tools {

enum class QuadUpdateWorkload {
  // Two-key curves and no random ranges: the primitives live far longer
  // than any run.
  Steady,
  // Steady with random ranges on the movement speed, the alpha curve and
  // every corner's colour curve.
  Varied,
  // Varied curves of several keys of every interpolation kind, two corners
  // with shared-factor variation (one of them with a zero range and
  // negative-zero key values), an empty corner curve, corners from a size
  // curve, and short lives that keep the emitter regenerating its slots.
  Cycling,
};

struct QuadUpdateEffect {
  WrittenEffectFile file;
  EffectFileWriter::NodeId quad = 0;
};

// One generation of `primitives` primitives (Steady, Varied), or that many
// per 30 frames without end (Cycling).
QuadUpdateEffect WriteQuadUpdateEffect(QuadUpdateWorkload workload, std::uint32_t primitives);

}  // namespace lm3::tools
