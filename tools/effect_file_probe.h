#pragma once

// Reads everything a loaded effect file points at: the header's tables and
// values, the user data, and every record of the tree with each string,
// curve, pattern table and user-data array of its kind. Fuzzing and the
// corpus tests run it on every file the loader accepts, so that a pointer the
// loader let through that leads outside the file shows up under the address
// sanitizer.

#include <cstdint>

namespace lm3::tools {

// Returns a checksum of what it read, so that no read can be left out.
std::uint32_t ProbeLoadedEffectFile(const void* file);

}  // namespace lm3::tools
