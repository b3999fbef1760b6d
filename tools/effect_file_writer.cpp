/*
 * Builds an effect file in memory from a tree of records and two growing sections, data and
 * strings. Setters write into a record's bytes at once and append what the record points at to the
 * shared sections, storing section-relative offsets; these stay right wherever the sections end up
 * in the file. Build then lays out header, records, data and strings in that order, fills in the
 * computed words and applies the overrides last. It works on copies of the sections, so it can be
 * called again, also after more nodes or values were added.
 */
#include "tools/effect_file_writer.h"

#include <cstring>
#include <stdexcept>

#include "tools/effect_record_fields.h"
#include "tools/effect_record_kinds.h"

namespace lm3::tools {
namespace {

// The file's fixed places, as this writer lays them out.
constexpr std::uint32_t kHeaderSize = 128;
// A record shorter than this gets no computed header words from Build, except its type if four
// bytes are there.
constexpr std::uint32_t kCommonHeaderSize = 0x30;
constexpr std::uint32_t kNodeTypeAt = 0x00;
constexpr std::uint32_t kRecordSizeAt = 0x04;
constexpr std::uint32_t kChildCountAt = 0x08;
constexpr std::uint32_t kChildListCountAt = 0x10;
constexpr std::uint32_t kChildListTableAt = 0x14;
constexpr std::uint32_t kNameAt = 0x18;
// Lies past the common header, so it is written only when the record has its kind's full length.
constexpr std::uint32_t kEmitterTypeAt = 0x38;

// Header words of each name table, as count and table offset, in the order of the tables array in
// Build. The texture names, for instance, have their count in word 4 (byte 16) and their offset in
// word 6 (byte 24).
constexpr std::uint32_t kNameTableWords[4][2] = {{4, 6}, {8, 10}, {12, 14}, {16, 18}};
// Words 24 to 29 hold data-section offsets of the values, not the values themselves; words 30 and
// 31 hold file offsets.
constexpr std::uint32_t kUserDataWord = 24;
constexpr std::uint32_t kPrerollWord = 25;
constexpr std::uint32_t kTotalLifetimeWord = 26;
constexpr std::uint32_t kDepthSortWord = 27;
constexpr std::uint32_t kModeFlagWord = 28;
constexpr std::uint32_t kFrameLimitWord = 29;
constexpr std::uint32_t kStringSectionWord = 30;
constexpr std::uint32_t kDataSectionWord = 31;

constexpr std::uint32_t kUserDataTypeInt = 0;
constexpr std::uint32_t kUserDataTypeFloat = 1;
constexpr std::uint32_t kUserDataTypeString = 2;
constexpr std::uint32_t kUserDataTypeVector = 3;
constexpr std::uint32_t kUserDataTypeColor = 4;
constexpr std::uint32_t kUserDataTypeBool = 5;

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
std::uint32_t AlignUp(std::size_t value) { return static_cast<std::uint32_t>((value + 3) & ~std::size_t{3}); }

std::uint32_t AppendData(std::vector<std::uint8_t>& data, const void* bytes, std::size_t size) {
  // Padding goes in before the new block, not after it, so the returned offset is a multiple of
  // four. If a single byte at offset 40 leaves 41 bytes, the next block starts at 44.
  data.resize(AlignUp(data.size()), 0);
  const auto offset = static_cast<std::uint32_t>(data.size());
  const auto* begin = static_cast<const std::uint8_t*>(bytes);
  data.insert(data.end(), begin, begin + size);
  return offset;
}

std::uint32_t AppendString(std::u16string& strings, const std::u16string& text) {
  // Offsets count bytes while size() counts 16-bit units: after "ab" and its zero, three units,
  // the next string starts at 6. Equal texts are stored again each time.
  const auto offset = static_cast<std::uint32_t>(2 * strings.size());
  strings += text;
  strings.push_back(u'\0');
  return offset;
}

// Whether size bytes from at lie inside a buffer of total bytes; no sum is
// formed, so an offset near the top of the 32-bit range cannot wrap into it.
bool FitsIn(std::size_t total, std::size_t at, std::size_t size) {
  // The first test must come first: with at beyond total, the subtraction would wrap to a huge
  // value. In 128 bytes, a word fits at 124 but not at 125.
  return at <= total && size <= total - at;
}

// Does no range check of its own; callers make sure that four bytes are there. memcpy allows
// offsets that are not multiples of four.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

std::uint32_t AppendWords(std::vector<std::uint8_t>& data, const std::vector<std::uint32_t>& words) {
  return AppendData(data, words.data(), 4 * words.size());
}

// Copies the float's bit pattern, so 1.0f becomes 0x3F800000, where a cast would give 1.
std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// Elements, then the value blocks they point at; returns the elements'
// offset (none for an empty array).
std::uint32_t AppendUserData(std::vector<std::uint8_t>& data, std::u16string& strings,
                             const std::vector<UserDataItem>& elements) {
  if (elements.empty()) return kNone;
  std::vector<std::uint32_t> words;
  for (const UserDataItem& element : elements) {
    // The stored word goes out as it is unless one of the three types below replaces it with the
    // offset of its text or floats.
    std::uint32_t value = element.word;
    if (element.type == kUserDataTypeString) value = AppendString(strings, element.text);
    // Leaves out the fourth float of values, which a vector does not use.
    if (element.type == kUserDataTypeVector) value = AppendData(data, element.values.data(), 12);
    if (element.type == kUserDataTypeColor) value = AppendData(data, element.values.data(), 16);
    words.push_back(element.name ? AppendString(strings, *element.name) : kNone);
    words.push_back(element.type);
    words.push_back(value);
  }
  // Texts and value blocks were appended during the loop, so the offset returned is that of the
  // element words themselves: three words, 12 bytes, per element.
  return AppendWords(data, words);
}

}  // namespace

UserDataItem UserDataItem::Int(std::optional<std::u16string> name, std::int32_t value) {
  return Raw(std::move(name), kUserDataTypeInt, static_cast<std::uint32_t>(value));
}
UserDataItem UserDataItem::Float(std::optional<std::u16string> name, float value) {
  return Raw(std::move(name), kUserDataTypeFloat, Bits(value));
}
UserDataItem UserDataItem::String(std::optional<std::u16string> name, std::u16string text) {
  // The 0 is a placeholder; AppendUserData puts the text's offset in its place once the string
  // section is known.
  UserDataItem item = Raw(std::move(name), kUserDataTypeString, 0);
  item.text = std::move(text);
  return item;
}
UserDataItem UserDataItem::Vector(std::optional<std::u16string> name, float x, float y, float z) {
  UserDataItem item = Raw(std::move(name), kUserDataTypeVector, 0);
  item.values = {x, y, z, 0.0f};
  return item;
}
UserDataItem UserDataItem::Color(std::optional<std::u16string> name, float r, float g, float b, float a) {
  UserDataItem item = Raw(std::move(name), kUserDataTypeColor, 0);
  item.values = {r, g, b, a};
  return item;
}
UserDataItem UserDataItem::Bool(std::optional<std::u16string> name, std::uint32_t storedWord) {
  return Raw(std::move(name), kUserDataTypeBool, storedWord);
}
// Accepts types without a meaning here, for broken files. The word reaches the file unchanged only
// for types other than 2, 3 and 4, whose value is an offset made from text or values.
UserDataItem UserDataItem::Raw(std::optional<std::u16string> name, std::uint32_t type, std::uint32_t storedWord) {
  UserDataItem item;
  item.name = std::move(name);
  item.type = type;
  item.word = storedWord;
  return item;
}

// The offset counts bytes from the start of the file and need not be a multiple of four.
void PokeU32(std::vector<std::uint8_t>& bytes, std::uint32_t at, std::uint32_t value) {
  if (!FitsIn(bytes.size(), at, 4)) throw std::out_of_range("PokeU32 beyond the file");
  PutU32(bytes, at, value);
}

std::uint32_t PeekU32(const std::vector<std::uint8_t>& bytes, std::uint32_t at) {
  if (!FitsIn(bytes.size(), at, 4)) throw std::out_of_range("PeekU32 beyond the file");
  std::uint32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

EffectFileWriter::EffectFileWriter() {
  // The root must be the first node, since kRoot is index 0 and Place starts there.
  nodes_.push_back(Node{0, {}, {}, {}});
  nodes_[kRoot].bytes.assign(FindRecordKind(0)->length, 0);
  // Pointer words start as kNone because 0 would be a valid offset, the first byte of a section.
  for (const StringMember& member : FindRecordKind(0)->strings) SetU32(kRoot, member.at, kNone);
  for (const DataMember& member : FindRecordKind(0)->data) SetU32(kRoot, PointerWordOf(member), kNone);
  SetU32(kRoot, kNameAt, kNone);
}

EffectFileWriter::NodeId EffectFileWriter::AddNode(NodeId parent, std::uint32_t nodeType) {
  const RecordKind* kind = FindRecordKind(nodeType);
  // Kinds without a layout get just the common header, so their name and child list can still be
  // stored.
  return AddNode(parent, nodeType, kind ? kind->length : kCommonHeaderSize);
}

EffectFileWriter::NodeId EffectFileWriter::AddNode(NodeId parent, std::uint32_t nodeType, std::uint32_t recordSize) {
  // Ids are indices into nodes_; nodes are not removed, so an id stays valid for the writer's
  // lifetime.
  const NodeId id = nodes_.size();
  nodes_.push_back(Node{nodeType, std::vector<std::uint8_t>(recordSize, 0), {}, {}});
  nodes_.at(parent).children.push_back(id);
  // Too short to hold the whole common header, so the record is left as zeros.
  if (recordSize < kCommonHeaderSize) return id;
  SetU32(id, kNameAt, kNone);
  if (const RecordKind* kind = FindRecordKind(nodeType)) {
    // The members below may lie past the end of a shortened record, where SetU32 would throw, so
    // only the name is set to kNone.
    if (recordSize < kind->length) return id;
    for (const StringMember& member : kind->strings) SetU32(id, member.at, kNone);
    for (const DataMember& member : kind->data) SetU32(id, PointerWordOf(member), kNone);
    // The user data's count word comes first and stays 0; the word after it is the pointer.
    if (kind->userDataAt != 0) SetU32(id, kind->userDataAt + 4, kNone);
    // Types 2 to 7 store 0 to 5 here: a MassParticle, type 5, gets 3.
    if (nodeType >= 2 && nodeType <= 7) SetU32(id, kEmitterTypeAt, nodeType - 2);
  }
  return id;
}

// All the setters end here, so this one range check covers them. Nothing is written when it
// throws.
void EffectFileWriter::Put(NodeId node, std::uint32_t at, const void* value, std::size_t size) {
  std::vector<std::uint8_t>& bytes = nodes_.at(node).bytes;
  if (!FitsIn(bytes.size(), at, size)) throw std::out_of_range("value beyond the record");
  std::memcpy(bytes.data() + at, value, size);
}

void EffectFileWriter::SetU32(NodeId node, std::uint32_t at, std::uint32_t value) { Put(node, at, &value, 4); }
void EffectFileWriter::SetI32(NodeId node, std::uint32_t at, std::int32_t value) { Put(node, at, &value, 4); }
void EffectFileWriter::SetF32(NodeId node, std::uint32_t at, float value) { Put(node, at, &value, 4); }
void EffectFileWriter::SetU8(NodeId node, std::uint32_t at, std::uint8_t value) { Put(node, at, &value, 1); }

void EffectFileWriter::SetVec4(NodeId node, std::uint32_t at, float x, float y, float z, float w) {
  const float values[4] = {x, y, z, w};
  Put(node, at, values, sizeof values);
}

void EffectFileWriter::SetString(NodeId node, std::uint32_t at, const std::u16string& text) {
  // Setting the same member twice points it at the new text; the old one stays in the string
  // section.
  SetU32(node, at, AddString(text));
}

void EffectFileWriter::SetFloatCurve(NodeId node, std::uint32_t at, const std::vector<FloatKeyData>& keys) {
  std::vector<std::uint32_t> words;
  for (const FloatKeyData& key : keys) {
    // Five words per key, 20 bytes, in this order; two keys take 40 bytes.
    words.insert(words.end(), {key.kind, Bits(key.a), Bits(key.b), Bits(key.value), Bits(key.time)});
  }
  SetU32(node, at, static_cast<std::uint32_t>(keys.size()));
  // An empty curve stores count 0 and kNone, and adds nothing to the data.
  SetU32(node, at + 4, keys.empty() ? kNone : AppendWords(data_, words));
}

void EffectFileWriter::SetVectorCurve(NodeId node, std::uint32_t at, const std::vector<VectorKeyData>& keys) {
  std::vector<std::uint32_t> words;
  for (const VectorKeyData& key : keys) {
    // Kind, a and b are grouped by component, not by array. That makes 9 words, then 4 for the
    // value and 1 for the time: 14 words, 56 bytes.
    for (int c = 0; c < 3; ++c) words.insert(words.end(), {key.kind[c], Bits(key.a[c]), Bits(key.b[c])});
    for (float v : key.value) words.push_back(Bits(v));
    words.push_back(Bits(key.time));
  }
  SetU32(node, at, static_cast<std::uint32_t>(keys.size()));
  SetU32(node, at + 4, keys.empty() ? kNone : AppendWords(data_, words));
}

void EffectFileWriter::SetPatternTable(NodeId node, std::uint32_t at, bool loop,
                                       const std::vector<PatternFrameData>& frames) {
  std::vector<std::uint32_t> words;
  for (const PatternFrameData& frame : frames) {
    words.push_back(static_cast<std::uint32_t>(frame.duration));
    for (float v : frame.rect) words.push_back(Bits(v));
  }
  // The loop flag comes first, so count and pointer sit one word later than in a curve.
  SetU32(node, at, loop ? 1 : 0);
  SetU32(node, at + 4, static_cast<std::uint32_t>(frames.size()));
  SetU32(node, at + 8, frames.empty() ? kNone : AppendWords(data_, words));
}

void EffectFileWriter::SetUserData(NodeId node, const std::vector<UserDataItem>& elements) {
  const RecordKind* kind = FindRecordKind(nodes_.at(node).nodeType);
  // Zero stands for a kind without user data, as a real array lies past the common header.
  if (kind == nullptr || kind->userDataAt == 0) throw std::invalid_argument("record kind has no user data");
  SetU32(node, kind->userDataAt, static_cast<std::uint32_t>(elements.size()));
  SetU32(node, kind->userDataAt + 4, AppendUserData(data_, strings_, elements));
}

std::uint32_t EffectFileWriter::FieldAt(NodeId node, std::string_view field) const {
  // Looks only at the node's type, so the offset can lie outside a record that was added with a
  // shorter size; the setter then throws.
  return FindRecordField(nodes_.at(node).nodeType, field).at;
}

std::uint32_t EffectFileWriter::AddData(const void* bytes, std::size_t size) { return AppendData(data_, bytes, size); }

std::uint32_t EffectFileWriter::AddString(const std::u16string& text) { return AppendString(strings_, text); }

void EffectFileWriter::OverrideRecordWord(NodeId node, std::uint32_t at, std::uint32_t value) {
  // Not checked until Build, which throws if the word does not fit in the record. When one offset
  // is overridden twice, the later call wins.
  nodes_.at(node).overrides.emplace_back(at, value);
}

void EffectFileWriter::OverrideHeaderWord(std::uint32_t word, std::uint32_t value) {
  // The argument is a word index, 0 to 31, not a byte offset.
  if (word >= kHeaderSize / 4) throw std::out_of_range("the header has 32 words");
  headerOverrides_[word] = value;
}

void EffectFileWriter::Place(NodeId node, std::uint32_t* at, std::vector<std::uint32_t>& recordAt) const {
  // Places a record, then each child's whole subtree in turn, without padding. For a root with
  // children A and C, where A has a child B, the order is root, A, B, C.
  recordAt[node] = *at;
  *at += static_cast<std::uint32_t>(nodes_[node].bytes.size());
  for (NodeId child : nodes_[node].children) Place(child, at, recordAt);
}

WrittenEffectFile EffectFileWriter::Build() const {
  WrittenEffectFile file;
  std::vector<std::uint8_t> data = data_;
  std::u16string strings = strings_;

  file.recordAt.assign(nodes_.size(), 0);
  std::uint32_t nodeEnd = kHeaderSize;
  Place(kRoot, &nodeEnd, file.recordAt);
  file.nodeAreaEnd = nodeEnd;

  file.childTableAt.assign(nodes_.size(), kNone);
  for (NodeId id = 0; id < nodes_.size(); ++id) {
    if (nodes_[id].children.empty()) continue;
    // Reserves one word per child, and the words stay zero in the built file; the record gets only
    // the table's offset. Appending after the setters' data leaves the offsets already stored in
    // records valid.
    file.childTableAt[id] = AppendWords(data, std::vector<std::uint32_t>(nodes_[id].children.size(), 0));
  }

  std::uint32_t header[32] = {};
  const std::vector<std::u16string>* tables[4] = {&textureNames_, &modelNames_, &textureNames2_, &solutionNames_};
  for (int t = 0; t < 4; ++t) {
    std::vector<std::uint32_t> entries;
    for (const std::u16string& name : *tables[t]) entries.push_back(AppendString(strings, name));
    header[kNameTableWords[t][0]] = static_cast<std::uint32_t>(entries.size());
    header[kNameTableWords[t][1]] = entries.empty() ? kNone : AppendWords(data, entries);
  }
  const std::uint32_t elements = AppendUserData(data, strings, effectUserData_);
  // The array's own count and pointer are written even without elements, as 0 and kNone, so the
  // header word has something to point at.
  file.userDataAt = AppendWords(data, {static_cast<std::uint32_t>(effectUserData_.size()), elements});
  header[kUserDataWord] = file.userDataAt;
  header[kPrerollWord] = AppendWords(data, {static_cast<std::uint32_t>(preroll_)});
  header[kTotalLifetimeWord] = AppendWords(data, {totalLifetime_});
  header[kFrameLimitWord] = AppendWords(data, {frameLimit_});
  // Takes one byte; AppendData pads before the next block.
  header[kDepthSortWord] = AppendData(data, &depthSort_, 1);
  header[kModeFlagWord] = AppendData(data, &modeFlag_, 1);

  // Both sections start on a four-byte boundary, so offsets aligned within the data are aligned in
  // the file too. With records ending at 300 and 41 bytes of data, the data starts at 300 and the
  // strings at 344.
  file.dataSection = AlignUp(nodeEnd);
  file.stringSection = AlignUp(file.dataSection + data.size());
  header[kDataSectionWord] = file.dataSection;
  header[kStringSectionWord] = file.stringSection;
  // Comes after the computed words so that it can replace them. Only the header changes: the
  // sections stay where they were laid out, and the returned offsets still tell where.
  for (const auto& [word, value] : headerOverrides_) header[word] = value;

  // The zero fill also covers the gaps that alignment leaves between the parts.
  file.bytes.assign(file.stringSection + 2 * strings.size(), 0);
  std::memcpy(file.bytes.data(), header, sizeof header);
  std::memcpy(file.bytes.data() + file.dataSection, data.data(), data.size());
  std::memcpy(file.bytes.data() + file.stringSection, strings.data(), 2 * strings.size());

  for (NodeId id = 0; id < nodes_.size(); ++id) {
    const Node& node = nodes_[id];
    std::vector<std::uint8_t> record = node.bytes;
    if (record.size() >= kCommonHeaderSize) {
      const auto childCount = static_cast<std::uint32_t>(node.children.size());
      // These words replace whatever a setter stored at the same offsets; only OverrideRecordWord
      // can change them in the output.
      PutU32(record, kNodeTypeAt, node.nodeType);
      PutU32(record, kRecordSizeAt, static_cast<std::uint32_t>(record.size()));
      PutU32(record, kChildCountAt, childCount);
      PutU32(record, kChildListCountAt, childCount);
      PutU32(record, kChildListTableAt, file.childTableAt[id]);
    } else if (record.size() >= 4) {
      PutU32(record, kNodeTypeAt, node.nodeType);
    }
    for (const auto& [at, value] : node.overrides) {
      // Checked against this record's own size, so an override cannot spill into the record behind
      // it.
      if (!FitsIn(record.size(), at, 4)) throw std::out_of_range("override beyond the record");
      PutU32(record, at, value);
    }
    std::memcpy(file.bytes.data() + file.recordAt[id], record.data(), record.size());
  }
  return file;
}

}  // namespace lm3::tools
