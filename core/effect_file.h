#pragma once

// The effect file (effect solution) held in one block of memory and read in
// place: a 128-byte header of 32 words, the node tree from offset 0x80, a
// data section (header word 31) and a string section of UTF-16 text (header
// word 30). Loading validates the whole block, then relocates it once: its
// stored offsets become 32-bit addresses and 0xFFFFFFFF becomes null.
//
// Every accessor below takes the address of a loaded (relocated) file. The
// header's own words are never relocated; the accessors add the section
// bases each time they read.

#include <cstddef>
#include <cstdint>

#include "core/effect_file_validation.h"
#include "core/node_header.h"
#include "core/user_data.h"

namespace lm3::res {

// Validates freshly read bytes and relocates them in place. On any fault
// nothing is written and the file must not be used; a block that already
// carries the relocated mark is refused, since no stored file can carry it.
EffectFileFault LoadEffectBinary(void* bytes, std::size_t size);

// Relocates the file once. Memory this system already relocated is left as
// it is (true); otherwise the block is loaded as by LoadEffectBinary.
bool RelocateEffectBinary(void* file, std::size_t size);

// Bit 0 of header byte 9.
bool IsEffectBinaryRelocated(const void* file);

std::uint32_t GetTextureNameCount(const void* file);
// Entry i of the table; the caller passes i below the table's count.
const char16_t* GetTextureName(const void* file, std::uint32_t i);
std::uint32_t GetModelNameCount(const void* file);
const char16_t* GetModelName(const void* file, std::uint32_t i);
std::uint32_t GetTextureName2Count(const void* file);
const char16_t* GetTextureName2(const void* file, std::uint32_t i);
std::uint32_t GetSolutionNameCount(const void* file);
const char16_t* GetSolutionName(const void* file, std::uint32_t i);

const UserDataArray* GetUserDataArray(const void* file);
std::int32_t GetPrerollFrameCount(const void* file);
std::uint32_t GetTotalLifetime(const void* file);
bool IsDepthSortEnabled(const void* file);
// The raw mode-flag byte; an instance's mode byte is 1 when it is 0.
std::uint8_t GetModeFlag(const void* file);
std::uint32_t GetFrameLimit(const void* file);

// The root record at offset 0x80, always read as a ControlNull record.
const NodeHeader* GetRootNode(const void* file);

}  // namespace lm3::res
