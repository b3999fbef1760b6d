#ifndef LUMORA_TOOLS_NODE_FIELDS_H
#define LUMORA_TOOLS_NODE_FIELDS_H

// Setting a written node's fields by their names in the writer's field
// table, and the node set-ups the bundled samples and the fuzz seeds share.

#include <cstdint>

#include "tools/effect_file_writer.h"

namespace lm3::tools {

// The header's Name, Enabled and (for fields) Active, which every kind
// keeps at the same place; the other fields are found by name.
inline constexpr std::uint32_t kNameAt = 0x18;
inline constexpr std::uint32_t kEnabledAt = 0x2c;
inline constexpr std::uint32_t kFieldActiveAt = 0x2d;

// Node types.
inline constexpr std::uint32_t kControlNull = 0;
inline constexpr std::uint32_t kQuad = 2;
inline constexpr std::uint32_t kParticle = 3;
inline constexpr std::uint32_t kSimpleParticle = 4;
inline constexpr std::uint32_t kMassParticle = 5;
inline constexpr std::uint32_t kModel = 6;
inline constexpr std::uint32_t kStripe = 7;
inline constexpr std::uint32_t kObjectReference = 17;

using NodeId = EffectFileWriter::NodeId;

// Sets a field of the node's kind by its name in the writer's field table.
class NodeFields {
 public:
  NodeFields(EffectFileWriter& writer, NodeId node) : writer_(writer), node_(node) {}
  NodeFields& U32(const char* field, std::uint32_t value) {
    writer_.SetU32(node_, writer_.FieldAt(node_, field), value);
    return *this;
  }
  NodeFields& U8(const char* field, std::uint8_t value) {
    writer_.SetU8(node_, writer_.FieldAt(node_, field), value);
    return *this;
  }
  NodeFields& F32(const char* field, float value) {
    writer_.SetF32(node_, writer_.FieldAt(node_, field), value);
    return *this;
  }
  NodeFields& Vec(const char* field, float x, float y, float z) {
    writer_.SetVec4(node_, writer_.FieldAt(node_, field), x, y, z, 1);
    return *this;
  }
  NodeFields& Vec4(const char* field, float x, float y, float z, float w) {
    writer_.SetVec4(node_, writer_.FieldAt(node_, field), x, y, z, w);
    return *this;
  }
  NodeFields& Text(const char* field, const std::u16string& text) {
    writer_.SetString(node_, writer_.FieldAt(node_, field), text);
    return *this;
  }
  // A float curve from a at time 0 to b at time 1.
  NodeFields& Ramp(const char* field, float a, float b) {
    writer_.SetFloatCurve(node_, writer_.FieldAt(node_, field), {{1, 0, 0, a, 0.0f}, {1, 0, 0, b, 1.0f}});
    return *this;
  }
  // A vector curve from (a, a, a) at time 0 to (b, c, b) at time 1.
  NodeFields& Path(const char* field, float a, float b, float c) {
    VectorKeyData from;
    from.value = {a, a, a, 1};
    VectorKeyData to;
    to.value = {b, c, b, 1};
    to.time = 1.0f;
    writer_.SetVectorCurve(node_, writer_.FieldAt(node_, field), {from, to});
    return *this;
  }

 private:
  EffectFileWriter& writer_;
  NodeId node_;
};

// The root named, enabled, unscaled, white and opaque.
void MakeRootVisible(EffectFileWriter& writer);

// A node that makes count children in every frame for ever, each living
// life frames, from a seed of its own.
NodeFields Generating(EffectFileWriter& writer, NodeId node, std::uint32_t count, std::uint32_t life);
// The same, with the node named.
NodeFields Generating(EffectFileWriter& writer, NodeId node, const char16_t* name, std::uint32_t count,
                      std::uint32_t life);

}  // namespace lm3::tools

#endif  // LUMORA_TOOLS_NODE_FIELDS_H
