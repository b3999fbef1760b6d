/*
 * Sets up nodes that the sample and seed builders then extend. MakeRootVisible writes to the fixed
 * root node, while Generating enables an emitter, fills its generation fields and returns the
 * NodeFields, so a caller can chain more fields onto the same node.
 */
#include "tools/node_fields.h"

namespace lm3::tools {

void MakeRootVisible(EffectFileWriter& writer) {
  const auto root = EffectFileWriter::kRoot;
  writer.SetString(root, kNameAt, u"root");
  writer.SetU8(root, kEnabledAt, 1);
  writer.SetU8(root, writer.FieldAt(root, "ScaleUniform"), 1);
  writer.SetVec4(root, writer.FieldAt(root, "ScaleValue"), 1, 1, 1, 1);
  writer.SetVec4(root, writer.FieldAt(root, "Color"), 1, 1, 1, 1);
  writer.SetF32(root, writer.FieldAt(root, "Alpha"), 1);
}

NodeFields Generating(EffectFileWriter& writer, NodeId node, std::uint32_t count, std::uint32_t life) {
  writer.SetU8(node, kEnabledAt, 1);
  NodeFields f(writer, node);
  // Integer division and a seed taken from life: life 40 gives LifeRange 20 and seed 47, and life
  // 3 gives LifeRange 1 and seed 10.
  f.U32("Life", life).U32("LifeRange", life / 2).U32("RandomSeedType", 1).U32("RandomSeed", 7 + life);
  f.U32("GenerateCount", count).U32("ConstantGenerationFrames", 1).U8("ConstantGenerationEndless", 1);
  f.U32("BurstCount", 1).U32("GenerationIntervalRange", 2);
  return f;
}

NodeFields Generating(EffectFileWriter& writer, NodeId node, const char16_t* name, std::uint32_t count,
                      std::uint32_t life) {
  writer.SetString(node, kNameAt, name);
  return Generating(writer, node, count, life);
}

}  // namespace lm3::tools
