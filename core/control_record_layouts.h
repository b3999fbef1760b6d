#ifndef LUMORA_CORE_CONTROL_RECORD_LAYOUTS_H
#define LUMORA_CORE_CONTROL_RECORD_LAYOUTS_H

// Pointer words and read lengths of the ControlNull and ObjectReference records.

#include <cstdint>
#include <iterator>

#include "core/control_null_record.h"
#include "core/object_reference_record.h"
#include "core/record_encodings.h"
#include "core/record_layout.h"

namespace lm3::res {

inline constexpr std::uint16_t kControlNullStrings[] = {0x9c, 0xa0};
inline constexpr DataPointerWord kControlNullData[] = {
    {0x090, kFloatKeySize},   // TimingTable
    {0x110, kVectorKeySize},  // TranslateValueCurve
    {0x138, kVectorKeySize},  // TranslateSpeedCurve
    {0x184, kVectorKeySize},  // RotateValueCurve
    {0x1ac, kVectorKeySize},  // RotateSpeedCurve
    {0x1fc, kVectorKeySize},  // ScaleValueCurve
    {0x224, kVectorKeySize},  // ScaleSpeedCurve
    {0x274, kVectorKeySize},  // ColorCurve
    {0x288, kFloatKeySize},   // AlphaCurve
};

inline constexpr std::uint16_t kObjectReferenceStrings[] = {0x3c, 0x40};

// Nothing after AlphaCurve (0x284) is read.
inline constexpr RecordLayout kControlNullLayout{kControlNullRecordLength, kControlNullStrings,
                                             std::size(kControlNullStrings), kControlNullData,
                                             std::size(kControlNullData), 0};
// Ends with ReferenceName (0x40).
inline constexpr RecordLayout kObjectReferenceLayout{kObjectReferenceRecordLength, kObjectReferenceStrings,
                                                 std::size(kObjectReferenceStrings), nullptr, 0, 0};

}  // namespace lm3::res

#endif  // LUMORA_CORE_CONTROL_RECORD_LAYOUTS_H
