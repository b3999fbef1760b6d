#ifndef LUMORA_TESTS_SIM_EMITTER_RECORD_FILE_H
#define LUMORA_TESTS_SIM_EMITTER_RECORD_FILE_H

// One emitter record under the root of a written effect file, with its
// fields set by name and the file loaded in place, for the tests of the
// per-primitive operations.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/update_info.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3::test {

class EmitterRecordFile {
 public:
  // A record of the kind, living 10 frames without start delay.
  explicit EmitterRecordFile(std::uint32_t nodeType)
      : node_(writer_.AddNode(tools::EffectFileWriter::kRoot, nodeType)) {
    U32("Life", 10);
  }

  EmitterRecordFile& U32(const char* field, std::uint32_t value) {
    writer_.SetU32(node_, writer_.FieldAt(node_, field), value);
    return *this;
  }
  EmitterRecordFile& U8(const char* field, std::uint8_t value) {
    writer_.SetU8(node_, writer_.FieldAt(node_, field), value);
    return *this;
  }
  EmitterRecordFile& F32(const char* field, float value) {
    writer_.SetF32(node_, writer_.FieldAt(node_, field), value);
    return *this;
  }
  EmitterRecordFile& Vec(const char* field, float x, float y, float z, float w = 1.0f) {
    writer_.SetVec4(node_, writer_.FieldAt(node_, field), x, y, z, w);
    return *this;
  }
  EmitterRecordFile& FloatCurve(const char* field, const std::vector<tools::FloatKeyData>& keys) {
    writer_.SetFloatCurve(node_, writer_.FieldAt(node_, field), keys);
    return *this;
  }
  EmitterRecordFile& VectorCurve(const char* field, const std::vector<tools::VectorKeyData>& keys) {
    writer_.SetVectorCurve(node_, writer_.FieldAt(node_, field), keys);
    return *this;
  }
  EmitterRecordFile& Pattern(const char* field, bool loop,
                             const std::vector<tools::PatternFrameData>& frames) {
    writer_.SetPatternTable(node_, writer_.FieldAt(node_, field), loop, frames);
    return *this;
  }
  EmitterRecordFile& String(const char* field, const std::u16string& text) {
    writer_.SetString(node_, writer_.FieldAt(node_, field), text);
    return *this;
  }
  // A child node of the record, after the children added before.
  EmitterRecordFile& Child(std::uint32_t nodeType) {
    writer_.AddNode(node_, nodeType);
    return *this;
  }

  // Builds and loads the file; the record stays valid while this object
  // lives.
  template <typename Record>
  const Record* Load() {
    file_ = std::make_unique<LoadedFile>(writer_);
    return file_->RecordOf<Record>(node_);
  }

 private:
  tools::EffectFileWriter writer_;
  tools::EffectFileWriter::NodeId node_;
  std::unique_ptr<LoadedFile> file_;
};

// An update that advances by the given frame delta.
inline UpdateInfo FrameDelta(float frames) {
  UpdateInfo update;
  update.SetFrameDelta(frames);
  return update;
}

// A key of a constant vector curve.
inline tools::VectorKeyData VectorKeyAt(float time, float x, float y, float z, float w = 1.0f) {
  tools::VectorKeyData key;
  key.value = {x, y, z, w};
  key.time = time;
  return key;
}

inline tools::FloatKeyData FloatKeyAt(float time, float value) {
  tools::FloatKeyData key;
  key.value = value;
  key.time = time;
  return key;
}

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SIM_EMITTER_RECORD_FILE_H
