/*
 * Answers where a field lies in a record, by node type and field name. The tables are built once,
 * on the first lookup, and stay unchanged until the program ends, so callers may keep the
 * references they get.
 */
#include "tools/effect_record_fields.h"

#include <map>
#include <stdexcept>

#include "tools/record_field_tables.h"

namespace lm3::tools {
namespace {

std::map<std::uint32_t, RecordFields> MakeTables() {
  using namespace internal;
  // Types left out here, such as 1, 8 and 16, have no layout and get the empty table.
  return {
      {0, ControlNullFields()},
      {2, QuadFields()},
      {3, ParticleFields()},
      {4, SimpleParticleFields()},
      {5, MassParticleFields()},
      {6, ModelFields()},
      {7, StripeFields()},
      {9, FieldGravityFields()},
      {10, FieldWindFields()},
      {11, FieldVortexFields()},
      {12, FieldRadialpowerFields()},
      {13, FieldDecelerationFields()},
      {14, FieldCollisionFields()},
      {15, FieldGoalFields()},
      {17, ObjectReferenceFields()},
  };
}

}  // namespace

const RecordFields& RecordFieldsOf(std::uint32_t nodeType) {
  static const std::map<std::uint32_t, RecordFields> tables = MakeTables();
  // Gives unknown types something to return a reference to.
  static const RecordFields none;
  const auto found = tables.find(nodeType);
  return found == tables.end() ? none : found->second;
}

const RecordField& FindRecordField(std::uint32_t nodeType, std::string_view name) {
  // A node type without a layout has nothing to search, so it throws as well.
  for (const RecordField& field : RecordFieldsOf(nodeType)) {
    if (field.name == name) return field;
  }
  throw std::invalid_argument("node type " + std::to_string(nodeType) + " has no field " +
                              std::string(name));
}

// Counts only what lies in the record itself: a curve takes 8 bytes, count and offset, however
// many keys it has.
std::uint32_t EncodedSizeOf(FieldEncoding encoding) {
  switch (encoding) {
    case FieldEncoding::Flag: return 1;
    case FieldEncoding::U32:
    case FieldEncoding::F32:
    case FieldEncoding::String: return 4;
    case FieldEncoding::FloatCurve:
    case FieldEncoding::VectorCurve:
    case FieldEncoding::UserData: return 8;
    case FieldEncoding::PatternTable: return 12;
    case FieldEncoding::Vec4: return 16;
  }
  return 0;
}

}  // namespace lm3::tools
