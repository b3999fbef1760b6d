#ifndef LUMORA_TESTS_SUPPORT_MASS_PARTICLE_RECORD_WRITER_H
#define LUMORA_TESTS_SUPPORT_MASS_PARTICLE_RECORD_WRITER_H

// One MassParticle record in a written and loaded effect file, its fields
// set by name before Build, for the tests of what the graphics passes read
// from it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enumerations.h"
#include "core/mass_particle_record.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3::test {

class MassParticleRecordWriter {
 public:
  using Writer = tools::EffectFileWriter;

  MassParticleRecordWriter()
      : node_(writer_.AddNode(Writer::kRoot, NodeTypeConst_EmitterMassParticle)) {}

  MassParticleRecordWriter& U32(const char* field, std::uint32_t value) {
    writer_.SetU32(node_, At(field), value);
    return *this;
  }
  MassParticleRecordWriter& F32(const char* field, float value) {
    writer_.SetF32(node_, At(field), value);
    return *this;
  }
  MassParticleRecordWriter& Flag(const char* field, bool value) {
    writer_.SetU8(node_, At(field), value ? 1 : 0);
    return *this;
  }
  MassParticleRecordWriter& Vec4(const char* field, float x, float y, float z, float w = 1.0f) {
    writer_.SetVec4(node_, At(field), x, y, z, w);
    return *this;
  }
  MassParticleRecordWriter& String(const char* field, const std::u16string& text) {
    writer_.SetString(node_, At(field), text);
    return *this;
  }
  MassParticleRecordWriter& FloatCurve(const char* field,
                                       const std::vector<tools::FloatKeyData>& keys) {
    writer_.SetFloatCurve(node_, At(field), keys);
    return *this;
  }
  MassParticleRecordWriter& Pattern(bool loop, const std::vector<tools::PatternFrameData>& frames) {
    writer_.SetPatternTable(node_, At("PatternTable"), loop, frames);
    return *this;
  }

  // The record as the runtime reads it; it lives as long as the writer.
  const res::MassParticle* Build() {
    file_ = std::make_unique<LoadedFile>(writer_);
    return file_->RecordOf<res::MassParticle>(node_);
  }

 private:
  std::uint32_t At(const char* field) const { return writer_.FieldAt(node_, field); }

  Writer writer_;
  Writer::NodeId node_;
  std::unique_ptr<LoadedFile> file_;
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_MASS_PARTICLE_RECORD_WRITER_H
