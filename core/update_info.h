#ifndef LUMORA_CORE_UPDATE_INFO_H
#define LUMORA_CORE_UPDATE_INFO_H

#include <cstdint>

namespace lm3 {

// The parameters of one update step, built on the stack by the caller and
// handed by reference to every update of the node tree. The delta is kept
// both as a float (for animation) and in 16.16 (for the life clocks) so that
// no conversion happens per primitive.
class UpdateInfo {
 public:
  UpdateInfo();
  virtual ~UpdateInfo() = default;

  // Sets the float and the fixed-point delta together.
  void SetFrameDelta(float frames);
  // Negative rates (and NaN) store 0: generation stops, motion goes on.
  void SetGenerationRate(float rate);

  float GetFrameDelta() const { return FrameDelta; }
  std::int32_t GetFrameDeltaFixed() const { return FrameDeltaFixed; }
  float GetGenerationRate() const { return GenerationRate; }

 private:
  float FrameDelta;
  std::int32_t FrameDeltaFixed;
  float GenerationRate;
};

}  // namespace lm3

#endif  // LUMORA_CORE_UPDATE_INFO_H
