/*
 * Packs a list of constant declarations into a Direct3D shader comment token holding a CTAB table.
 * Every offset is worked out first from the fixed record sizes and string lengths; then the
 * records and strings are written in that same order, so a change to the layout has to be made in
 * both passes. The bytes are finally padded to whole words behind the comment token and the CTAB
 * tag.
 */
#include "tools/shader_asm/constant_table.h"

#include <cstring>
#include <string>

namespace lm3::shader_asm {

namespace {

constexpr uint32_t kCommentOpcode = 0xFFFE;
constexpr uint32_t kCtabFourCc = 0x42415443;  // "CTAB"
constexpr uint32_t kTableHeaderBytes = 28;
constexpr uint32_t kConstantInfoBytes = 20;
constexpr uint32_t kTypeInfoBytes = 16;
const char kCreator[] = "lumora shader_asm";

// Appends values in the host's byte order, which must be little-endian to match the format. String
// also writes the terminating zero, which the offset sums count as the extra 1.
class ByteWriter {
 public:
  void Word32(uint32_t value) { Append(&value, 4); }
  void Word16(uint16_t value) { Append(&value, 2); }
  void String(const std::string& text) { Append(text.c_str(), text.size() + 1); }
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void Append(const void* data, size_t count) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + count);
  }
  std::vector<uint8_t> bytes_;
};

// 0xFFFF0300 becomes "ps_3_0"; a high half other than 0xFFFF yields "vs".
std::string TargetName(uint32_t versionToken) {
  std::string kind = (versionToken >> 16) == 0xFFFF ? "ps" : "vs";
  return kind + "_" + std::to_string((versionToken >> 8) & 0xFF) + "_" +
         std::to_string(versionToken & 0xFF);
}

}  // namespace

std::vector<uint32_t> ConstantTableComment(uint32_t versionToken,
                                           const std::vector<ConstantDeclaration>& constants) {
  // Layout: header, constant infos, type infos, then the strings. Offsets
  // count from the start of the header (just after "CTAB").
  const uint32_t count = static_cast<uint32_t>(constants.size());
  // With one constant the infos start at 28, the types at 48 and the strings at 64. The creator
  // string takes 18 bytes with its zero, so a target such as "ps_3_0" lands at 82 and the first
  // name at 89.
  const uint32_t infoOffset = kTableHeaderBytes;
  const uint32_t typeOffset = infoOffset + count * kConstantInfoBytes;
  const uint32_t stringsOffset = typeOffset + count * kTypeInfoBytes;
  const std::string target = TargetName(versionToken);
  const uint32_t creatorOffset = stringsOffset;
  const uint32_t targetOffset = creatorOffset + sizeof kCreator;
  std::vector<uint32_t> nameOffsets;
  uint32_t next = targetOffset + static_cast<uint32_t>(target.size()) + 1;
  for (const ConstantDeclaration& c : constants) {
    nameOffsets.push_back(next);
    next += static_cast<uint32_t>(c.name.size()) + 1;
  }

  ByteWriter table;
  table.Word32(kTableHeaderBytes);
  table.Word32(creatorOffset);
  table.Word32(versionToken);
  table.Word32(count);
  table.Word32(count ? infoOffset : 0);
  table.Word32(0);  // flags
  table.Word32(targetOffset);
  for (uint32_t i = 0; i < count; ++i) {
    const ConstantDeclaration& c = constants[i];
    table.Word32(nameOffsets[i]);
    table.Word16(static_cast<uint16_t>(c.registerSet));
    table.Word16(c.registerIndex);
    table.Word16(c.registerCount);
    table.Word16(0);  // reserved
    // Each constant gets its own type record, even when two types are equal, so the index i
    // locates both records.
    table.Word32(typeOffset + i * kTypeInfoBytes);
    table.Word32(0);  // no default value
  }
  for (const ConstantDeclaration& c : constants) {
    table.Word16(static_cast<uint16_t>(c.parameterClass));
    table.Word16(static_cast<uint16_t>(c.type));
    table.Word16(c.rows);
    table.Word16(c.columns);
    table.Word16(c.elements);
    table.Word16(0);  // structure members
    table.Word32(0);  // structure member info
  }
  table.String(kCreator);
  table.String(target);
  for (const ConstantDeclaration& c : constants) table.String(c.name);

  // Rounds up to whole words, and the zero-filled vector supplies the padding: 95 table bytes take
  // 24 words. The length in the token's high half counts the CTAB tag but not the token itself,
  // here 25, giving 0x0019FFFE.
  const uint32_t tableWords = (table.size() + 3) / 4;
  std::vector<uint32_t> comment(2 + tableWords, 0);
  comment[0] = kCommentOpcode | ((1 + tableWords) << 16);
  comment[1] = kCtabFourCc;
  std::memcpy(&comment[2], table.bytes().data(), table.size());
  return comment;
}

}  // namespace lm3::shader_asm
