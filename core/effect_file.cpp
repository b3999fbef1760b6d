/*
 * Turns a stored effect file into one that can be read in place, then answers queries about it.
 * Loading runs the validator first and lets relocation write only after it finds no fault, because
 * relocation follows the stored offsets without checking them itself. The queries share no state
 * beyond the block: each finds its value again through the header words, which stay plain offsets,
 * so the pointers they return point into the caller's block.
 */
#include "core/effect_file.h"

#include "core/effect_file_layout.h"
#include "core/node_relocation.h"
#include "core/record_field.h"
#include "core/relocated_pointer.h"

namespace lm3::res {
namespace {

std::uint32_t HeaderWord(const void* file, std::uint32_t word) { return LoadU32(file, 4 * word); }

const std::uint8_t* DataSection(const void* file) {
  return static_cast<const std::uint8_t*>(file) + HeaderWord(file, kDataSectionWord);
}

const std::uint8_t* StringSection(const void* file) {
  return static_cast<const std::uint8_t*>(file) + HeaderWord(file, kStringSectionWord);
}

// Where header word `word` says its value lies.
const std::uint8_t* HeaderValue(const void* file, std::uint32_t word) {
  return DataSection(file) + HeaderWord(file, word);
}

// Relocation leaves the name tables alone, so an entry is still an offset into the string section
// and needs the base added here. Nothing checks i: entry 3 is simply the word 12 bytes into the
// table.
const char16_t* NameTableEntry(const void* file, std::uint32_t tableWord, std::uint32_t i) {
  const std::uint32_t entry = LoadU32(HeaderValue(file, tableWord), 4 * i);
  return MemberAt<char16_t>(StringSection(file), entry);
}

// Both bases are plain 32-bit integers and the two calls take them in opposite order, so a swap
// would compile and give wrong addresses.
void Relocate(std::uint8_t* file) {
  const std::uint32_t stringBase = AddressOf(StringSection(file));
  const std::uint32_t dataBase = AddressOf(DataSection(file));
  RelocateControlNullRecord(reinterpret_cast<NodeHeader*>(file + kRootRecordAt), stringBase, dataBase);
  std::uint8_t* userData = file + HeaderWord(file, kDataSectionWord) + HeaderWord(file, kUserDataAtWord);
  RelocateUserDataArray(reinterpret_cast<UserDataArray*>(userData), dataBase, stringBase);
  // The OR keeps the other bits of the byte. Without the mark, a later RelocateEffectBinary would
  // take the addresses written above for offsets.
  file[kRelocatedFlagByte] |= kRelocatedBit;
}

}  // namespace

EffectFileFault LoadEffectBinary(void* bytes, std::size_t size) {
  const EffectFileFault fault = ValidateEffectBinary(bytes, size);
  if (fault == EffectFileFault::None) Relocate(static_cast<std::uint8_t*>(bytes));
  return fault;
}

bool RelocateEffectBinary(void* file, std::size_t size) {
  // The size test comes first so that the mark is read only from a block that holds a whole
  // header; a shorter one goes on to validation, which refuses it.
  if (size >= kEffectHeaderSize && IsEffectBinaryRelocated(file)) return true;
  return LoadEffectBinary(file, size) == EffectFileFault::None;
}

bool IsEffectBinaryRelocated(const void* file) {
  return (LoadU8(file, kRelocatedFlagByte) & kRelocatedBit) != 0;
}

std::uint32_t GetTextureNameCount(const void* file) { return HeaderWord(file, kTextureNameCountWord); }
const char16_t* GetTextureName(const void* file, std::uint32_t i) {
  return NameTableEntry(file, kTextureNameTableWord, i);
}
std::uint32_t GetModelNameCount(const void* file) { return HeaderWord(file, kModelNameCountWord); }
const char16_t* GetModelName(const void* file, std::uint32_t i) { return NameTableEntry(file, kModelNameTableWord, i); }
std::uint32_t GetTextureName2Count(const void* file) { return HeaderWord(file, kTextureName2CountWord); }
const char16_t* GetTextureName2(const void* file, std::uint32_t i) {
  return NameTableEntry(file, kTextureName2TableWord, i);
}
std::uint32_t GetSolutionNameCount(const void* file) { return HeaderWord(file, kSolutionNameCountWord); }
const char16_t* GetSolutionName(const void* file, std::uint32_t i) {
  return NameTableEntry(file, kSolutionNameTableWord, i);
}

const UserDataArray* GetUserDataArray(const void* file) {
  return reinterpret_cast<const UserDataArray*>(HeaderValue(file, kUserDataAtWord));
}
// The header word gives a place, not the count: with the data section at 0x400 and a word of 8,
// the count is read at 0x408.
std::int32_t GetPrerollFrameCount(const void* file) { return LoadI32(HeaderValue(file, kPrerollFramesAtWord), 0); }
std::uint32_t GetTotalLifetime(const void* file) { return LoadU32(HeaderValue(file, kTotalLifetimeAtWord), 0); }
// Validation guarantees just one byte here, at any alignment, so a wider read could run past the
// file's end.
bool IsDepthSortEnabled(const void* file) { return LoadFlag(HeaderValue(file, kDepthSortAtWord), 0); }
std::uint8_t GetModeFlag(const void* file) { return LoadU8(HeaderValue(file, kModeFlagAtWord), 0); }
std::uint32_t GetFrameLimit(const void* file) { return LoadU32(HeaderValue(file, kFrameLimitAtWord), 0); }

const NodeHeader* GetRootNode(const void* file) { return MemberAt<NodeHeader>(file, kRootRecordAt); }

}  // namespace lm3::res
