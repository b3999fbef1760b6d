// Every field accessor of every record kind against files from the
// effect-file writer, whose field table gives each field's offset.

#include "core/node_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/curve.h"
#include "core/effect_file.h"
#include "core/record_layout.h"
#include "effect_file_test_util.h"
#include "node_record_readers.h"
#include "record_round_trip.h"
#include "tools/effect_file_writer.h"
#include "tools/effect_record_fields.h"
#include "tools/effect_record_kinds.h"

namespace lm3::testing {
namespace {

using tools::EffectFileWriter;
using tools::FieldEncoding;
using tools::RecordField;
using tools::RecordFields;

constexpr std::uint32_t kKinds[] = {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 17};

std::map<std::string, const FieldReader*> ByField(const FieldReaders& readers) {
  std::map<std::string, const FieldReader*> byField;
  for (const FieldReader& reader : readers) {
    EXPECT_TRUE(byField.emplace(reader.field, &reader).second) << "read twice: " << reader.field;
  }
  return byField;
}

// A file whose only child is a record of the kind with every field stored;
// flags only when `flagAt` is one of them (kNone: none).
LoadedEffect WriteRecord(std::uint32_t nodeType, std::uint32_t flagAt) {
  EffectFileWriter writer;
  const auto node = writer.AddNode(EffectFileWriter::kRoot, nodeType);
  for (const RecordField& field : tools::RecordFieldsOf(nodeType)) {
    WriteFieldValue(writer, node, nodeType, field, field.at == flagAt);
  }
  return Load(writer);
}

TEST(NodeRecordsTest, EveryFieldOfEveryKindHasOneAccessor) {
  for (const std::uint32_t nodeType : kKinds) {
    SCOPED_TRACE(tools::FindRecordKind(nodeType)->name);
    const RecordFields& fields = tools::RecordFieldsOf(nodeType);
    const FieldReaders readers = RecordReadersOf(nodeType);
    ASSERT_FALSE(fields.empty());
    std::set<std::string> names;
    for (const RecordField& field : fields) {
      EXPECT_TRUE(names.insert(field.name).second) << "listed twice: " << field.name;
    }
    std::set<std::string> read;
    for (const FieldReader& reader : readers) read.insert(reader.field);
    EXPECT_EQ(read, names);
    EXPECT_EQ(readers.size(), read.size());
  }
}

TEST(NodeRecordsTest, EveryAccessorReadsTheValueAtItsFieldsOffset) {
  for (const std::uint32_t nodeType : kKinds) {
    SCOPED_TRACE(tools::FindRecordKind(nodeType)->name);
    LoadedEffect loaded = WriteRecord(nodeType, tools::kNone);
    ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
    const FieldReaders readers = RecordReadersOf(nodeType);
    const auto byField = ByField(readers);
    for (const RecordField& field : tools::RecordFieldsOf(nodeType)) {
      if (field.encoding == FieldEncoding::Flag) continue;
      const auto reader = byField.find(field.name);
      ASSERT_NE(reader, byField.end()) << field.name;
      ExpectReadsItsValue(nodeType, field, reader->second->read(loaded.Record(1)));
    }
  }
}

// One file per flag with only that flag's byte set (to some non-zero value):
// it alone reads as on.
TEST(NodeRecordsTest, EachFlagReadsOnlyItsOwnByte) {
  for (const std::uint32_t nodeType : kKinds) {
    SCOPED_TRACE(tools::FindRecordKind(nodeType)->name);
    const FieldReaders readers = RecordReadersOf(nodeType);
    const auto byField = ByField(readers);
    const RecordFields& fields = tools::RecordFieldsOf(nodeType);
    for (const RecordField& set : fields) {
      if (set.encoding != FieldEncoding::Flag) continue;
      LoadedEffect loaded = WriteRecord(nodeType, set.at);
      ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
      for (const RecordField& field : fields) {
        if (field.encoding != FieldEncoding::Flag) continue;
        EXPECT_EQ(std::get<bool>(byField.at(field.name)->read(loaded.Record(1))),
                  field.at == set.at)
            << field.name << " with " << set.name << " set";
      }
    }
  }
}

// The least RecordSize the loader takes for each kind is where the kind's
// last field ends; a record one word shorter is refused.
TEST(NodeRecordsTest, EachKindsLayoutLengthEndsWithItsLastField) {
  for (const std::uint32_t nodeType : kKinds) {
    SCOPED_TRACE(tools::FindRecordKind(nodeType)->name);
    std::uint32_t end = 0;
    for (const RecordField& field : tools::RecordFieldsOf(nodeType)) {
      end = std::max(end, field.at + tools::EncodedSizeOf(field.encoding));
    }
    const std::uint32_t length = res::FindRecordLayout(nodeType)->length;
    EXPECT_EQ(length, (end + 3) / 4 * 4);

    EffectFileWriter exact;
    exact.AddNode(EffectFileWriter::kRoot, nodeType, length);
    EXPECT_EQ(Load(exact).fault, res::EffectFileFault::None);
    EffectFileWriter shorter;
    const auto node = shorter.AddNode(EffectFileWriter::kRoot, nodeType, length);
    shorter.OverrideRecordWord(node, 0x04, length - 4);
    EXPECT_EQ(Load(shorter).fault, res::EffectFileFault::RecordTooShort);
  }
  static_assert(res::kControlNullRecordLength == 0x28c && res::kQuadRecordLength == 0x488 &&
                    res::kMassParticleRecordLength == 0x1f8 && res::kStripeRecordLength == 0x380,
                "record lengths");
}

// Every Particle field before ColorType lies where the Quad keeps the field of
// that name, so a Quad record read through the Particle accessors gives the
// Quad's values there; from ColorType on, the two layouts part.
TEST(NodeRecordsTest, AParticleIsLaidOutAsAQuadUpToTheScaleBlock) {
  std::map<std::string, RecordField> quad;
  for (const RecordField& field : tools::RecordFieldsOf(NodeTypeConst_EmitterQuad)) {
    quad.emplace(field.name, field);
  }
  LoadedEffect loaded = WriteRecord(NodeTypeConst_EmitterQuad, tools::kNone);
  ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
  const FieldReaders readers = RecordReadersOf(NodeTypeConst_EmitterParticle);
  const auto particleReaders = ByField(readers);
  std::uint32_t shared = 0;
  std::set<std::string> moved;
  for (const RecordField& field : tools::RecordFieldsOf(NodeTypeConst_EmitterParticle)) {
    const auto inQuad = quad.find(field.name);
    if (field.at < 0x25c) {
      ASSERT_NE(inQuad, quad.end()) << field.name;
      EXPECT_EQ(inQuad->second.at, field.at) << field.name;
      if (field.encoding != FieldEncoding::Flag && field.name != "EmitterType") {
        ExpectReadsItsValue(NodeTypeConst_EmitterQuad, inQuad->second,
                            particleReaders.at(field.name)->read(loaded.Record(1)));
      }
      ++shared;
    } else if (inQuad != quad.end() && inQuad->second.at != field.at) {
      moved.insert(field.name);
    }
  }
  EXPECT_EQ(shared, 67u);
  EXPECT_EQ(moved, (std::set<std::string>{"BlendType",
                                          "AlphaType",
                                          "Alpha",
                                          "AlphaRange",
                                          "AlphaCurve",
                                          "AlphaTestEnabled",
                                          "AlphaTestType",
                                          "AlphaTestReference",
                                          "BackFaceCulling",
                                          "DepthWrite",
                                          "DepthTestType",
                                          "FogStrength",
                                          "TextureDrawType",
                                          "SpecularPower",
                                          "SpecularColor",
                                          "Layer0AuxName",
                                          "Layer0TextureName",
                                          "Layer0AddressType",
                                          "Layer0FilterType",
                                          "Layer0AnimationType",
                                          "Layer0FrameLength",
                                          "Layer0PatternDivision",
                                          "Layer0FrameRandom",
                                          "Layer0CropRandomRange",
                                          "Layer0ScrollSpeedU",
                                          "Layer0ScrollSpeedV",
                                          "Layer0PatternTable",
                                          "Layer1AuxName",
                                          "Layer1TextureName",
                                          "Layer1AddressType",
                                          "Layer1FilterType",
                                          "Layer1AnimationType",
                                          "Layer1FrameLength",
                                          "Layer1PatternDivision",
                                          "Layer1FrameRandom",
                                          "Layer1CropRandomRange",
                                          "Layer1ScrollSpeedU",
                                          "Layer1ScrollSpeedV",
                                          "Layer1PatternTable",
                                          "SoftParticleEnabled",
                                          "SoftThreshold"}));
  // Both keep ColorType at 0x25c; the Particle's colour block starts right
  // after it, where the Quad keeps its corner-sharing flag, 4 bytes before
  // the Quad's first corner colour.
  const auto* asParticle = reinterpret_cast<const res::Particle*>(loaded.Record(1));
  const auto* asQuad = reinterpret_cast<const res::Quad*>(loaded.Record(1));
  EXPECT_EQ(res::GetColorType(asParticle), U32For(0x25c));
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(res::GetColor(asParticle)) + 4,
            reinterpret_cast<const std::uint8_t*>(res::GetColor(asQuad, 0)));
}

// The SimpleParticle's scale and scale-speed curves hold float keys (20
// bytes), not the vector keys of the other kinds' scale blocks: a curve whose
// keys end the data section loads, and evaluates as a scalar curve.
TEST(NodeRecordsTest, SimpleParticleScaleCurvesAreScalar) {
  for (const char* name : {"ScaleCurve", "ScaleSpeedCurve"}) {
    SCOPED_TRACE(name);
    EffectFileWriter writer;
    const auto node = writer.AddNode(EffectFileWriter::kRoot, NodeTypeConst_EmitterSimpleParticle);
    const std::uint32_t at = writer.FieldAt(node, name);
    writer.SetFloatCurve(
        node, at,
        {{1, 0.0f, 0.0f, 1.0f, 0.0f}, {1, 0.0f, 0.0f, 3.0f, 1.0f}, {1, 0.0f, 0.0f, 7.0f, 2.0f}});
    // Close to the end of the data section: as vector keys they would run
    // past it.
    tools::WrittenEffectFile written = writer.Build();
    const std::uint32_t keysAt = tools::PeekU32(written.bytes, written.recordAt[node] + at + 4);
    const std::uint32_t dataEnd = written.stringSection - written.dataSection;
    ASSERT_LE(keysAt + 3 * 20, dataEnd);
    ASSERT_GT(keysAt + 3 * 56, dataEnd);
    LoadedEffect loaded = LoadWritten(std::move(written));
    ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
    const auto* record = reinterpret_cast<const res::SimpleParticle*>(loaded.Record(node));
    const res::Curve* curve = std::string(name) == "ScaleCurve" ? res::GetScaleCurve(record)
                                                                : res::GetScaleSpeedCurve(record);
    ASSERT_EQ(res::GetCurveKeyCount(curve), 3u);
    EXPECT_EQ(EvaluateFloatCurveAt(curve, 0.5f), 2.0f);
    EXPECT_EQ(EvaluateFloatCurveAt(curve, 1.5f), 5.0f);
  }
}

// The root is read with the ControlNull layout whatever NodeType it holds:
// its fields through the ControlNull accessors, its curves relocated as the
// ControlNull's, and its RecordSize held to the ControlNull length even when
// its NodeType names a shorter kind.
TEST(NodeRecordsTest, TheRootReadsAsAControlNullWhateverItsNodeType) {
  for (const std::uint32_t nodeType :
       {NodeTypeConst_ObjectReference, NodeTypeConst_FieldGravity, NodeTypeConst_CameraLookat}) {
    SCOPED_TRACE(nodeType);
    EffectFileWriter writer;
    for (const RecordField& field : tools::RecordFieldsOf(NodeTypeConst_ControlNull)) {
      WriteFieldValue(writer, EffectFileWriter::kRoot, NodeTypeConst_ControlNull, field, false);
    }
    writer.OverrideRecordWord(EffectFileWriter::kRoot, 0x00, nodeType);
    LoadedEffect loaded = Load(writer);
    ASSERT_EQ(loaded.fault, res::EffectFileFault::None);
    const res::NodeHeader* root = res::GetRootNode(loaded.file());
    EXPECT_EQ(res::GetNodeType(root), nodeType);
    const auto* controlNull = res::AsRecord<res::ControlNull>(root);
    EXPECT_EQ(res::AsNodeHeader(controlNull), root);
    const FieldReaders readers = RecordReadersOf(NodeTypeConst_ControlNull);
    const auto byField = ByField(readers);
    for (const RecordField& field : tools::RecordFieldsOf(NodeTypeConst_ControlNull)) {
      if (field.encoding == FieldEncoding::Flag) continue;
      ExpectReadsItsValue(NodeTypeConst_ControlNull, field,
                          byField.at(field.name)->read(controlNull));
    }

    EffectFileWriter shortRoot;
    shortRoot.OverrideRecordWord(EffectFileWriter::kRoot, 0x00, nodeType);
    shortRoot.OverrideRecordWord(EffectFileWriter::kRoot, 0x04, res::kControlNullRecordLength - 4);
    EXPECT_EQ(Load(shortRoot).fault, res::EffectFileFault::RecordTooShort);
  }
}

}  // namespace
}  // namespace lm3::testing
