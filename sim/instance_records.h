#ifndef LUMORA_SIM_INSTANCE_RECORDS_H
#define LUMORA_SIM_INSTANCE_RECORDS_H

// The per-instance records of the root object's and of ControlNull nodes'
// instance rings: the instance's transform channels, its birth point and
// direction on the node's generation shape, its colour and what the fields
// need.

#include <cstdint>

#include "core/vector.h"
#include "sim/life_policies.h"

namespace lm3 {

// The instance transform, colour and field state both records share after
// their leading life part.
struct InstanceChannels {
  Vector3 ScaleValue;
  Vector3 ScaleSpeed;
  Vector3 ScaleAcceleration;
  Vector3 RotateValue;
  Vector3 RotateSpeed;
  Vector3 RotateAcceleration;
  Vector3 TranslateValue;
  Vector3 TranslateSpeed;
  Vector3 TranslateAcceleration;
  Vector3 GeneratePosition;
  Vector3 GenerateDirection;
  // r, g, b, then the alpha: one RGBA quadruple.
  float Color[3];
  float Alpha;
  // World position after the last field step: where a collision's movement
  // segment starts.
  Vector3 LastWorldPosition;
  // This frame's field displacements together.
  Vector3 FieldDisplacement;
};

static_assert(sizeof(InstanceChannels) == 224, "instance channel layout");

struct RootInstanceRecord {
  // The root instance's life keeps no state: always running, never fresh.
  std::uint32_t LifeState;
  InstanceChannels Channels;
};

static_assert(sizeof(RootInstanceRecord) == 228, "root instance record layout");

struct ControlNullInstanceRecord {
  policy::Life_Normal Life;
  InstanceChannels Channels;
};

static_assert(sizeof(ControlNullInstanceRecord) == 244, "ControlNull instance record layout");

// The colour and alpha as one RGBA vector.
inline Vector4& GetInstanceRecordColor(InstanceChannels& c) {
  return *reinterpret_cast<Vector4*>(c.Color);
}
inline Vector4& GetRootInstanceColor(RootInstanceRecord& r) {
  return GetInstanceRecordColor(r.Channels);
}
inline Vector3& GetControlNullInstanceWorldPosition(ControlNullInstanceRecord& r) {
  return r.Channels.LastWorldPosition;
}
// A root instance has no life: its curves are read at time 0 every frame.
inline float GetRootInstanceCurveTime(const RootInstanceRecord& /*record*/) { return 0.0f; }

}  // namespace lm3

#endif  // LUMORA_SIM_INSTANCE_RECORDS_H
