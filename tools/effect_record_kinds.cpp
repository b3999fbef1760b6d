/*
 * Works out each record kind's length and pointer members from the field tables, so that the
 * writer knows how long a record is and which words to set to kNone. The list is built on first
 * use and not changed afterwards, so pointers from FindRecordKind stay valid.
 */
#include "tools/effect_record_kinds.h"

#include <algorithm>

#include "tools/effect_record_fields.h"

namespace lm3::tools {
namespace {

struct KindName {
  std::uint32_t nodeType;
  const char* name;
};

// Each type here needs an entry in the field tables; without one its kind would come out with
// length 0.
constexpr KindName kKindNames[] = {
    {0, "ControlNull"},     {2, "Quad"},           {3, "Particle"},          {4, "SimpleParticle"},
    {5, "MassParticle"},    {6, "Model"},          {7, "Stripe"},            {9, "FieldGravity"},
    {10, "FieldWind"},      {11, "FieldVortex"},   {12, "FieldRadialpower"}, {13, "FieldDeceleration"},
    {14, "FieldCollision"}, {15, "FieldGoal"},     {17, "ObjectReference"},
};

// The kind's pointer members are its string, curve, pattern-table and
// user-data fields; its length ends with its last field.
RecordKind MakeKind(const KindName& kindName) {
  RecordKind kind{kindName.nodeType, kindName.name, 0, {}, {}, 0};
  for (const RecordField& field : RecordFieldsOf(kind.nodeType)) {
    const std::uint32_t end = field.at + EncodedSizeOf(field.encoding);
    // The length is the furthest field end, rounded up to whole words: a flag at 0x51 ends at 0x52
    // and gives 0x54. Taking the maximum makes the order of the fields irrelevant.
    kind.length = std::max(kind.length, (end + 3) & ~3u);
    switch (field.encoding) {
      case FieldEncoding::String: kind.strings.push_back({field.name.c_str(), field.at}); break;
      case FieldEncoding::FloatCurve:
        kind.data.push_back({field.name.c_str(), field.at, DataMemberEncoding::FloatCurve});
        break;
      case FieldEncoding::VectorCurve:
        kind.data.push_back({field.name.c_str(), field.at, DataMemberEncoding::VectorCurve});
        break;
      case FieldEncoding::PatternTable:
        kind.data.push_back({field.name.c_str(), field.at, DataMemberEncoding::PatternTable});
        break;
      // Holds one place only, and stays 0 for kinds without user data.
      case FieldEncoding::UserData: kind.userDataAt = field.at; break;
      // Plain values hold no offsets and count only toward the length.
      default: break;
    }
  }
  return kind;
}

std::vector<RecordKind> MakeKinds() {
  std::vector<RecordKind> kinds;
  for (const KindName& kindName : kKindNames) kinds.push_back(MakeKind(kindName));
  return kinds;
}

}  // namespace

const std::vector<RecordKind>& RecordKinds() {
  static const std::vector<RecordKind> kinds = MakeKinds();
  return kinds;
}

const RecordKind* FindRecordKind(std::uint32_t nodeType) {
  for (const RecordKind& kind : RecordKinds()) {
    if (kind.nodeType == nodeType) return &kind;
  }
  // AddNode and SetUserData rely on null to recognize types without a layout.
  return nullptr;
}

std::uint32_t PointerWordOf(const DataMember& member) {
  // A curve at 0x60 has its pointer at 0x64; a pattern table there has it at 0x68, behind loop
  // flag and count.
  return member.at + (member.encoding == DataMemberEncoding::PatternTable ? 8 : 4);
}

// Must agree with the words the writer's setters store per element: 5 for a float key, 14 for a
// vector key, 5 for a pattern frame.
std::uint32_t ElementSizeOf(DataMemberEncoding encoding) {
  switch (encoding) {
    case DataMemberEncoding::FloatCurve: return 20;
    case DataMemberEncoding::VectorCurve: return 56;
    case DataMemberEncoding::PatternTable: return 20;
  }
  return 0;
}

}  // namespace lm3::tools
