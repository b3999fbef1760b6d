#pragma once

// Where the effect file keeps its header fields: word n of the header is the
// 32-bit word at file offset 4 * n.

#include <cstdint>

namespace lm3::res {

constexpr std::uint32_t kEffectHeaderSize = 128;
constexpr std::uint32_t kRootRecordAt = 0x80;

// Byte 9, bit 0: set by relocation.
constexpr std::uint32_t kRelocatedFlagByte = 9;
constexpr std::uint8_t kRelocatedBit = 0x01;

constexpr std::uint32_t kTextureNameCountWord = 4;
constexpr std::uint32_t kTextureNameTableWord = 6;
constexpr std::uint32_t kModelNameCountWord = 8;
constexpr std::uint32_t kModelNameTableWord = 10;
constexpr std::uint32_t kTextureName2CountWord = 12;
constexpr std::uint32_t kTextureName2TableWord = 14;
constexpr std::uint32_t kSolutionNameCountWord = 16;
constexpr std::uint32_t kSolutionNameTableWord = 18;

// Words 24 to 29 hold where their value lies in the data section.
constexpr std::uint32_t kUserDataAtWord = 24;
constexpr std::uint32_t kPrerollFramesAtWord = 25;
constexpr std::uint32_t kTotalLifetimeAtWord = 26;
constexpr std::uint32_t kDepthSortAtWord = 27;
constexpr std::uint32_t kModeFlagAtWord = 28;
constexpr std::uint32_t kFrameLimitAtWord = 29;

constexpr std::uint32_t kStringSectionWord = 30;
constexpr std::uint32_t kDataSectionWord = 31;

// The four name tables, in header order: count word, table word.
struct NameTableWords {
  std::uint32_t count;
  std::uint32_t table;
};
constexpr NameTableWords kNameTables[] = {
    {kTextureNameCountWord, kTextureNameTableWord},
    {kModelNameCountWord, kModelNameTableWord},
    {kTextureName2CountWord, kTextureName2TableWord},
    {kSolutionNameCountWord, kSolutionNameTableWord},
};

}  // namespace lm3::res
