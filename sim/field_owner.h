#ifndef LUMORA_SIM_FIELD_OWNER_H
#define LUMORA_SIM_FIELD_OWNER_H

// What a field reads and writes of the primitive or instance it acts on,
// its owner. Every primitive kind and both instance records keep these
// under the same names; only the SimpleParticle's scale is a single float.
// The fields never move an owner's transform values: they sum their
// displacements into its field offset, and only a collision changes the
// translation speed.

#include "core/matrix.h"
#include "core/vector.h"
#include "sim/field_values.h"
#include "sim/primitive_records.h"

namespace lm3 {

struct FieldOwner {
  // T: the position in the owner's space, before its point matrix.
  const Vector3* TranslateValue;
  // S: reflected by collisions, read by deceleration.
  Vector3* TranslateSpeed;
  // sx: the x component of the scale value.
  float ScaleX;
  // t: the time the owner's curves are read at (a primitive's life
  // progress, a ControlNull instance's elapsed life ratio, 0 for root
  // instances).
  float Time;
  // L: where the owner was last seen in the world, (0, 0, 0, 1) while that
  // is not known; a collision's movement runs from here.
  const Vector3* LastWorldPosition;
};

template <typename Owner>
FieldOwner MakeFieldOwner(Owner& owner, float time) {
  return FieldOwner{&owner.TranslateValue, &owner.TranslateSpeed, owner.ScaleValue.x, time,
                    &owner.LastWorldPosition};
}

inline FieldOwner MakeFieldOwner(prim::simpleparticle::Primitive& owner, float time) {
  return FieldOwner{&owner.TranslateValue, &owner.TranslateSpeed, owner.ScaleValue, time,
                    &owner.LastWorldPosition};
}

// P = T x Mp, the owner's point before the field offset.
inline Vector3 GetOwnerPoint(const FieldOwner& owner, const Matrix44& pointMatrix) {
  return PlacePoint(*owner.TranslateValue, pointMatrix);
}

// P + first + second, added in that order: where a field sees the owner
// once its own displacement and this frame's offset so far are added.
inline Vector3 GetMovedOwnerPoint(const FieldOwner& owner, const Matrix44& pointMatrix,
                                  const Vector3& first, const Vector3& second) {
  Vector3 point = GetOwnerPoint(owner, pointMatrix);
  AddVector3(point, first);
  AddVector3(point, second);
  return point;
}

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_OWNER_H
