/*
 * Validates and relocates a file's bytes, keeping the block only on success.
 */
#include "plugin/adapters/lm_binary.h"

#include "core/effect_file.h"

namespace lm3 {

res::EffectFileFault LMBinary::Load(FileBlock block) {
  const res::EffectFileFault fault = res::LoadEffectBinary(block.data(), block.size());
  // Moving transfers the pointer, not the bytes, so relocated addresses stay valid.
  if (fault == res::EffectFileFault::None) block_ = std::move(block);
  return fault;
}

}  // namespace lm3
