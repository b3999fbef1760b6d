#ifndef LUMORA_CORE_EMITTER_RECORD_LAYOUTS_H
#define LUMORA_CORE_EMITTER_RECORD_LAYOUTS_H

// Pointer words and read lengths of the six emitter records. Every kind keeps
// its user-data array right after DrawOrder: at 0x54, or at 0x50 in the kinds
// without the DepthSorted flag.

#include <cstdint>
#include <iterator>

#include "core/mass_particle_record.h"
#include "core/model_record.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/record_encodings.h"
#include "core/record_layout.h"
#include "core/simple_particle_record.h"
#include "core/stripe_record.h"

namespace lm3::res {

inline constexpr std::uint16_t kQuadStrings[] = {0xb0, 0xb4, 0x35c, 0x360, 0x394, 0x398};
inline constexpr DataPointerWord kQuadData[] = {
    {0x0a4, kFloatKeySize},      // TimingTable
    {0x124, kVectorKeySize},     // TranslateValueCurve
    {0x14c, kVectorKeySize},     // TranslateSpeedCurve
    {0x198, kVectorKeySize},     // RotateValueCurve
    {0x1c0, kVectorKeySize},     // RotateSpeedCurve
    {0x210, kVectorKeySize},     // ScaleValueCurve
    {0x238, kVectorKeySize},     // ScaleSpeedCurve
    {0x28c, kVectorKeySize},     // Corner0ColorCurve
    {0x2b8, kVectorKeySize},     // Corner1ColorCurve
    {0x2e4, kVectorKeySize},     // Corner2ColorCurve
    {0x310, kVectorKeySize},     // Corner3ColorCurve
    {0x328, kFloatKeySize},      // AlphaCurve
    {0x390, kPatternFrameSize},  // layer 0 PatternTable
    {0x3c8, kPatternFrameSize},  // layer 1 PatternTable
    {0x3f4, kVectorKeySize},     // SizeCurve
};

inline constexpr std::uint16_t kParticleStrings[] = {0xb0, 0xb4, 0x2d4, 0x2d8, 0x30c, 0x310};
inline constexpr DataPointerWord kParticleData[] = {
    {0x0a4, kFloatKeySize},      // TimingTable
    {0x124, kVectorKeySize},     // TranslateValueCurve
    {0x14c, kVectorKeySize},     // TranslateSpeedCurve
    {0x198, kVectorKeySize},     // RotateValueCurve
    {0x1c0, kVectorKeySize},     // RotateSpeedCurve
    {0x210, kVectorKeySize},     // ScaleValueCurve
    {0x238, kVectorKeySize},     // ScaleSpeedCurve
    {0x288, kVectorKeySize},     // ColorCurve
    {0x2a0, kFloatKeySize},      // AlphaCurve
    {0x308, kPatternFrameSize},  // layer 0 PatternTable
    {0x340, kPatternFrameSize},  // layer 1 PatternTable
};

inline constexpr std::uint16_t kSimpleParticleStrings[] = {0xb0, 0xb4, 0x1fc, 0x200};
inline constexpr DataPointerWord kSimpleParticleData[] = {
    {0x0a4, kFloatKeySize},   // TimingTable
    {0x124, kVectorKeySize},  // TranslateValueCurve
    {0x14c, kVectorKeySize},  // TranslateSpeedCurve
    {0x180, kFloatKeySize},   // ScaleCurve
    {0x190, kFloatKeySize},   // ScaleSpeedCurve
    {0x1c8, kVectorKeySize},  // ColorCurve
    {0x1e0, kFloatKeySize},   // AlphaCurve
};

inline constexpr std::uint16_t kMassParticleStrings[] = {0x84, 0x88, 0x178, 0x17c, 0x1a4, 0x1a8};
inline constexpr DataPointerWord kMassParticleData[] = {
    {0x15c, kFloatKeySize},      // AlphaCurve
    {0x19c, kPatternFrameSize},  // PatternTable
};

inline constexpr std::uint16_t kModelStrings[] = {0xb0, 0xb4, 0x2d4, 0x2d8};
inline constexpr DataPointerWord kModelData[] = {
    {0x0a4, kFloatKeySize},   // TimingTable
    {0x124, kVectorKeySize},  // TranslateValueCurve
    {0x14c, kVectorKeySize},  // TranslateSpeedCurve
    {0x198, kVectorKeySize},  // RotateValueCurve
    {0x1c0, kVectorKeySize},  // RotateSpeedCurve
    {0x210, kVectorKeySize},  // ScaleValueCurve
    {0x238, kVectorKeySize},  // ScaleSpeedCurve
    {0x288, kVectorKeySize},  // ColorCurve
    {0x2a0, kFloatKeySize},   // AlphaCurve
};

inline constexpr std::uint16_t kStripeStrings[] = {0xac, 0xb0, 0x2fc, 0x300, 0x334, 0x338};
inline constexpr DataPointerWord kStripeData[] = {
    {0x0a0, kFloatKeySize},      // TimingTable
    {0x120, kVectorKeySize},     // TranslateValueCurve
    {0x148, kVectorKeySize},     // TranslateSpeedCurve
    {0x194, kVectorKeySize},     // RotateValueCurve
    {0x1bc, kVectorKeySize},     // RotateSpeedCurve
    {0x208, kVectorKeySize},     // ScaleValueCurve
    {0x230, kVectorKeySize},     // ScaleSpeedCurve
    {0x284, kVectorKeySize},     // Color0Curve
    {0x2b0, kVectorKeySize},     // Color1Curve
    {0x2c8, kFloatKeySize},      // AlphaCurve
    {0x330, kPatternFrameSize},  // layer 0 PatternTable
    {0x368, kPatternFrameSize},  // layer 1 PatternTable
};

// Each length is the one its record's accessors give: it ends with the last
// field the runtime reads of the kind.
inline constexpr RecordLayout kQuadLayout{kQuadRecordLength, kQuadStrings, std::size(kQuadStrings), kQuadData,
                                      std::size(kQuadData), 0x54};
inline constexpr RecordLayout kParticleLayout{kParticleRecordLength, kParticleStrings, std::size(kParticleStrings),
                                          kParticleData, std::size(kParticleData), 0x54};
inline constexpr RecordLayout kSimpleParticleLayout{kSimpleParticleRecordLength, kSimpleParticleStrings,
                                                std::size(kSimpleParticleStrings), kSimpleParticleData,
                                                std::size(kSimpleParticleData), 0x54};
inline constexpr RecordLayout kMassParticleLayout{kMassParticleRecordLength, kMassParticleStrings,
                                              std::size(kMassParticleStrings), kMassParticleData,
                                              std::size(kMassParticleData), 0x50};
inline constexpr RecordLayout kModelLayout{kModelRecordLength, kModelStrings, std::size(kModelStrings), kModelData,
                                       std::size(kModelData), 0x54};
inline constexpr RecordLayout kStripeLayout{kStripeRecordLength, kStripeStrings, std::size(kStripeStrings),
                                        kStripeData, std::size(kStripeData), 0x50};

}  // namespace lm3::res

#endif  // LUMORA_CORE_EMITTER_RECORD_LAYOUTS_H
