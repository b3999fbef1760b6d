#pragma once

// Writes effect files for tests, samples and fuzz seeds. Records are laid out
// from the writer's own offset table (effect_record_kinds.h); every value can
// be set by offset, and any stored word can be overridden after layout to
// make broken files.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lm3::tools {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

struct FloatKeyData {
  std::uint32_t kind = 1;  // Linear
  float a = 0.0f;
  float b = 0.0f;
  float value = 0.0f;
  float time = 0.0f;
};

struct VectorKeyData {
  std::array<std::uint32_t, 3> kind{1, 1, 1};
  std::array<float, 3> a{};
  std::array<float, 3> b{};
  std::array<float, 4> value{};
  float time = 0.0f;
};

struct PatternFrameData {
  std::int32_t duration = 1;
  std::array<float, 4> rect{};
};

// One user-data element as the writer stores it.
struct UserDataItem {
  std::optional<std::u16string> name;  // nullopt: stored as none
  std::uint32_t type = 0;
  std::uint32_t word = 0;              // Int, Float, Bool and unknown types: stored as is
  std::u16string text;                 // String
  std::array<float, 4> values{};       // Vector (x, y, z), Color (r, g, b, a)

  static UserDataItem Int(std::optional<std::u16string> name, std::int32_t value);
  static UserDataItem Float(std::optional<std::u16string> name, float value);
  static UserDataItem String(std::optional<std::u16string> name, std::u16string text);
  static UserDataItem Vector(std::optional<std::u16string> name, float x, float y, float z);
  static UserDataItem Color(std::optional<std::u16string> name, float r, float g, float b, float a);
  static UserDataItem Bool(std::optional<std::u16string> name, std::uint32_t storedWord);
  static UserDataItem Raw(std::optional<std::u16string> name, std::uint32_t type, std::uint32_t storedWord);
};

// A built file and where its parts ended up.
struct WrittenEffectFile {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint32_t> recordAt;       // file offset of each node's record, by node id
  std::vector<std::uint32_t> childTableAt;   // data offset of each node's child table, kNone without children
  std::uint32_t dataSection = 0;             // file offset
  std::uint32_t stringSection = 0;           // file offset
  std::uint32_t userDataAt = 0;              // data offset of the effect's user-data array
  std::uint32_t nodeAreaEnd = 0;             // file offset just past the last record
};

void PokeU32(std::vector<std::uint8_t>& bytes, std::uint32_t at, std::uint32_t value);
std::uint32_t PeekU32(const std::vector<std::uint8_t>& bytes, std::uint32_t at);

class EffectFileWriter {
 public:
  using NodeId = std::size_t;
  static constexpr NodeId kRoot = 0;

  // Starts with the root, a ControlNull record.
  EffectFileWriter();

  // A child record at the end of the parent's children, as long as the
  // kind's layout (0x30 bytes, the common header, for kinds without one).
  NodeId AddNode(NodeId parent, std::uint32_t nodeType);
  NodeId AddNode(NodeId parent, std::uint32_t nodeType, std::uint32_t recordSize);

  // Values inside a record, by offset from its start.
  void SetU32(NodeId node, std::uint32_t at, std::uint32_t value);
  void SetI32(NodeId node, std::uint32_t at, std::int32_t value);
  void SetF32(NodeId node, std::uint32_t at, float value);
  void SetU8(NodeId node, std::uint32_t at, std::uint8_t value);
  void SetVec4(NodeId node, std::uint32_t at, float x, float y, float z, float w);
  // Stores the text in the string section and its offset at `at`.
  void SetString(NodeId node, std::uint32_t at, const std::u16string& text);
  // `at` is the member's first byte (its count word).
  void SetFloatCurve(NodeId node, std::uint32_t at, const std::vector<FloatKeyData>& keys);
  void SetVectorCurve(NodeId node, std::uint32_t at, const std::vector<VectorKeyData>& keys);
  void SetPatternTable(NodeId node, std::uint32_t at, bool loop, const std::vector<PatternFrameData>& frames);
  // The record's user-data array, at its kind's place.
  void SetUserData(NodeId node, const std::vector<UserDataItem>& elements);

  // The offset of a field of the node's kind, by its name in the writer's
  // field table (effect_record_fields.h): SetF32(node, FieldAt(node,
  // "Alpha"), 0.5f). Throws for a field the kind does not have.
  std::uint32_t FieldAt(NodeId node, std::string_view field) const;

  // The effect's header values and tables.
  void AddTextureName(const std::u16string& name) { textureNames_.push_back(name); }
  void AddModelName(const std::u16string& name) { modelNames_.push_back(name); }
  void AddTextureName2(const std::u16string& name) { textureNames2_.push_back(name); }
  void AddSolutionName(const std::u16string& name) { solutionNames_.push_back(name); }
  void SetEffectUserData(const std::vector<UserDataItem>& elements) { effectUserData_ = elements; }
  void SetPrerollFrames(std::int32_t frames) { preroll_ = frames; }
  void SetTotalLifetime(std::uint32_t frames) { totalLifetime_ = frames; }
  void SetDepthSort(std::uint8_t flag) { depthSort_ = flag; }
  void SetModeFlag(std::uint8_t flag) { modeFlag_ = flag; }
  void SetFrameLimit(std::uint32_t frames) { frameLimit_ = frames; }

  // Raw section contents; each returns the section offset of what it added.
  std::uint32_t AddData(const void* bytes, std::size_t size);
  std::uint32_t AddString(const std::u16string& text);

  // Stored words replaced after layout (the computed RecordSize, ChildCount,
  // child lists and header words included).
  void OverrideRecordWord(NodeId node, std::uint32_t at, std::uint32_t value);
  void OverrideHeaderWord(std::uint32_t word, std::uint32_t value);

  WrittenEffectFile Build() const;

 private:
  struct Node {
    std::uint32_t nodeType;
    std::vector<std::uint8_t> bytes;
    std::vector<NodeId> children;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> overrides;
  };

  void Put(NodeId node, std::uint32_t at, const void* value, std::size_t size);
  std::uint32_t AddUserDataArray(const std::vector<UserDataItem>& elements, std::uint32_t* count);
  void Place(NodeId node, std::uint32_t* at, std::vector<std::uint32_t>& recordAt) const;

  std::vector<Node> nodes_;
  std::vector<std::uint8_t> data_;
  std::u16string strings_;
  std::vector<std::u16string> textureNames_, modelNames_, textureNames2_, solutionNames_;
  std::vector<UserDataItem> effectUserData_;
  std::int32_t preroll_ = 0;
  std::uint32_t totalLifetime_ = 0;
  std::uint8_t depthSort_ = 0;
  std::uint8_t modeFlag_ = 0;
  std::uint32_t frameLimit_ = 0;
  std::map<std::uint32_t, std::uint32_t> headerOverrides_;
};

}  // namespace lm3::tools
