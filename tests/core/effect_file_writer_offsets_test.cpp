// The effect-file writer refuses offsets that reach past the record or the
// file, including those so large that offset + size wraps around 32 bits.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/enumerations.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

using tools::EffectFileWriter;

TEST(EffectFileWriterOffsetsTest, OffsetsPastTheEndAreRefusedEvenWhenTheSumWraps) {
  EffectFileWriter writer;
  const auto node = writer.AddNode(EffectFileWriter::kRoot, NodeTypeConst_EmitterQuad);
  for (const std::uint32_t at : {0xFFFFFFFEu, 0xFFFFFFFCu}) {
    SCOPED_TRACE(at);
    EXPECT_THROW(writer.SetU32(node, at, 1), std::out_of_range);
    EXPECT_THROW(writer.SetVec4(node, at, 1, 2, 3, 4), std::out_of_range);
    std::vector<std::uint8_t> bytes(8);
    EXPECT_THROW(tools::PokeU32(bytes, at, 1), std::out_of_range);
    EXPECT_THROW(tools::PeekU32(bytes, at), std::out_of_range);
  }
  EffectFileWriter overridden;
  overridden.OverrideRecordWord(EffectFileWriter::kRoot, 0xFFFFFFFEu, 1);
  EXPECT_THROW(overridden.Build(), std::out_of_range);

  // The last word of a buffer is still in reach.
  std::vector<std::uint8_t> bytes(8);
  tools::PokeU32(bytes, 4, 7);
  EXPECT_EQ(tools::PeekU32(bytes, 4), 7u);
  EXPECT_THROW(tools::PeekU32(bytes, 5), std::out_of_range);
}

}  // namespace
}  // namespace lm3
