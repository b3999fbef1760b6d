#ifndef LUMORA_SIM_FIELD_VALUES_H
#define LUMORA_SIM_FIELD_VALUES_H

// How the fields read their node records and place their points: a field's
// own places (an area's centre, a vortex axis point, a goal) are points of
// the field's space that a matrix puts into the owner's world, and its
// curves are read plainly, without key variation, at the owner's time.

#include <cstdint>

#include "core/curve.h"
#include "core/effect_state.h"
#include "core/enumerations.h"
#include "core/matrix.h"
#include "core/node_header.h"
#include "core/record_encodings.h"
#include "core/vector.h"

namespace lm3 {

// Every field record begins with the common node header.
template <typename FieldRecord>
inline const res::NodeHeader* AsFieldNode(const FieldRecord* record) {
  return reinterpret_cast<const res::NodeHeader*>(record);
}

// (x, y, z, 1) x m. The result is a position, so its w is 1 whatever the
// stored w of p or the last column of m: a w that drifted would scale
// every later translation of the point.
inline Vector3 PlacePoint(const Vector3& p, const Matrix44& m) {
  Vector3 placed(p.x, p.y, p.z, 1.0f);
  TransformVector4(placed, m);
  placed.w = 1.0f;
  return placed;
}

// A vector curve of a field record at t: x, y, z and w as the curve gives
// them ((0, 0, 0, 1) for an empty curve).
inline Vector3 FieldVectorCurveAt(const res::Curve* curve, float t) {
  Vector4 value;
  EvaluateVectorCurveAt(curve, value, t);
  return Vector3(value.x, value.y, value.z, value.w);
}

// Where a member of a field's state comes from. Most type words choose the
// record's constant (0) or its curve (1); the area types put Infinit first
// and choose the constant at 1 and the curve at 2. Any other value chooses
// nothing: the member keeps what it holds.
enum class FieldSource { None, Constant, Curve };

inline FieldSource SourceOf(std::uint32_t type) {
  return type == 0 ? FieldSource::Constant : type == 1 ? FieldSource::Curve : FieldSource::None;
}
inline FieldSource SourceOfArea(FieldAreaTypeConst type) {
  return type == FieldAreaTypeConst_Constant ? FieldSource::Constant
         : type == FieldAreaTypeConst_Curve  ? FieldSource::Curve
                                             : FieldSource::None;
}

// A member's starting value: the constant, or the curve at t.
inline void TakeFieldValue(Vector3& out, FieldSource source, const Vector3* constant,
                           const res::Curve* curve, float t) {
  if (source == FieldSource::Constant) {
    out = *constant;
  } else if (source == FieldSource::Curve) {
    out = FieldVectorCurveAt(curve, t);
  }
}
inline void TakeFieldValue(float& out, FieldSource source, float constant,
                           const res::Curve* curve, float t) {
  if (source == FieldSource::Constant) {
    out = constant;
  } else if (source == FieldSource::Curve) {
    out = EvaluateFloatCurveAt(curve, t);
  }
}

// A member's value in a later frame: only a curve member follows its curve.
inline void FollowFieldCurve(Vector3& out, FieldSource source, const res::Curve* curve, float t) {
  if (source == FieldSource::Curve) {
    out = FieldVectorCurveAt(curve, t);
  }
}
inline void FollowFieldCurve(float& out, FieldSource source, const res::Curve* curve, float t) {
  if (source == FieldSource::Curve) {
    out = EvaluateFloatCurveAt(curve, t);
  }
}

// A place of the field (an area's or a vortex's centre) in the owner's
// world: placed by the generation matrix of the tree the owner belongs to.
inline Vector3 PlaceFieldCentre(const Vector3& position, const EffectState& tree) {
  return PlacePoint(position, GetInstanceGenerateMatrix(tree.Instance));
}

// The x, y and z of v all exactly zero, whatever its w.
inline bool IsZeroVector3(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_VALUES_H
