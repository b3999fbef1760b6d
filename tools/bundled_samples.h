#ifndef LUMORA_TOOLS_BUNDLED_SAMPLES_H
#define LUMORA_TOOLS_BUNDLED_SAMPLES_H

// The samples bundled in samples/, which `./run demo` plays: each effect,
// the camera it is watched through and where its emitters show.
//
// To add a sample, add its writer and an entry to BundledSamples() in
// bundled_samples.cpp, then rerun `write_effect_files samples samples` and
// commit what it writes; the demo plays it and the frames test checks its
// views.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/effect_file_writer.h"

namespace lm3::tools {

// The colour an emitter shows in, against the black clear colour: Lit, any
// colour; Warm, red well above blue; Cool, blue well above red; Green, green
// well above both.
enum class SampleTint { Lit, Warm, Cool, Green };

// Where an emitter of a sample shows in the player's frames, from frame 12
// of a looping run on: somewhere inside a box of the frame (shares of its
// width and height from the upper left corner), in its tint.
struct SampleView {
  const char* emitter;
  float left, top, right, bottom;
  SampleTint tint;
};

struct BundledSample {
  const char* file;  // in samples/
  WrittenEffectFile (*write)();
  const char* camera;  // the player's options that place the camera
  std::vector<SampleView> views;
};

const std::vector<BundledSample>& BundledSamples();

// Every file of samples/ but the model, by name: the samples' effect files,
// the textures they name and demo.txt, the list `./run demo` plays.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> WriteBundledSampleFiles();

}  // namespace lm3::tools

#endif  // LUMORA_TOOLS_BUNDLED_SAMPLES_H
