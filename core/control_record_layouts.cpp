// Pointer words and read lengths of the ControlNull and ObjectReference
// records, and their relocation routines.

#include <iterator>

#include "core/control_null_record.h"
#include "core/node_relocation.h"
#include "core/object_reference_record.h"
#include "core/record_encodings.h"

namespace lm3::res {
namespace {

constexpr std::uint16_t kControlNullStrings[] = {0x9c, 0xa0};
constexpr DataPointerWord kControlNullData[] = {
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

constexpr std::uint16_t kObjectReferenceStrings[] = {0x3c, 0x40};

}  // namespace

// Nothing after AlphaCurve (0x284) is read.
extern const RecordLayout kControlNullLayout{kControlNullRecordLength, kControlNullStrings,
                                             std::size(kControlNullStrings), kControlNullData,
                                             std::size(kControlNullData), 0};
// Ends with ReferenceName (0x40).
extern const RecordLayout kObjectReferenceLayout{kObjectReferenceRecordLength, kObjectReferenceStrings,
                                                 std::size(kObjectReferenceStrings), nullptr, 0, 0};

std::uint32_t RelocateControlNullRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecord(record, kControlNullLayout, stringBase, dataBase);
}

std::uint32_t RelocateObjectReferenceRecord(NodeHeader* record, std::uint32_t stringBase, std::uint32_t dataBase) {
  return RelocateRecord(record, kObjectReferenceLayout, stringBase, dataBase);
}

}  // namespace lm3::res
