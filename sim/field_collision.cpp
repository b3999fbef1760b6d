#include "sim/field_collision.h"

#include "core/scalar_math.h"
#include "sim/collision_geometry.h"
#include "sim/field_values.h"

namespace lm3 {

namespace {

void TakeShapePosition(CollisionFieldState& state, const res::FieldCollision* record) {
  TakeFieldValue(state.ShapePosition, SourceOf(res::GetPositionType(record)),
                 res::GetPosition(record), res::GetPositionCurve(record), 0.0f);
}

void TakeShapeSize(CollisionFieldState& state, const res::FieldCollision* record) {
  TakeFieldValue(state.ShapeSize, SourceOf(res::GetSizeType(record)), res::GetSize(record),
                 res::GetSizeCurve(record), 0.0f);
}

Vector3 PlaneNormalOf(FieldPlaneTypeConst type) {
  switch (type) {
    case FieldPlaneTypeConst_PlaneYZ: return Vector3(1.0f, 0.0f, 0.0f);
    case FieldPlaneTypeConst_PlaneZX: return Vector3(0.0f, 1.0f, 0.0f);
    default: return Vector3(0.0f, 0.0f, 1.0f);
  }
}

// The plane's rotation in radians, from the record or its curve at 0; a
// rotation type outside Constant and Curve keeps the one the state holds.
void TakePlaneRotation(CollisionFieldState& state, const res::FieldCollision* record) {
  const FieldSource source = SourceOf(res::GetRotationType(record));
  if (source == FieldSource::None) {
    return;
  }
  Vector3 degrees;
  TakeFieldValue(degrees, source, res::GetRotation(record), res::GetRotationCurve(record), 0.0f);
  Vector3DegreesToRadians(degrees, state.ShapeRotation);
}

void InitPlane(CollisionFieldState& state, const res::FieldCollision* record) {
  state.PlaneNormal = PlaneNormalOf(res::GetPlaneType(record));
  TakeShapePosition(state, record);
  TakePlaneRotation(state, record);
  if (res::GetPlaneShapeType(record) != FieldPlaneShapeTypeConst_Infinit) {
    TakeShapeSize(state, record);
  }
  Matrix44 rotation;
  SetIdentityMatrix44(rotation);
  RotateMatrixXYZByVector(rotation, state.ShapeRotation);
  TransformDirection(state.PlaneNormal, rotation);
}

float LargestAbsComponent(const Vector3& v) {
  return MaxFloat(MaxFloat(AbsFloat(v.x), AbsFloat(v.y)), AbsFloat(v.z));
}

// S += (e + 1) x N x -(S . N), axis by axis: with e = 1 a mirror, with
// e = 0 the speed along an axis-aligned normal is taken away.
void ReflectSpeed(Vector3& speed, const Vector3& normal, const Vector3& restitution) {
  const float k = -DotVector3(speed, normal);
  speed.x += (restitution.x + 1.0f) * normal.x * k;
  speed.y += (restitution.y + 1.0f) * normal.y * k;
  speed.z += (restitution.z + 1.0f) * normal.z * k;
}

// What every response works with.
struct CollisionStep {
  // The point as this field last left it: T x Mp + offset + correction.
  Vector3 Point;
  // The shape's centre, placed by the owner's own point matrix.
  Vector3 Centre;
  const Vector3& Last;
  Vector3& Speed;
  const Vector3& Restitution;
};

// A plane or sphere hit with the response normal: the correction takes the
// push back along the normal twice, the speed is reflected.
void RespondAlongNormal(CollisionFieldState& state, CollisionStep& step, const Vector3& contactPush,
                        const Vector3& normal) {
  AddScaledVector3(state.Correction, normal, -2.0f * DotVector3(contactPush, normal));
  ReflectSpeed(step.Speed, normal, step.Restitution);
}

// Returns whether the correction goes into the offset this frame.
bool CollideWithPlane(CollisionFieldState& state, CollisionStep& step, float radius) {
  const Vector3& n = state.PlaneNormal;
  if (state.StartSide == 0.0f) {
    state.StartSide = DotVector3(n, step.Point);
  }
  if (IsIdentityVector(step.Last)) {
    return false;
  }
  CollisionContact hit;
  if (!CollidePlane(step.Centre, n, step.Point, step.Last, radius, hit) &&
      !CollidePlane(step.Centre, n, step.Last, step.Point, hit)) {
    return true;
  }
  Vector3 normal = n;
  if (state.StartSide < 0.0f) {
    ScaleVector3(normal, -1.0f);
  }
  RespondAlongNormal(state, step, hit.Push, normal);
  return true;
}

bool CollideWithSphere(CollisionFieldState& state, CollisionStep& step, float radius) {
  const float sphereRadius = state.ShapeSize.x;
  if (state.StartSide == 0.0f) {
    Vector3 toCentre;
    SubtractToVector3(step.Centre, toCentre, step.Point);
    state.StartSide = LengthSquaredVector3(toCentre) - sphereRadius * sphereRadius;
  }
  if (IsIdentityVector(step.Last)) {
    return false;
  }
  CollisionContact hit;
  if (!CollideSphere(step.Point, radius, step.Centre, sphereRadius, hit) &&
      !CollideSphere(step.Last, step.Point, step.Centre, sphereRadius, hit)) {
    return true;
  }
  Vector3 normal;
  SubtractToVector3(hit.Contact, normal, step.Centre);
  NormalizeVector3(normal);
  if (state.StartSide < 0.0f) {
    ScaleVector3(normal, -1.0f);
  }
  RespondAlongNormal(state, step, hit.Push, normal);
  return true;
}

// The face the contact lies on, by exact equality with a face coordinate;
// zero when rounding put the contact off every face.
Vector3 CubeFaceNormal(const Vector3& contact, const Vector3& lo, const Vector3& hi) {
  if (contact.x == lo.x) return Vector3(-1.0f, 0.0f, 0.0f);
  if (contact.y == lo.y) return Vector3(0.0f, -1.0f, 0.0f);
  if (contact.z == lo.z) return Vector3(0.0f, 0.0f, -1.0f);
  if (contact.x == hi.x) return Vector3(1.0f, 0.0f, 0.0f);
  if (contact.y == hi.y) return Vector3(0.0f, 1.0f, 0.0f);
  if (contact.z == hi.z) return Vector3(0.0f, 0.0f, 1.0f);
  return Vector3(0.0f, 0.0f, 0.0f);
}

bool CollideWithCube(CollisionFieldState& state, CollisionStep& step, float radius) {
  Vector3 lo;
  Vector3 hi;
  SubtractToVector3(step.Centre, lo, state.ShapeSize);
  hi = step.Centre;
  AddVector3(hi, state.ShapeSize);
  if (state.StartSide == 0.0f) {
    state.StartSide = PointInBox(step.Point, lo, hi) ? 1.0f : -1.0f;
  }
  Vector3 contact;
  if (!CollideCube(contact, step.Last, step.Point, lo, hi, radius)) {
    return true;
  }
  const Vector3 normal = CubeFaceNormal(contact, lo, hi);
  // The correction is replaced: the way back to the contact, along the face
  // normal.
  SubtractToVector3(step.Point, state.Correction, contact);
  Vector3 direction = state.Correction;
  NormalizeVector3(direction);
  ScaleVector3(state.Correction, DotVector3(direction, normal));
  ReflectSpeed(step.Speed, normal, step.Restitution);
  return true;
}

}  // namespace

void InitCollisionFieldState(CollisionFieldState& state, const res::FieldCollision* record,
                             XorShiftRandom& /*random*/) {
  switch (res::GetShapeType(record)) {
    case FieldCollisionShapeTypeConst_Plane:
      InitPlane(state, record);
      break;
    case FieldCollisionShapeTypeConst_Sphere:
    case FieldCollisionShapeTypeConst_Cube:
      // The plane shape type is the plane's alone: a sphere or box always
      // takes its size.
      TakeShapePosition(state, record);
      TakeShapeSize(state, record);
      break;
  }
  state.StartSide = 0.0f;
  state.Correction = Vector3();
}

void InitCollisionPrimitivePart(CollisionFieldState& state, const Vector3& translate,
                                const Vector3& scale) {
  state.PointPosition = translate;
  state.PointRadius = LargestAbsComponent(scale);
}

void InitCollisionPrimitivePart(CollisionFieldState& state, const Vector3& translate,
                                float scale) {
  state.PointPosition = translate;
  state.PointRadius = scale;
}

void UpdateCollisionRadius(CollisionFieldState& state, const Vector3& scale,
                           const Vector3& parentScale) {
  Vector3 scaled;
  MultiplyVector3To(scaled, scale, parentScale);
  state.PointRadius = LargestAbsComponent(scaled);
}

void UpdateCollisionRadius(CollisionFieldState& state, float scale, const Vector3& parentScale) {
  Vector3 scaled;
  ScaleVector3To(scaled, parentScale, scale);
  state.PointRadius = LargestAbsComponent(scaled);
}

void ApplyCollisionField(Vector3& offset, CollisionFieldState& state,
                         const res::FieldCollision* record, const Matrix44& pointMatrix,
                         const UpdateInfo& /*update*/, const EffectState& /*tree*/,
                         const FieldOwner& owner) {
  state.PointPosition = GetOwnerPoint(owner, pointMatrix);
  AddVector3(state.PointPosition, offset);
  CollisionStep step{state.PointPosition, PlacePoint(state.ShapePosition, pointMatrix),
                     *owner.LastWorldPosition, *owner.TranslateSpeed,
                     *res::GetReflection(record)};
  AddVector3(step.Point, state.Correction);
  bool corrected;
  switch (res::GetShapeType(record)) {
    case FieldCollisionShapeTypeConst_Plane:
      corrected = CollideWithPlane(state, step, state.PointRadius);
      break;
    case FieldCollisionShapeTypeConst_Sphere:
      corrected = CollideWithSphere(state, step, state.PointRadius);
      break;
    case FieldCollisionShapeTypeConst_Cube:
      corrected = CollideWithCube(state, step, state.PointRadius);
      break;
    default:
      return;
  }
  if (corrected) {
    AddVector3(offset, state.Correction);
  }
}

}  // namespace lm3
