#ifndef LUMORA_TOOLS_DDS_FILE_WRITER_H
#define LUMORA_TOOLS_DDS_FILE_WRITER_H

// Writes texture files (".dds") for the samples and tests: one level of
// uncompressed 32-bit texels with alpha (A8R8G8B8), which D3DX reads as they
// are.

#include <cstdint>
#include <vector>

namespace lm3::tools {

// `texels` holds width x height 0xAARRGGBB words, row by row from the top.
std::vector<std::uint8_t> WriteDdsFile(std::uint32_t width, std::uint32_t height,
                                       const std::vector<std::uint32_t>& texels);

}  // namespace lm3::tools

#endif  // LUMORA_TOOLS_DDS_FILE_WRITER_H
