#ifndef LUMORA_TESTS_SIM_FIELD_RECORD_FILE_H
#define LUMORA_TESTS_SIM_FIELD_RECORD_FILE_H

// Field records, and the emitter records they sit under, in one written
// effect file: fields set by name, the file loaded in place. New field
// records start with both header flags (Enabled, FieldActive) set, so that
// every kind acts unless a test turns it off.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/effect_state.h"
#include "core/node_header.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "sim/field_owner.h"
#include "tests/sim/emitter_record_file.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3::test {

// A field node under parent that acts: both header flags set.
inline tools::EffectFileWriter::NodeId AddActingField(tools::EffectFileWriter& writer,
                                                      tools::EffectFileWriter::NodeId parent,
                                                      std::uint32_t kind) {
  const auto node = writer.AddNode(parent, kind);
  writer.SetU8(node, res::kEnabledAt, 1);
  writer.SetU8(node, res::kFieldActiveAt, 1);
  return node;
}

class FieldRecordFile {
 public:
  using NodeId = tools::EffectFileWriter::NodeId;
  static constexpr NodeId kRoot = tools::EffectFileWriter::kRoot;

  NodeId Add(std::uint32_t kind, NodeId parent = kRoot) {
    if (kind >= NodeTypeConst_FieldGravity && kind <= NodeTypeConst_FieldGoal) {
      return AddActingField(writer_, parent, kind);
    }
    return writer_.AddNode(parent, kind);
  }
  FieldRecordFile& Flags(NodeId node, bool enabled, bool fieldActive) {
    writer_.SetU8(node, res::kEnabledAt, enabled ? 1 : 0);
    writer_.SetU8(node, res::kFieldActiveAt, fieldActive ? 1 : 0);
    return *this;
  }
  FieldRecordFile& U32(NodeId node, const char* field, std::uint32_t value) {
    writer_.SetU32(node, writer_.FieldAt(node, field), value);
    return *this;
  }
  FieldRecordFile& U8(NodeId node, const char* field, std::uint8_t value) {
    writer_.SetU8(node, writer_.FieldAt(node, field), value);
    return *this;
  }
  FieldRecordFile& F32(NodeId node, const char* field, float value) {
    writer_.SetF32(node, writer_.FieldAt(node, field), value);
    return *this;
  }
  FieldRecordFile& Vec(NodeId node, const char* field, float x, float y, float z,
                       float w = 1.0f) {
    writer_.SetVec4(node, writer_.FieldAt(node, field), x, y, z, w);
    return *this;
  }
  FieldRecordFile& FloatCurve(NodeId node, const char* field,
                              const std::vector<tools::FloatKeyData>& keys) {
    writer_.SetFloatCurve(node, writer_.FieldAt(node, field), keys);
    return *this;
  }
  FieldRecordFile& VectorCurve(NodeId node, const char* field,
                               const std::vector<tools::VectorKeyData>& keys) {
    writer_.SetVectorCurve(node, writer_.FieldAt(node, field), keys);
    return *this;
  }

  // Builds and loads the file; records stay valid while this object lives.
  void Load() { file_ = std::make_unique<LoadedFile>(writer_); }
  template <typename Record>
  const Record* Get(NodeId node) const {
    return file_->RecordOf<Record>(node);
  }
  const res::NodeHeader* Node(NodeId node) const { return Get<res::NodeHeader>(node); }

 private:
  tools::EffectFileWriter writer_;
  std::unique_ptr<LoadedFile> file_;
};

// What the fields read of an owner, with the names every owner kind uses.
struct FieldTestOwner {
  Vector3 TranslateValue;
  Vector3 TranslateSpeed;
  Vector3 ScaleValue{1.0f, 1.0f, 1.0f};
  Vector3 LastWorldPosition;
};

inline Matrix44 Identity() {
  Matrix44 m;
  SetIdentityMatrix44(m);
  return m;
}

// x, y and z of a vector as one value for EXPECT_EQ.
inline std::vector<float> Xyz(const Vector3& v) { return {v.x, v.y, v.z}; }

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SIM_FIELD_RECORD_FILE_H
