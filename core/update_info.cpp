/*
 * Stores one step's frame delta in two forms and its generation rate.
 */
#include "core/update_info.h"

#include "core/fixed_point.h"

namespace lm3 {

// The call replaces both zero deltas with one frame: 1.0 and 65536.
UpdateInfo::UpdateInfo() : FrameDelta(0.0f), FrameDeltaFixed(0), GenerationRate(1.0f) { SetFrameDelta(1.0f); }

void UpdateInfo::SetFrameDelta(float frames) {
  FrameDelta = frames;
  FrameDeltaFixed = FloatToFixed16(frames);
}

void UpdateInfo::SetGenerationRate(float rate) { GenerationRate = rate > 0.0f ? rate : 0.0f; }

}  // namespace lm3
