// Fuzz target of the effect-file loader: validation, relocation, then a read
// of everything the loaded file points at. Run with files as arguments
// (`fuzz_effect_file FILE...`) it loads each of them once, as libFuzzer
// does with file arguments.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/effect_file.h"
#include "tools/effect_file_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A block of exactly the file's size, as the host side reads it, so that
  // any read or write past the end is caught.
  std::vector<std::uint8_t> block(data, data + size);
  const lm3::res::EffectFileFault fault = lm3::res::LoadEffectBinary(block.data(), block.size());
  if (fault != lm3::res::EffectFileFault::None) {
    if (size != 0 && std::memcmp(block.data(), data, size) != 0) {
      std::fprintf(stderr, "a refused file was written to (%s)\n", lm3::res::DescribeEffectFileFault(fault));
      std::abort();
    }
    return 0;
  }
  lm3::tools::ProbeLoadedEffectFile(block.data());
  const std::vector<std::uint8_t> loaded = block;
  if (!lm3::res::RelocateEffectBinary(block.data(), block.size()) || block != loaded) {
    std::fprintf(stderr, "a second relocation changed the file\n");
    std::abort();
  }
  return 0;
}
