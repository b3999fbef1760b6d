#ifndef LUMORA_TESTS_SUPPORT_GENERATION_RECORD_WRITER_H
#define LUMORA_TESTS_SUPPORT_GENERATION_RECORD_WRITER_H

// Builds effect files whose records carry chosen life and generation fields,
// loads them in place and hands out the records, for the tests of sizing,
// generation timing and emitter objects. The offsets are literals of the
// record layouts, independent of the accessors under test.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/effect_file.h"
#include "core/enumerations.h"
#include "core/node_header.h"
#include "tools/effect_file_writer.h"

namespace lm3::test {

struct TimingKey {
  float time;
  float value;
};

struct GenerationFields {
  std::uint32_t generateType = 0;
  std::uint32_t generateCount = 0;
  std::uint32_t constantFrames = 0;
  std::uint8_t constantEndless = 0;
  std::uint32_t burstCount = 0;
  std::uint32_t interval = 0;
  std::uint32_t intervalRange = 0;
  std::uint8_t timingEndless = 0;
  std::uint32_t timingRepeatCount = 0;
  std::vector<TimingKey> timingTable;
  std::uint32_t startDelay = 0;
  std::uint32_t startDelayRange = 0;
  std::uint32_t life = 0;
  std::uint32_t lifeRange = 0;
  std::uint8_t nodeFlags = 0;
};

// Where a kind keeps its life fields and its generation block.
struct GenerationOffsets {
  std::uint32_t life;        // StartDelay; StartDelayRange, Life, LifeRange follow
  std::uint32_t generation;  // GenerateType
};

inline GenerationOffsets GenerationOffsetsOf(std::uint32_t nodeType) {
  switch (nodeType) {
    case NodeTypeConst_ControlNull: return {0x38, 0x60};
    case NodeTypeConst_EmitterStripe: return {0x3c, 0x70};
    default: return {0x3c, 0x74};
  }
}

// One generator of `count` children in one burst, each living `life` frames.
inline GenerationFields Burst(std::uint32_t count, std::uint32_t life = 10) {
  GenerationFields f;
  f.generateType = 0;
  f.generateCount = count;
  f.burstCount = 1;
  f.constantFrames = 1;
  f.life = life;
  return f;
}

inline void WriteGenerationFields(tools::EffectFileWriter& writer, tools::EffectFileWriter::NodeId node,
                                  std::uint32_t nodeType, const GenerationFields& f) {
  const GenerationOffsets at = GenerationOffsetsOf(nodeType);
  writer.SetU8(node, 0x0c, f.nodeFlags);
  writer.SetU32(node, at.life + 0x0, f.startDelay);
  writer.SetU32(node, at.life + 0x4, f.startDelayRange);
  writer.SetU32(node, at.life + 0x8, f.life);
  writer.SetU32(node, at.life + 0xc, f.lifeRange);
  const std::uint32_t g = at.generation;
  writer.SetU32(node, g + 0x00, f.generateType);
  writer.SetU32(node, g + 0x0c, f.generateCount);
  writer.SetU32(node, g + 0x10, f.constantFrames);
  writer.SetU8(node, g + 0x14, f.constantEndless);
  writer.SetU32(node, g + 0x18, f.burstCount);
  writer.SetU32(node, g + 0x1c, f.interval);
  writer.SetU32(node, g + 0x20, f.intervalRange);
  writer.SetU8(node, g + 0x24, f.timingEndless);
  writer.SetU32(node, g + 0x28, f.timingRepeatCount);
  std::vector<tools::FloatKeyData> keys;
  for (const TimingKey& key : f.timingTable) {
    tools::FloatKeyData data;
    data.value = key.value;
    data.time = key.time;
    keys.push_back(data);
  }
  writer.SetFloatCurve(node, g + 0x2c, keys);
}

// An enabled node, as effect files write the nodes they draw.
inline tools::EffectFileWriter::NodeId AddGenerating(tools::EffectFileWriter& writer,
                                                     tools::EffectFileWriter::NodeId parent,
                                                     std::uint32_t kind,
                                                     const GenerationFields& f = Burst(1)) {
  const tools::EffectFileWriter::NodeId node = writer.AddNode(parent, kind);
  writer.SetU8(node, res::kEnabledAt, 1);
  if (kind != NodeTypeConst_EmitterMassParticle) {
    WriteGenerationFields(writer, node, kind, f);
  }
  return node;
}

// A written file loaded in place; records are addressed by node id.
class LoadedFile {
 public:
  explicit LoadedFile(const tools::EffectFileWriter& writer) : LoadedFile(writer.Build()) {}
  explicit LoadedFile(tools::WrittenEffectFile written) : written_(std::move(written)) {
    const res::EffectFileFault fault = res::LoadEffectBinary(written_.bytes.data(), written_.bytes.size());
    EXPECT_EQ(fault, res::EffectFileFault::None);
  }
  LoadedFile(const LoadedFile&) = delete;
  LoadedFile& operator=(const LoadedFile&) = delete;

  const void* File() const { return written_.bytes.data(); }
  template <typename Record>
  const Record* RecordOf(tools::EffectFileWriter::NodeId node) const {
    return reinterpret_cast<const Record*>(written_.bytes.data() + written_.recordAt[node]);
  }

 private:
  tools::WrittenEffectFile written_;
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_GENERATION_RECORD_WRITER_H
