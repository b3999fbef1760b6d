/*
 * Pairs a writer and a checker that both work out a field's value from its offset and encoding, so
 * no expected value has to be passed between them. WriteFieldValue fills the record before the
 * file is loaded; an accessor then hands its result over as a Reading, and ExpectReadsItsValue
 * compares that with the value worked out afresh. The two switches must stay in step: a changed
 * value or a new encoding needs the same change in both.
 */
#pragma once

// Round trips of record fields: the effect-file writer stores a value of its
// own at each field's offset (from the writer's field table), the file is
// loaded, and an accessor must read exactly that value back. Each value is
// derived from the field's offset, so a reader of a neighbouring field gets
// a different one.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/curve.h"
#include "core/record_encodings.h"
#include "core/texture_pattern_entry.h"
#include "core/user_data.h"
#include "core/vector.h"
#include "effect_file_test_util.h"
#include "tools/effect_file_writer.h"
#include "tools/effect_record_fields.h"

namespace lm3::testing {

// What an accessor returns: scalars by value (enumerations as their word),
// members by address.
using Reading =
    std::variant<std::uint32_t, float, bool, const float*, const char16_t*, const res::Curve*,
                 const res::PatternTable*, const res::UserDataArray*>;

// The enum branch has to be chosen at compile time, since a scoped enumeration does not convert to
// any alternative of the variant by itself. Other values pick the alternative of their own type.
template <typename T>
Reading Read(T value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<std::uint32_t>(value);
  } else {
    return value;
  }
}
// As non-templates these two win over the template for a const vector pointer. Only the address of
// x is kept, and a Vec4 field is checked over four floats from there, so the accessor must point
// into the record and not at a temporary.
inline Reading Read(const Vector3* v) { return &v->x; }
inline Reading Read(const Vector4* v) { return &v->x; }

// One accessor, named by the field it reads.
struct FieldReader {
  // Must match the name in the writer's field table exactly, as the tests look readers up by it.
  std::string field;
  // Takes an untyped pointer so that accessors of different record types fit in one list. A
  // pointer in the result is good only while the memory it leads into is alive.
  std::function<Reading(const void* record)> read;
};
using FieldReaders = std::vector<FieldReader>;

// At offset 0x8c this gives 0x1008c. The added 0x10000 keeps the value from being zero, even at
// offset 0.
inline std::uint32_t U32For(std::uint32_t at) { return 0x10000u + at; }
// Offset 0x8c gives 140.25. A quarter is exact in a float for offsets below 2^22, so the checks
// can compare with plain equality.
inline float F32For(std::uint32_t at) { return static_cast<float>(at) + 0.25f; }
inline std::u16string StringFor(std::uint32_t at) {
  const std::string digits = std::to_string(at);
  return u"field " + std::u16string(digits.begin(), digits.end());
}
// Any non-zero byte is on.
inline std::uint8_t FlagByteFor(std::uint32_t at) {
  // The top bit keeps the byte non-zero whatever the offset: 0x100 gives 0x80 and 0x105 gives
  // 0x85. Offsets 128 apart share a byte value, which does no harm as flags are read back only as
  // on or off.
  return static_cast<std::uint8_t>(0x80u | (at & 0x7fu));
}
// The one word that must hold a fixed value: the emitter kinds' EmitterType.
inline std::uint32_t U32For(std::uint32_t nodeType, const tools::RecordField& field) {
  // Chosen by field name, not by offset, and tied to the kind: node type 5 stores 3. The checker
  // calls this same overload, so the exception applies on both sides.
  return field.name == "EmitterType" ? nodeType - 2 : U32For(field.at);
}

// Stores the field's value; flags only when `flagsOn`.
inline void WriteFieldValue(tools::EffectFileWriter& writer, tools::EffectFileWriter::NodeId node,
                            std::uint32_t nodeType, const tools::RecordField& field, bool flagsOn) {
  const std::uint32_t at = field.at;
  switch (field.encoding) {
    case tools::FieldEncoding::U32: writer.SetU32(node, at, U32For(nodeType, field)); break;
    case tools::FieldEncoding::F32: writer.SetF32(node, at, F32For(at)); break;
    case tools::FieldEncoding::Flag:
      // With flagsOn false nothing is written, and the byte keeps whatever the writer gave the
      // record.
      if (flagsOn) writer.SetU8(node, at, FlagByteFor(at));
      break;
    case tools::FieldEncoding::Vec4:
      // Each component adds one more to the offset, so a Vec4 at 0x20 holds 32.25 to 35.25 and a
      // swapped component shows up.
      writer.SetVec4(node, at, F32For(at), F32For(at + 1), F32For(at + 2), F32For(at + 3));
      break;
    case tools::FieldEncoding::String: writer.SetString(node, at, StringFor(at)); break;
    case tools::FieldEncoding::FloatCurve:
      // Only the first value identifies the field; the second key is there so that the key count
      // and key spacing can be checked too.
      writer.SetFloatCurve(node, at,
                           {{1, 0.0f, 0.0f, F32For(at), 0.0f}, {1, 0.0f, 0.0f, 0.0f, 1.0f}});
      break;
    case tools::FieldEncoding::VectorCurve: {
      tools::VectorKeyData key;
      key.value = {F32For(at), 0.0f, 0.0f, 1.0f};
      writer.SetVectorCurve(node, at, {key});
      break;
    }
    case tools::FieldEncoding::PatternTable:
      writer.SetPatternTable(node, at, true,
                             {{static_cast<std::int32_t>(at), {0.0f, 0.0f, 0.5f, 0.5f}},
                              {1, {0.5f, 0.5f, 0.5f, 0.5f}},
                              {2, {0.0f, 0.5f, 0.5f, 0.5f}}});
      break;
    case tools::FieldEncoding::UserData:
      // The writer takes no offset for user data, so the offset goes in as the value of the single
      // item.
      writer.SetUserData(node, {tools::UserDataItem::Int(u"id", static_cast<std::int32_t>(at))});
      break;
  }
}

// The reading must be the value WriteFieldValue stored (for a flag: on).
inline void ExpectReadsItsValue(std::uint32_t nodeType, const tools::RecordField& field,
                                const Reading& reading) {
  // Adds the field and its hexadecimal offset to each failure below. The leading :: is needed
  // because plain testing means lm3::testing here.
  SCOPED_TRACE(::testing::Message() << field.name << " at 0x" << std::hex << field.at);
  const std::uint32_t at = field.at;
  switch (field.encoding) {
    case tools::FieldEncoding::U32:
      // Each case asserts the alternative first, since std::get throws on the wrong one. A failed
      // ASSERT leaves this function only; the caller goes on to its next field.
      ASSERT_TRUE(std::holds_alternative<std::uint32_t>(reading));
      EXPECT_EQ(std::get<std::uint32_t>(reading), U32For(nodeType, field));
      break;
    case tools::FieldEncoding::F32:
      ASSERT_TRUE(std::holds_alternative<float>(reading));
      EXPECT_EQ(std::get<float>(reading), F32For(at));
      break;
    case tools::FieldEncoding::Flag:
      ASSERT_TRUE(std::holds_alternative<bool>(reading));
      // Holds only for a field written with flagsOn true.
      EXPECT_TRUE(std::get<bool>(reading));
      break;
    case tools::FieldEncoding::Vec4: {
      ASSERT_TRUE(std::holds_alternative<const float*>(reading));
      const float* v = std::get<const float*>(reading);
      for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(v[i], F32For(at + i)) << i;
      break;
    }
    case tools::FieldEncoding::String:
      ASSERT_TRUE(std::holds_alternative<const char16_t*>(reading));
      EXPECT_EQ(Text(std::get<const char16_t*>(reading)), StringFor(at));
      break;
    case tools::FieldEncoding::FloatCurve: {
      ASSERT_TRUE(std::holds_alternative<const res::Curve*>(reading));
      const res::Curve* curve = std::get<const res::Curve*>(reading);
      // The count is asserted before the keys are indexed, so a wrong curve cannot lead to reads
      // past its keys.
      ASSERT_EQ(res::GetCurveKeyCount(curve), 2u);
      EXPECT_EQ(res::GetCurveKeys<FloatKey>(curve)[0].value, F32For(at));
      EXPECT_EQ(res::GetCurveKeys<FloatKey>(curve)[1].time, 1.0f);
      break;
    }
    case tools::FieldEncoding::VectorCurve: {
      ASSERT_TRUE(std::holds_alternative<const res::Curve*>(reading));
      const res::Curve* curve = std::get<const res::Curve*>(reading);
      ASSERT_EQ(res::GetCurveKeyCount(curve), 1u);
      EXPECT_EQ(res::GetCurveKeys<VectorKey>(curve)[0].value.x, F32For(at));
      break;
    }
    case tools::FieldEncoding::PatternTable: {
      ASSERT_TRUE(std::holds_alternative<const res::PatternTable*>(reading));
      const res::PatternTable* table = std::get<const res::PatternTable*>(reading);
      EXPECT_TRUE(res::IsPatternLooped(table));
      ASSERT_EQ(res::GetPatternFrameCount(table), 3u);
      EXPECT_EQ(GetTexturePatternEntry(table, 0).duration, static_cast<std::int32_t>(at));
      break;
    }
    case tools::FieldEncoding::UserData: {
      ASSERT_TRUE(std::holds_alternative<const res::UserDataArray*>(reading));
      const res::UserDataArray* array = std::get<const res::UserDataArray*>(reading);
      ASSERT_EQ(res::GetUserDataCount(array), 1u);
      EXPECT_EQ(res::GetUserDataInt(res::GetUserDataElement(array, 0)),
                static_cast<std::int32_t>(at));
      break;
    }
  }
}

}  // namespace lm3::testing
