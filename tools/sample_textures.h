#ifndef LUMORA_TOOLS_SAMPLE_TEXTURES_H
#define LUMORA_TOOLS_SAMPLE_TEXTURES_H

// The textures the bundled samples name, made by the DDS writer.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lm3::tools {

// Each under its file name in samples/: "glow.dds" (a white disc that fades
// out to its rim), "band.dds" (a white band down the middle that fades out
// to the left and right edges), "tiles.dds" (an opaque checkerboard of two
// colours) and "spark.dds" (a white core with four rays); the white ones
// fade in colour as in alpha.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> WriteSampleTextures();

}  // namespace lm3::tools

#endif  // LUMORA_TOOLS_SAMPLE_TEXTURES_H
