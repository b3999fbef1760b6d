// Pointer words and read lengths of the seven field records, and their
// relocation routines.

#include <iterator>

#include "core/field_collision_record.h"
#include "core/field_deceleration_record.h"
#include "core/field_goal_record.h"
#include "core/field_gravity_record.h"
#include "core/field_radialpower_record.h"
#include "core/field_vortex_record.h"
#include "core/field_wind_record.h"
#include "core/node_relocation.h"
#include "core/record_encodings.h"

namespace lm3::res {
namespace {

constexpr DataPointerWord kGravityData[] = {
    {0x48, kFloatKeySize},   // MagnitudeCurve
    {0x64, kVectorKeySize},  // DirectionCurve
};
constexpr DataPointerWord kWindData[] = {
    {0x58, kVectorKeySize},  // PositionCurve
    {0x6c, kFloatKeySize},   // MagnitudeCurve
    {0x88, kVectorKeySize},  // AreaSizeCurve
    {0xb4, kVectorKeySize},  // DirectionCurve
};
constexpr DataPointerWord kVortexData[] = {
    {0x58, kVectorKeySize},  // PositionCurve
    {0x74, kVectorKeySize},  // AxisCurve
    {0x88, kFloatKeySize},   // RotationSpeedCurve
    {0x9c, kFloatKeySize},   // AreaRadiusCurve
};
constexpr DataPointerWord kRadialpowerData[] = {
    {0x4c, kFloatKeySize},   // MagnitudeCurve
    {0x60, kFloatKeySize},   // AreaRadiusCurve
    {0x7c, kVectorKeySize},  // PositionCurve
};
constexpr DataPointerWord kDecelerationData[] = {
    {0x48, kFloatKeySize},  // DecelerationCurve
};
constexpr DataPointerWord kCollisionData[] = {
    {0x68, kVectorKeySize},  // SizeCurve
    {0x84, kVectorKeySize},  // PositionCurve
    {0xa0, kVectorKeySize},  // RotationCurve
};
constexpr std::uint16_t kGoalStrings[] = {0x44, 0x48};
constexpr DataPointerWord kGoalData[] = {
    {0xb0, kVectorKeySize},  // PositionCurve
};

}  // namespace

// Each length is the one its record's accessors give: it ends with the last
// field the runtime reads of the kind.
extern const RecordLayout kFieldGravityLayout{kFieldGravityRecordLength, nullptr, 0, kGravityData,
                                              std::size(kGravityData), 0};
extern const RecordLayout kFieldWindLayout{kFieldWindRecordLength, nullptr, 0, kWindData, std::size(kWindData),
                                           0};
extern const RecordLayout kFieldVortexLayout{kFieldVortexRecordLength, nullptr, 0, kVortexData,
                                             std::size(kVortexData), 0};
extern const RecordLayout kFieldRadialpowerLayout{kFieldRadialpowerRecordLength, nullptr, 0, kRadialpowerData,
                                                  std::size(kRadialpowerData), 0};
extern const RecordLayout kFieldDecelerationLayout{kFieldDecelerationRecordLength, nullptr, 0,
                                                   kDecelerationData, std::size(kDecelerationData), 0};
extern const RecordLayout kFieldCollisionLayout{kFieldCollisionRecordLength, nullptr, 0, kCollisionData,
                                                std::size(kCollisionData), 0};
extern const RecordLayout kFieldGoalLayout{kFieldGoalRecordLength, kGoalStrings, std::size(kGoalStrings),
                                           kGoalData, std::size(kGoalData), 0};

std::uint32_t RelocateFieldGravityRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecord(record, kFieldGravityLayout, stringBase, dataBase);
}

std::uint32_t RelocateFieldWindRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecord(record, kFieldWindLayout, stringBase, dataBase);
}

std::uint32_t RelocateFieldVortexRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecord(record, kFieldVortexLayout, stringBase, dataBase);
}

std::uint32_t RelocateFieldRadialpowerRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecord(record, kFieldRadialpowerLayout, stringBase, dataBase);
}

std::uint32_t RelocateFieldDecelerationRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecord(record, kFieldDecelerationLayout, stringBase, dataBase);
}

std::uint32_t RelocateFieldCollisionRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecord(record, kFieldCollisionLayout, stringBase, dataBase);
}

std::uint32_t RelocateFieldGoalRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecord(record, kFieldGoalLayout, stringBase, dataBase);
}

}  // namespace lm3::res
