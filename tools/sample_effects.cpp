#include "tools/sample_effects.h"

#include "tools/effect_record_kinds.h"

namespace lm3::tools {
namespace {

// Offsets in the Particle record and in the ControlNull root record.
namespace particle {
constexpr std::uint32_t kEnabled = 0x2c;
constexpr std::uint32_t kLife = 0x44;
constexpr std::uint32_t kLifeRange = 0x48;
constexpr std::uint32_t kRandomSeedType = 0x78;
constexpr std::uint32_t kRandomSeed = 0x7c;
constexpr std::uint32_t kGenerateCount = 0x80;
constexpr std::uint32_t kConstantGenerationFrames = 0x84;
constexpr std::uint32_t kConstantGenerationEndless = 0x88;
constexpr std::uint32_t kBurstCount = 0x8c;
constexpr std::uint32_t kGenerationInterval = 0x90;
constexpr std::uint32_t kGenerateShapeType = 0xa8;
constexpr std::uint32_t kGenerateShapeSize = 0xbc;
constexpr std::uint32_t kGenerateShapeAngle1 = 0xf0;
constexpr std::uint32_t kGenerateShapeAngle3 = 0xf8;
constexpr std::uint32_t kTranslateType = 0xfc;
constexpr std::uint32_t kTranslateSpeed = 0x128;
constexpr std::uint32_t kTranslateSpeedRange = 0x138;
constexpr std::uint32_t kTranslateAcceleration = 0x150;
constexpr std::uint32_t kScaleUniform = 0x1e8;
constexpr std::uint32_t kScaleValue = 0x1ec;
constexpr std::uint32_t kScaleValueRange = 0x1fc;
constexpr std::uint32_t kColor = 0x260;
constexpr std::uint32_t kColorRange = 0x270;
constexpr std::uint32_t kBlendType = 0x28c;
constexpr std::uint32_t kAlpha = 0x294;
constexpr std::uint32_t kAlphaCurve = 0x29c;
constexpr std::uint32_t kAlphaTestType = 0x2a8;
constexpr std::uint32_t kDepthTestType = 0x2b4;
constexpr std::uint32_t kLayer0FilterType = 0x2e0;
}  // namespace particle

namespace control_null {
constexpr std::uint32_t kEnabled = 0x2c;
constexpr std::uint32_t kScaleUniform = 0x1d4;
constexpr std::uint32_t kScaleValue = 0x1d8;
constexpr std::uint32_t kColor = 0x24c;
constexpr std::uint32_t kAlpha = 0x27c;
}  // namespace control_null

constexpr std::uint32_t kParticle = 3;

void MakeRootVisible(EffectFileWriter& writer) {
  const auto root = EffectFileWriter::kRoot;
  writer.SetString(root, 0x18, u"root");
  writer.SetU8(root, control_null::kEnabled, 1);
  writer.SetU8(root, control_null::kScaleUniform, 1);
  writer.SetVec4(root, control_null::kScaleValue, 1, 1, 1, 1);
  writer.SetVec4(root, control_null::kColor, 1, 1, 1, 1);
  writer.SetF32(root, control_null::kAlpha, 1);
}

// Every member of the record filled, with one or two elements each.
void FillEveryMember(EffectFileWriter& writer, EffectFileWriter::NodeId node, const RecordKind& kind) {
  writer.SetString(node, 0x18, std::u16string(u"node ") + char16_t(u'A' + kind.nodeType));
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
    writer.SetUserData(node, {UserDataSpec::Float(u"f", 0.5f), UserDataSpec::Bool(u"b", 0x100)});
  }
}

}  // namespace

WrittenEffectFile WriteSampleEffect() {
  using namespace particle;
  EffectFileWriter writer;
  MakeRootVisible(writer);
  const auto sparks = writer.AddNode(EffectFileWriter::kRoot, kParticle);
  writer.SetString(sparks, 0x18, u"sparks");
  writer.SetU8(sparks, kEnabled, 1);
  writer.SetU32(sparks, kLife, 60);
  writer.SetU32(sparks, kLifeRange, 10);
  writer.SetU32(sparks, kRandomSeedType, 1);
  writer.SetU32(sparks, kRandomSeed, 12345);
  writer.SetU32(sparks, kGenerateCount, 2);
  writer.SetU32(sparks, kConstantGenerationFrames, 1);
  writer.SetU8(sparks, kConstantGenerationEndless, 1);
  writer.SetU32(sparks, kBurstCount, 1);
  writer.SetU32(sparks, kGenerationInterval, 1);
  writer.SetU32(sparks, kGenerateShapeType, 2);  // Sphere
  writer.SetVec4(sparks, kGenerateShapeSize, 0.5f, 0.5f, 0.5f, 1);
  writer.SetF32(sparks, kGenerateShapeAngle1, 360);
  writer.SetF32(sparks, kGenerateShapeAngle3, 180);
  writer.SetU32(sparks, kTranslateType, 1);  // NewtonDynamics
  writer.SetVec4(sparks, kTranslateSpeed, 0, 0.05f, 0, 1);
  writer.SetVec4(sparks, kTranslateSpeedRange, 0.03f, 0.02f, 0.03f, 0);
  writer.SetVec4(sparks, kTranslateAcceleration, 0, -0.001f, 0, 1);
  writer.SetU8(sparks, kScaleUniform, 1);
  writer.SetVec4(sparks, kScaleValue, 0.1f, 0.1f, 0.1f, 1);
  writer.SetVec4(sparks, kScaleValueRange, 0.03f, 0.03f, 0.03f, 0);
  writer.SetVec4(sparks, kColor, 1, 0.6f, 0.2f, 1);
  writer.SetVec4(sparks, kColorRange, 0, 0.2f, 0.2f, 0);
  writer.SetU32(sparks, kBlendType, 4);  // Add
  writer.SetF32(sparks, kAlpha, 1);
  writer.SetFloatCurve(sparks, kAlphaCurve, {{1, 0, 0, 1.0f, 0.0f}, {1, 0, 0, 0.0f, 1.0f}});
  writer.SetU32(sparks, kAlphaTestType, 7);  // Always
  writer.SetU32(sparks, kDepthTestType, 1);  // LessEqual
  writer.SetU32(sparks, kLayer0FilterType, 1);  // Linear
  writer.SetTotalLifetime(120);
  writer.SetEffectUserData({UserDataSpec::String(u"title", u"sample sparks")});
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
    writer.SetEffectUserData({UserDataSpec::Int(u"i", -1), UserDataSpec::Float(u"f", 2.5f),
                              UserDataSpec::String(u"s", u"text"), UserDataSpec::Vector(u"v", 1, 2, 3),
                              UserDataSpec::Color(std::nullopt, 1, 0, 0, 1), UserDataSpec::Bool(u"b", 0x100),
                              UserDataSpec::Raw(u"unknown", 77, 5)});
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
