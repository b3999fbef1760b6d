#ifndef LUMORA_CORE_VECTOR_H
#define LUMORA_CORE_VECTOR_H

#include "core/elementary_functions.h"
#include "core/scalar_math.h"

namespace lm3 {

// A point or direction: x, y, z and a w that is 1 unless an operation says
// otherwise. Laid out as four floats, as the effect file stores vectors.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_, float w_ = 1.0f) : x(x_), y(y_), z(z_), w(w_) {}
};

// Four floats, also an RGBA colour (r, g, b, a in x, y, z, w). The default
// constructor leaves the components unset, for temporaries that are written
// before they are read; InitVector4Zero gives (0, 0, 0, 0).
struct Vector4 {
  float x;
  float y;
  float z;
  float w;

  Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

static_assert(sizeof(Vector3) == 16 && alignof(Vector3) == 4, "effect-file vector layout");
static_assert(sizeof(Vector4) == 16 && alignof(Vector4) == 4, "effect-file vector layout");

struct Matrix44;

// In the operations below, "x, y, z only" leaves the target's w as it was.

inline void InitVector3(Vector3& v) { v = Vector3(); }
inline void ResetVector3(Vector3& v) { v = Vector3(); }

inline Vector4 MakeVector4(float x, float y, float z, float w) { return Vector4(x, y, z, w); }
inline void SetVector4(Vector4& v, float x, float y, float z, float w) { v = Vector4(x, y, z, w); }
inline void InitVector4Zero(Vector4& v) { v = Vector4(0.0f, 0.0f, 0.0f, 0.0f); }

inline void CopyVector3(Vector3& out, const Vector3& v) { out = v; }
inline void CopyVector4(Vector4& out, const Vector4& v) { out = v; }

// v op= o, x, y, z only.
inline void AddVector3(Vector3& v, const Vector3& o) {
  v.x += o.x;
  v.y += o.y;
  v.z += o.z;
}
inline void SubtractVector3(Vector3& v, const Vector3& o) {
  v.x -= o.x;
  v.y -= o.y;
  v.z -= o.z;
}
inline void MultiplyVector3(Vector3& v, const Vector3& o) {
  v.x *= o.x;
  v.y *= o.y;
  v.z *= o.z;
}

// out = a op b, x, y, z only.
inline void AddVector3To(Vector3& out, const Vector3& a, const Vector3& b) {
  out.x = a.x + b.x;
  out.y = a.y + b.y;
  out.z = a.z + b.z;
}
inline void SubtractVector3To(Vector3& out, const Vector3& a, const Vector3& b) {
  out.x = a.x - b.x;
  out.y = a.y - b.y;
  out.z = a.z - b.z;
}
inline void MultiplyVector3To(Vector3& out, const Vector3& a, const Vector3& b) {
  out.x = a.x * b.x;
  out.y = a.y * b.y;
  out.z = a.z * b.z;
}

// out = a - b with w = 1.
inline void SubtractToVector3(const Vector3& a, Vector3& out, const Vector3& b) {
  out = Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

inline void AddScalarVector3(Vector3& v, float s) {
  v.x += s;
  v.y += s;
  v.z += s;
}
inline void ScaleVector3(Vector3& v, float s) {
  v.x *= s;
  v.y *= s;
  v.z *= s;
}
inline void ScaleVector3To(Vector3& out, const Vector3& v, float s) {
  out.x = v.x * s;
  out.y = v.y * s;
  out.z = v.z * s;
}

// v += o * s, x, y, z only: the integration step of every animated value.
inline void AddScaledVector3(Vector3& v, const Vector3& o, float s) {
  v.x += o.x * s;
  v.y += o.y * s;
  v.z += o.z * s;
}

inline float DotVector3(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float LengthSquaredVector3(const Vector3& v) { return DotVector3(v, v); }
inline float LengthVector3(const Vector3& v) { return Sqrt(LengthSquaredVector3(v)); }

// A zero or NaN length leaves v unchanged; w untouched.
inline void NormalizeVector3(Vector3& v) {
  const float lengthSquared = LengthSquaredVector3(v);
  if (lengthSquared > 0.0f) {
    ScaleVector3(v, RSqrt(lengthSquared));
  }
}

// Scales x, y, z to the given length; a zero or NaN length leaves v as it is.
inline void SetLengthVector3(Vector3& v, float length) {
  const float lengthSquared = LengthSquaredVector3(v);
  if (lengthSquared > 0.0f) {
    ScaleVector3(v, length * RSqrt(lengthSquared));
  }
}

// out = a x b, w = 1.
inline void CrossProduct(const Vector3& a, Vector3& out, const Vector3& b) {
  out = Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// NaN never compares equal.
inline bool EqualsVector4(const Vector4& a, const Vector4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Exactly (0, 0, 0, 1): a scale vector or position that was never set.
inline bool IsIdentityVector(const Vector3& v) {
  return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && v.w == 1.0f;
}

// Negative and NaN components become 0; w = 1.
inline void ClampVector3NonNegative(Vector3& v) {
  v = Vector3(MaxFloat(v.x, 0.0f), MaxFloat(v.y, 0.0f), MaxFloat(v.z, 0.0f));
}

inline void ClampVector4(Vector4& v, const Vector4& lo, const Vector4& hi) {
  v = Vector4(ClampFloat(v.x, lo.x, hi.x), ClampFloat(v.y, lo.y, hi.y), ClampFloat(v.z, lo.z, hi.z),
              ClampFloat(v.w, lo.w, hi.w));
}

// out = (rad x, rad y, rad z, v.w).
inline void Vector3DegreesToRadians(const Vector3& v, Vector3& out) {
  out = Vector3(DegreesToRadians(v.x), DegreesToRadians(v.y), DegreesToRadians(v.z), v.w);
}

// v = v times the 3x3 part of m (no translation), w = 1. The products of a
// vector and a matrix are defined in core/matrix.h.
void TransformDirection(Vector3& v, const Matrix44& m);
inline void TransformDirectionByMatrix(Vector3& out, const Vector3& v, const Matrix44& m);

// v = x * row 0 + y * row 1 over the first three columns, w = 1: a 2D corner
// offset laid into the plane of m.
void TransformXYByMatrix(Vector3& v, const Matrix44& m);

// v = v * m on all four components, so a point with w = 1 takes the
// translation.
inline void TransformVector4(Vector3& v, const Matrix44& m);
inline void MultiplyVector4Matrix44(Vector4& out, const Vector4& a, const Matrix44& m);

}  // namespace lm3

#endif  // LUMORA_CORE_VECTOR_H
