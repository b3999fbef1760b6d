#pragma once

// The writer's table of every field of every record kind: name, offset from
// the record's start and encoding, written down from the record layouts
// independently of the runtime's accessors, so that tests built on it check
// the accessors rather than restate them. The common node header is not in
// it (the writer lays that out itself).
//
// Names are the fields' own; where a kind has a block twice, the block's
// fields carry its number: "Layer1TextureName" (texture layers),
// "Corner2ColorCurve" (Quad corners), "Color1Range" (Stripe edges),
// "GoalShapeSize" (MassParticle's goal shape beside its generation shape).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lm3::tools {

enum class FieldEncoding {
  U32,  // also i32 and enumerations
  F32,
  Flag,          // one byte
  Vec4,          // four f32
  String,        // string reference
  FloatCurve,    // u32 count, offset of 20-byte float keys
  VectorCurve,   // u32 count, offset of 56-byte vector keys
  PatternTable,  // u32 loop flag, u32 count, offset of 20-byte frames
  UserData,      // u32 count, offset of 12-byte elements
};

struct RecordField {
  std::string name;
  std::uint32_t at;
  FieldEncoding encoding;
};

using RecordFields = std::vector<RecordField>;

// The kind's fields in record order; empty for kinds without a layout.
const RecordFields& RecordFieldsOf(std::uint32_t nodeType);
// Throws std::invalid_argument for a field the kind does not have.
const RecordField& FindRecordField(std::uint32_t nodeType, std::string_view name);
// Bytes the member takes in the record.
std::uint32_t EncodedSizeOf(FieldEncoding encoding);

}  // namespace lm3::tools
