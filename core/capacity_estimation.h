#ifndef LUMORA_CORE_CAPACITY_ESTIMATION_H
#define LUMORA_CORE_CAPACITY_ESTIMATION_H

// Sizing estimates made from a node's generation parameters alone, before
// anything runs: how many children one generator can have alive at once (a
// ControlNull node's instances per parent instance, an emitter's primitives
// per generator), and for how many frames a node generates plus how long its
// last child lives. They do not simulate generation; the rings reuse their
// oldest slots when generation outruns them.
//
// The record fields are read as signed 32-bit values and combined in 64
// bits with saturation, so no stored value can wrap an estimate into a small
// or negative capacity. A count is 0 whenever it has no finite positive
// 32-bit value (a zero period, an empty timing table, a count that does not
// fit), and a capacity of 0 makes the instance construction fail.

#include <cstdint>

#include "core/control_null_record.h"
#include "core/curve.h"
#include "core/emitter_common_record.h"
#include "core/enumerations.h"
#include "core/float_conversion.h"
#include "core/record_encodings.h"

namespace lm3 {

namespace internal {

constexpr std::int64_t kI32Max = INT32_MAX;
constexpr std::int64_t kI32Min = INT32_MIN;

inline std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum;
  if (__builtin_add_overflow(a, b, &sum)) {
    return a < 0 ? INT64_MIN : INT64_MAX;
  }
  return sum;
}

inline std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
  std::int64_t product;
  if (__builtin_mul_overflow(a, b, &product)) {
    return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
  }
  return product;
}

inline std::int32_t SaturateToI32(std::int64_t v) {
  return static_cast<std::int32_t>(v < kI32Min ? kI32Min : v > kI32Max ? kI32Max : v);
}

// Truncated toward zero and saturated; NaN gives 0.
inline std::int32_t TruncateToI32(double v) {
  if (!(v == v)) {
    return 0;
  }
  if (v >= 2147483648.0) {
    return INT32_MAX;
  }
  if (v <= -2147483649.0) {
    return INT32_MIN;
  }
  return static_cast<std::int32_t>(v);
}

// A count as a capacity: 0 unless it is a positive 32-bit value.
inline std::int32_t CountOrNone(std::int64_t count) {
  return count > 0 && count <= kI32Max ? static_cast<std::int32_t>(count) : 0;
}

inline std::int64_t Signed(std::uint32_t field) {
  return static_cast<std::int32_t>(field);
}

// L and B of a record: the longest life a child can get, and that plus the
// longest start delay.
template <typename Record>
std::int64_t LongestLife64(const Record* r) {
  return Signed(res::GetLife(r)) + Signed(res::GetLifeRange(r));
}
template <typename Record>
std::int64_t LongestLifeAndDelay64(const Record* r) {
  return LongestLife64(r) + Signed(res::GetStartDelay(r)) + Signed(res::GetStartDelayRange(r));
}

struct TimingTableSums {
  float passLength;    // X: float(Life) x the last key's value, as f32
  std::int64_t items;  // S: the keys' values truncated toward zero, summed
};

template <typename Record>
TimingTableSums SumTimingTable(const Record* r) {
  const res::Curve* table = res::GetTimingTable(r);
  const std::uint32_t count = res::GetCurveKeyCount(table);
  const FloatKey* keys = res::GetCurveKeys<FloatKey>(table);
  TimingTableSums sums{0.0f, 0};
  for (std::uint32_t i = 0; i < count; ++i) {
    sums.items += FloatToInt(keys[i].value);
  }
  const float life = static_cast<float>(static_cast<std::int32_t>(res::GetLife(r)));
  sums.passLength =
      static_cast<float>(static_cast<double>(life) * static_cast<double>(keys[count - 1].value));
  return sums;
}

}  // namespace internal

// L = Life + LifeRange, saturated: the life the count estimates are made for.
template <typename Record>
std::int32_t LongestLife(const Record* record) {
  return internal::SaturateToI32(internal::LongestLife64(record));
}

// For how many frames the node generates plus how long its last child
// lives; -1 for endless generation, 0 for an empty timing table or an
// unknown generation type. Saturated to the 32-bit range.
template <typename Record>
std::int32_t GenerationDuration(const Record* record) {
  using namespace internal;
  switch (res::GetGenerateType(record)) {
    case GenerateTypeConst_Constant: {
      if (res::IsConstantGenerationEndless(record)) {
        return -1;
      }
      const std::int64_t interval = Signed(res::GetGenerationInterval(record)) +
                                    Signed(res::GetGenerationIntervalRange(record));
      const std::int64_t burst = SaturatingAdd(
          SaturatingMultiply(interval, Signed(res::GetGenerateCount(record))),
          Signed(res::GetConstantGenerationFrames(record)));
      return SaturateToI32(SaturatingAdd(SaturatingMultiply(burst, Signed(res::GetBurstCount(record))),
                                         LongestLifeAndDelay64(record)));
    }
    case GenerateTypeConst_Timing: {
      if (res::GetCurveKeyCount(res::GetTimingTable(record)) == 0) {
        return 0;
      }
      if (res::IsTimingGenerationEndless(record)) {
        return -1;
      }
      const TimingTableSums sums = SumTimingTable(record);
      const float repeats =
          static_cast<float>(static_cast<std::int32_t>(res::GetTimingRepeatCount(record)));
      return TruncateToI32(static_cast<double>(repeats) * static_cast<double>(sums.passLength) +
                           static_cast<double>(LongestLifeAndDelay64(record)));
    }
    default:
      return 0;
  }
}

// How many children one generator of the record can have alive at once, for
// a child life of `life` frames. 0 when none, or when the estimate has no
// finite positive 32-bit value.
template <typename Record>
std::int32_t EstimateChildCount(const Record* record, std::int32_t life) {
  using namespace internal;
  switch (res::GetGenerateType(record)) {
    case GenerateTypeConst_Constant: {
      const std::int64_t count = Signed(res::GetGenerateCount(record));
      const std::int64_t bursts = Signed(res::GetBurstCount(record));
      const std::int64_t period = Signed(res::GetConstantGenerationFrames(record)) +
                                  Signed(res::GetGenerationInterval(record));
      if (!res::IsConstantGenerationEndless(record) && life >= SaturatingMultiply(bursts, period)) {
        // Every child of the node fits at once.
        return CountOrNone(SaturatingMultiply(count, bursts));
      }
      // Rounded up; a period of 0 has no finite quotient.
      const float q = static_cast<float>(static_cast<double>(count * life) /
                                         static_cast<double>(period));
      if (!(q > 0.0f && q < 2147483648.0f)) {
        return 0;
      }
      const std::int64_t whole = static_cast<std::int64_t>(q);
      return CountOrNone(whole + (static_cast<float>(whole) < q ? 1 : 0));
    }
    case GenerateTypeConst_Timing: {
      if (res::GetCurveKeyCount(res::GetTimingTable(record)) == 0) {
        return 0;
      }
      const TimingTableSums sums = SumTimingTable(record);
      const double lifeFrames = static_cast<double>(static_cast<float>(life));
      // The threshold takes the Constant generation's burst count.
      const double bursts =
          static_cast<double>(static_cast<float>(static_cast<std::int32_t>(res::GetBurstCount(record))));
      if (!res::IsTimingGenerationEndless(record) &&
          lifeFrames >= bursts * static_cast<double>(sums.passLength)) {
        return CountOrNone(
            SaturatingMultiply(Signed(res::GetTimingRepeatCount(record)), sums.items));
      }
      // A pass length of 0 has no finite quotient.
      const double passes = lifeFrames / static_cast<double>(sums.passLength) + 1.0;
      if (!(passes > -4.0e18 && passes < 4.0e18)) {
        return 0;
      }
      return CountOrNone(
          SaturatingAdd(SaturatingMultiply(static_cast<std::int64_t>(passes), sums.items), 1));
    }
    default:
      return 0;
  }
}

inline std::int32_t InstancesPerParent(const res::ControlNull* record, std::int32_t life) {
  return EstimateChildCount(record, life);
}
inline std::int32_t InstancesPerParent(const res::ControlNull* record) {
  return EstimateChildCount(record, LongestLife(record));
}

template <typename Record>
std::int32_t PrimitivesPerGenerator(const Record* record, std::int32_t life) {
  return EstimateChildCount(record, life);
}
template <typename Record>
std::int32_t PrimitivesPerGenerator(const Record* record) {
  return EstimateChildCount(record, LongestLife(record));
}

// The integer part of float(count) x scale, the way capacities take the
// capacity scale; 0 unless that is a positive 32-bit value (a NaN or
// negative scale included).
inline std::int32_t ScaleCapacity(std::int64_t count, float scale) {
  const float scaled = static_cast<float>(count) * scale;
  if (!(scaled >= 1.0f && scaled < 2147483648.0f)) {
    return 0;
  }
  return static_cast<std::int32_t>(scaled);
}

// a x b as a capacity: 0 unless it is a positive 32-bit value.
inline std::int32_t MultiplyCapacity(std::int64_t a, std::int64_t b) {
  return internal::CountOrNone(internal::SaturatingMultiply(a, b));
}

}  // namespace lm3

#endif  // LUMORA_CORE_CAPACITY_ESTIMATION_H
