#include "tools/sample_effects.h"

#include "tools/effect_record_kinds.h"

namespace lm3::tools {
namespace {

// The header's Name and Enabled, which every kind keeps at the same place;
// the other fields are found by name in the writer's field table.
constexpr std::uint32_t kNameAt = 0x18;
constexpr std::uint32_t kEnabledAt = 0x2c;

constexpr std::uint32_t kParticle = 3;

void MakeRootVisible(EffectFileWriter& writer) {
  const auto root = EffectFileWriter::kRoot;
  writer.SetString(root, kNameAt, u"root");
  writer.SetU8(root, kEnabledAt, 1);
  writer.SetU8(root, writer.FieldAt(root, "ScaleUniform"), 1);
  writer.SetVec4(root, writer.FieldAt(root, "ScaleValue"), 1, 1, 1, 1);
  writer.SetVec4(root, writer.FieldAt(root, "Color"), 1, 1, 1, 1);
  writer.SetF32(root, writer.FieldAt(root, "Alpha"), 1);
}

// Every member of the record filled, with one or two elements each.
void FillEveryMember(EffectFileWriter& writer, EffectFileWriter::NodeId node, const RecordKind& kind) {
  writer.SetString(node, kNameAt, std::u16string(u"node ") + char16_t(u'A' + kind.nodeType));
  for (const StringMember& member : kind.strings) writer.SetString(node, member.at, u"name");
  for (const DataMember& member : kind.data) {
    switch (member.encoding) {
      case DataMemberEncoding::FloatCurve:
        writer.SetFloatCurve(node, member.at, {{1, 0, 0, 0.0f, 0.0f}, {2, 0.5f, 0.5f, 1.0f, 1.0f}});
        break;
      case DataMemberEncoding::VectorCurve:
        writer.SetVectorCurve(node, member.at, {VectorKeyData{}});
        break;
      case DataMemberEncoding::PatternTable:
        writer.SetPatternTable(node, member.at, true, {{2, {0, 0, 0.5f, 0.5f}}, {3, {0.5f, 0, 1, 0.5f}}});
        break;
    }
  }
  if (kind.userDataAt != 0) {
    writer.SetUserData(node, {UserDataItem::Float(u"f", 0.5f), UserDataItem::Bool(u"b", 0x100)});
  }
}

}  // namespace

WrittenEffectFile WriteSampleEffect() {
  EffectFileWriter writer;
  MakeRootVisible(writer);
  const auto sparks = writer.AddNode(EffectFileWriter::kRoot, kParticle);
  writer.SetString(sparks, kNameAt, u"sparks");
  writer.SetU8(sparks, kEnabledAt, 1);
  writer.SetU32(sparks, writer.FieldAt(sparks, "Life"), 60);
  writer.SetU32(sparks, writer.FieldAt(sparks, "LifeRange"), 10);
  writer.SetU32(sparks, writer.FieldAt(sparks, "RandomSeedType"), 1);
  writer.SetU32(sparks, writer.FieldAt(sparks, "RandomSeed"), 12345);
  writer.SetU32(sparks, writer.FieldAt(sparks, "GenerateCount"), 2);
  writer.SetU32(sparks, writer.FieldAt(sparks, "ConstantGenerationFrames"), 1);
  writer.SetU8(sparks, writer.FieldAt(sparks, "ConstantGenerationEndless"), 1);
  writer.SetU32(sparks, writer.FieldAt(sparks, "BurstCount"), 1);
  writer.SetU32(sparks, writer.FieldAt(sparks, "GenerationInterval"), 1);
  writer.SetU32(sparks, writer.FieldAt(sparks, "GenerateShapeType"), 2);  // Sphere
  writer.SetVec4(sparks, writer.FieldAt(sparks, "GenerateShapeSize"), 0.5f, 0.5f, 0.5f, 1);
  writer.SetF32(sparks, writer.FieldAt(sparks, "GenerateShapeAngle1"), 360);
  writer.SetF32(sparks, writer.FieldAt(sparks, "GenerateShapeAngle3"), 180);
  writer.SetU32(sparks, writer.FieldAt(sparks, "TranslateType"), 1);  // NewtonDynamics
  writer.SetVec4(sparks, writer.FieldAt(sparks, "TranslateSpeed"), 0, 0.05f, 0, 1);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "TranslateSpeedRange"), 0.03f, 0.02f, 0.03f, 0);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "TranslateAcceleration"), 0, -0.001f, 0, 1);
  writer.SetU8(sparks, writer.FieldAt(sparks, "ScaleUniform"), 1);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "ScaleValue"), 0.1f, 0.1f, 0.1f, 1);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "ScaleValueRange"), 0.03f, 0.03f, 0.03f, 0);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "Color"), 1, 0.6f, 0.2f, 1);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "ColorRange"), 0, 0.2f, 0.2f, 0);
  writer.SetU32(sparks, writer.FieldAt(sparks, "BlendType"), 4);  // Add
  writer.SetF32(sparks, writer.FieldAt(sparks, "Alpha"), 1);
  writer.SetFloatCurve(sparks, writer.FieldAt(sparks, "AlphaCurve"), {{1, 0, 0, 1.0f, 0.0f}, {1, 0, 0, 0.0f, 1.0f}});
  writer.SetU32(sparks, writer.FieldAt(sparks, "AlphaTestType"), 7);  // Always
  writer.SetU32(sparks, writer.FieldAt(sparks, "DepthTestType"), 1);  // LessEqual
  writer.SetU32(sparks, writer.FieldAt(sparks, "Layer0FilterType"), 1);  // Linear
  writer.SetTotalLifetime(120);
  writer.SetEffectUserData({UserDataItem::String(u"title", u"sample sparks")});
  return writer.Build();
}

std::vector<std::pair<std::string, WrittenEffectFile>> WriteFuzzSeeds() {
  std::vector<std::pair<std::string, WrittenEffectFile>> seeds;
  seeds.emplace_back("sample", WriteSampleEffect());
  seeds.emplace_back("root_only", EffectFileWriter().Build());

  for (const RecordKind& kind : RecordKinds()) {
    EffectFileWriter writer;
    FillEveryMember(writer, writer.AddNode(EffectFileWriter::kRoot, kind.nodeType), kind);
    seeds.emplace_back(std::string("kind_") + kind.name, writer.Build());
  }

  {
    // Nesting, a field under a ControlNull, and kinds without a layout.
    EffectFileWriter writer;
    const auto a = writer.AddNode(EffectFileWriter::kRoot, 0);
    const auto quad = writer.AddNode(a, 2);
    writer.AddNode(quad, 9);
    writer.AddNode(a, 13);
    const auto b = writer.AddNode(EffectFileWriter::kRoot, 0);
    writer.AddNode(writer.AddNode(b, 0), 7);
    writer.AddNode(EffectFileWriter::kRoot, 19);
    seeds.emplace_back("tree", writer.Build());
  }

  {
    EffectFileWriter writer;
    writer.AddTextureName(u"smoke");
    writer.AddTextureName(u"spark");
    writer.AddModelName(u"rock");
    writer.AddTextureName2(u"glow");
    writer.AddSolutionName(u"burst");
    writer.SetPrerollFrames(3);
    writer.SetDepthSort(1);
    writer.SetModeFlag(1);
    writer.SetFrameLimit(90);
    writer.SetEffectUserData({UserDataItem::Int(u"i", -1), UserDataItem::Float(u"f", 2.5f),
                              UserDataItem::String(u"s", u"text"), UserDataItem::Vector(u"v", 1, 2, 3),
                              UserDataItem::Color(std::nullopt, 1, 0, 0, 1), UserDataItem::Bool(u"b", 0x100),
                              UserDataItem::Raw(u"unknown", 77, 5)});
    writer.AddNode(writer.AddNode(EffectFileWriter::kRoot, 17), 0);
    seeds.emplace_back("header_tables", writer.Build());
  }
  return seeds;
}

WrittenEffectFile WriteLargeEffect(std::size_t groups, std::size_t perGroup) {
  const std::vector<RecordKind>& kinds = RecordKinds();
  EffectFileWriter writer;
  for (std::size_t g = 0; g < groups; ++g) {
    const auto group = writer.AddNode(EffectFileWriter::kRoot, 0);
    FillEveryMember(writer, group, *FindRecordKind(0));
    for (std::size_t i = 0; i < perGroup; ++i) {
      const RecordKind& kind = kinds[1 + (g + i) % (kinds.size() - 1)];
      FillEveryMember(writer, writer.AddNode(group, kind.nodeType), kind);
    }
  }
  return writer.Build();
}

}  // namespace lm3::tools
