#pragma once

// A written effect file loaded in place, for the effect-file tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/effect_file.h"
#include "core/relocated_pointer.h"
#include "tools/effect_file_writer.h"

namespace lm3::testing {

struct LoadedEffect {
  tools::WrittenEffectFile written;
  std::vector<std::uint8_t> stored;  // the bytes as written, before loading
  res::EffectFileFault fault = res::EffectFileFault::None;

  void* file() { return written.bytes.data(); }
  const std::uint8_t* At(std::uint32_t fileOffset) const { return written.bytes.data() + fileOffset; }
  const res::NodeHeader* Record(std::size_t node) const {
    return reinterpret_cast<const res::NodeHeader*>(At(written.recordAt[node]));
  }
  std::uint32_t DataBase() const { return res::AddressOf(At(written.dataSection)); }
  std::uint32_t StringBase() const { return res::AddressOf(At(written.stringSection)); }
  // The word at a file offset as it is now, and as it was stored.
  std::uint32_t Word(std::uint32_t at) const { return tools::PeekU32(written.bytes, at); }
  std::uint32_t StoredWord(std::uint32_t at) const { return tools::PeekU32(stored, at); }
};

inline LoadedEffect LoadWritten(tools::WrittenEffectFile written) {
  LoadedEffect loaded;
  loaded.written = std::move(written);
  loaded.stored = loaded.written.bytes;
  loaded.fault = res::LoadEffectBinary(loaded.file(), loaded.written.bytes.size());
  return loaded;
}

inline LoadedEffect Load(const tools::EffectFileWriter& writer) { return LoadWritten(writer.Build()); }

inline std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : u"<null>"; }

}  // namespace lm3::testing
