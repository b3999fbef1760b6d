/*
 * Describes, for each field kind, which words of its record hold pointers and how many bytes of
 * the record are read. A curve table pairs the offset of a curve's data pointer word with the size
 * of one key of that curve, and a RecordLayout joins the record length with the tables and their
 * std::size counts. The layouts refer to the tables instead of copying them in, so a table has to
 * stand before the layout that names it. An offset here must change together with the matching
 * accessor in the record's own header.
 */
#ifndef LUMORA_CORE_FIELD_RECORD_LAYOUTS_H
#define LUMORA_CORE_FIELD_RECORD_LAYOUTS_H

// Pointer words and read lengths of the seven field records.

#include <cstdint>
#include <iterator>

#include "core/field_collision_record.h"
#include "core/field_deceleration_record.h"
#include "core/field_goal_record.h"
#include "core/field_gravity_record.h"
#include "core/field_radialpower_record.h"
#include "core/field_vortex_record.h"
#include "core/field_wind_record.h"
#include "core/record_encodings.h"
#include "core/record_layout.h"

namespace lm3::res {

inline constexpr DataPointerWord kGravityData[] = {
    {0x48, kFloatKeySize},   // MagnitudeCurve
    {0x64, kVectorKeySize},  // DirectionCurve
};
inline constexpr DataPointerWord kWindData[] = {
    {0x58, kVectorKeySize},  // PositionCurve
    {0x6c, kFloatKeySize},   // MagnitudeCurve
    {0x88, kVectorKeySize},  // AreaSizeCurve
    {0xb4, kVectorKeySize},  // DirectionCurve
};
// Each offset lies four bytes past the Curve block that the record's accessor returns:
// GetPositionCurve gives 0x54, so its word is at 0x58, and GetRotationSpeedCurve gives 0x84, so
// its word is at 0x88. The key size follows the curve's value: vectors for position and axis,
// floats for speed and radius.
inline constexpr DataPointerWord kVortexData[] = {
    {0x58, kVectorKeySize},  // PositionCurve
    {0x74, kVectorKeySize},  // AxisCurve
    {0x88, kFloatKeySize},   // RotationSpeedCurve
    {0x9c, kFloatKeySize},   // AreaRadiusCurve
};
inline constexpr DataPointerWord kRadialpowerData[] = {
    {0x4c, kFloatKeySize},   // MagnitudeCurve
    {0x60, kFloatKeySize},   // AreaRadiusCurve
    {0x7c, kVectorKeySize},  // PositionCurve
};
inline constexpr DataPointerWord kDecelerationData[] = {
    {0x48, kFloatKeySize},  // DecelerationCurve
};
inline constexpr DataPointerWord kCollisionData[] = {
    {0x68, kVectorKeySize},  // SizeCurve
    {0x84, kVectorKeySize},  // PositionCurve
    {0xa0, kVectorKeySize},  // RotationCurve
};
// Offsets of the string reference words. Goal is the only one of the seven kinds with such a
// table; the other layouts pass nullptr and a count of 0.
inline constexpr std::uint16_t kGoalStrings[] = {0x44, 0x48};
inline constexpr DataPointerWord kGoalData[] = {
    {0xb0, kVectorKeySize},  // PositionCurve
};

// Each length is the one its record's accessors give: it ends with the last
// field the runtime reads of the kind.
inline constexpr RecordLayout kFieldGravityLayout{kFieldGravityRecordLength, nullptr, 0, kGravityData,
                                              std::size(kGravityData), 0};
inline constexpr RecordLayout kFieldWindLayout{kFieldWindRecordLength, nullptr, 0, kWindData, std::size(kWindData),
                                           0};
inline constexpr RecordLayout kFieldVortexLayout{kFieldVortexRecordLength, nullptr, 0, kVortexData,
                                             std::size(kVortexData), 0};
inline constexpr RecordLayout kFieldRadialpowerLayout{kFieldRadialpowerRecordLength, nullptr, 0, kRadialpowerData,
                                                  std::size(kRadialpowerData), 0};
inline constexpr RecordLayout kFieldDecelerationLayout{kFieldDecelerationRecordLength, nullptr, 0,
                                                   kDecelerationData, std::size(kDecelerationData), 0};
inline constexpr RecordLayout kFieldCollisionLayout{kFieldCollisionRecordLength, nullptr, 0, kCollisionData,
                                                std::size(kCollisionData), 0};
inline constexpr RecordLayout kFieldGoalLayout{kFieldGoalRecordLength, kGoalStrings, std::size(kGoalStrings),
                                           kGoalData, std::size(kGoalData), 0};

}  // namespace lm3::res

#endif  // LUMORA_CORE_FIELD_RECORD_LAYOUTS_H
