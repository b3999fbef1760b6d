#ifndef LUMORA_SIM_INSTANCE_TRANSFORM_ANIMATION_H
#define LUMORA_SIM_INSTANCE_TRANSFORM_ANIMATION_H

// The per-frame animation of root and ControlNull instances, and the local
// matrix of a ControlNull instance. An instance's translate, rotate and
// scale channels step exactly as a primitive's do (the ControlNull record
// carries the same blocks); then its alpha and colour follow the record.
// A root instance reads every curve at time 0, a ControlNull instance at
// its elapsed life ratio; both vary the keys by the salt of their record,
// the one their initialisation used.

#include "core/control_null_record.h"
#include "core/matrix.h"
#include "core/update_info.h"
#include "sim/instance_records.h"

namespace lm3 {

void AnimateRootInstanceTransform(const UpdateInfo& update, const res::ControlNull* record,
                                  RootInstanceRecord& instance);
void AnimateControlNullInstanceTransform(const UpdateInfo& update, const res::ControlNull* record,
                                         ControlNullInstanceRecord& instance);

// m = m x scale x rotation x translation of the instance's values: a point
// is scaled, then rotated (about Z, X, then Y; or X, Y, then Z), then
// translated. A channel whose type lies outside its four values adds
// nothing.
void BuildControlNullInstanceMatrixZXY(const res::ControlNull* record,
                                       const InstanceChannels& instance, Matrix44& m);
void BuildControlNullInstanceMatrixXYZ(const res::ControlNull* record,
                                       const InstanceChannels& instance, Matrix44& m);

}  // namespace lm3

#endif  // LUMORA_SIM_INSTANCE_TRANSFORM_ANIMATION_H
