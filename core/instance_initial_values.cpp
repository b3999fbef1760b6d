/*
 * Fills the starting channels of root and ControlNull instances from the node's record. Both entry
 * points go through InitChannels, which runs one step per channel group; each step switches on the
 * record's type word and writes only the channels that type uses, so the others keep what the slot
 * held. Constant and Newton types draw from the node's generator, while the scale, rotate and
 * translate curves are evaluated at time 0 and varied by the salt. The steps share the
 * InstanceChannels, and later ones read what earlier ones wrote. The world position is computed
 * separately, once the translation is known.
 */
#include "core/instance_initial_values.h"

#include "core/curve.h"
#include "core/emitter_common_record.h"
#include "core/scalar_math.h"
#include "core/vector.h"

namespace lm3 {

namespace {

const Vector3 kOrigin{0.0f, 0.0f, 0.0f, 1.0f};

// Evaluates the curve at time 0. The generator is not passed in, so a curve channel takes no draw
// and leaves the node's random sequence where it was.
Vector3 CurveAtStart(const res::Curve* curve, const Vector3& range, std::uint32_t salt) {
  const Vector4 range4(range.x, range.y, range.z, range.w);
  Vector4 value;
  EvaluateValueWithCurve(curve, value, 0.0f, salt, range4);
  return Vector3(value.x, value.y, value.z, value.w);
}

Vector3 DegreesToRadians(const Vector3& degrees) {
  Vector3 radians;
  Vector3DegreesToRadians(degrees, radians);
  return radians;
}

// The draws run in the order value, speed, acceleration; swapping them would change the result for
// a fixed seed. Only ScaleValue is held at zero or above, since a negative speed or acceleration
// is a valid way to shrink.
void InitScale(const res::ControlNull* r, XorShiftRandom& random, InstanceChannels& c,
               std::uint32_t salt) {
  const std::uint8_t uniform = res::IsScaleUniform(r) ? 1 : 0;
  auto draw = [&](Vector3& out, const Vector3* centre, const Vector3* range) {
    RandomVector3AroundUniform(out, uniform, random, *centre, *range);
  };
  switch (res::GetScaleType(r)) {
    case ScaleTypeConst_Constant:
      draw(c.ScaleValue, res::GetScaleValue(r), res::GetScaleValueRange(r));
      ClampVector3NonNegative(c.ScaleValue);
      break;
    case ScaleTypeConst_NewtonDynamics:
      draw(c.ScaleValue, res::GetScaleValue(r), res::GetScaleValueRange(r));
      draw(c.ScaleSpeed, res::GetScaleSpeed(r), res::GetScaleSpeedRange(r));
      draw(c.ScaleAcceleration, res::GetScaleAcceleration(r), res::GetScaleAccelerationRange(r));
      ClampVector3NonNegative(c.ScaleValue);
      break;
    case ScaleTypeConst_CurveValue:
      c.ScaleValue = CurveAtStart(res::GetScaleValueCurve(r), *res::GetScaleValueRange(r), salt);
      // A uniform scale takes x for all three axes, after clamping: a curve value of (-0.2, 0.5,
      // 1) becomes (0, 0, 0), and (2, 0.5, 1) becomes (2, 2, 2).
      if (uniform != 0) {
        c.ScaleValue.x = MaxFloat(c.ScaleValue.x, 0.0f);
        c.ScaleValue.y = c.ScaleValue.x;
        c.ScaleValue.z = c.ScaleValue.x;
      } else {
        ClampVector3NonNegative(c.ScaleValue);
      }
      break;
    case ScaleTypeConst_CurveSpeed:
      c.ScaleSpeed = CurveAtStart(res::GetScaleSpeedCurve(r), *res::GetScaleSpeedRange(r), salt);
      draw(c.ScaleValue, res::GetScaleValue(r), res::GetScaleValueRange(r));
      ClampVector3NonNegative(c.ScaleValue);
      break;
    default:
      break;
  }
}

// The record's angles are in degrees and are drawn in degrees, so the range is applied before the
// conversion to radians. RotateSpeed under CurveSpeed is the one channel stored unconverted.
void InitRotate(const res::ControlNull* r, XorShiftRandom& random, InstanceChannels& c,
                std::uint32_t salt) {
  auto draw = [&](const Vector3* centre, const Vector3* range) {
    Vector3 out;
    RandomVector3Around(out, random, *centre, *range);
    return out;
  };
  switch (res::GetRotateType(r)) {
    case RotateTypeConst_Constant:
      c.RotateValue = DegreesToRadians(draw(res::GetRotateValue(r), res::GetRotateValueRange(r)));
      break;
    case RotateTypeConst_NewtonDynamics: {
      // Separate statements fix the order of the three draws; nested in one call's arguments,
      // their order would be left to the compiler.
      const Vector3 value = draw(res::GetRotateValue(r), res::GetRotateValueRange(r));
      const Vector3 speed = draw(res::GetRotateSpeed(r), res::GetRotateSpeedRange(r));
      const Vector3 acceleration =
          draw(res::GetRotateAcceleration(r), res::GetRotateAccelerationRange(r));
      c.RotateValue = DegreesToRadians(value);
      c.RotateSpeed = DegreesToRadians(speed);
      c.RotateAcceleration = DegreesToRadians(acceleration);
      break;
    }
    case RotateTypeConst_CurveValue:
      c.RotateValue = DegreesToRadians(
          CurveAtStart(res::GetRotateValueCurve(r), *res::GetRotateValueRange(r), salt));
      break;
    case RotateTypeConst_CurveSpeed:
      // Kept in degrees: the per-frame step evaluates the curve again and
      // converts it.
      c.RotateSpeed = CurveAtStart(res::GetRotateSpeedCurve(r), *res::GetRotateSpeedRange(r), salt);
      c.RotateValue = DegreesToRadians(draw(res::GetRotateValue(r), res::GetRotateValueRange(r)));
      break;
    default:
      break;
  }
}

// The birth point and direction on the node's generation shape. Only the
// Point shape is placed here; the other shapes leave both as the slot held
// them.
void InitShape(const res::ControlNull* r, InstanceChannels& c) {
  // The direction (1, 1, 1) is not of unit length; InitTranslate uses it as a multiplier on speed
  // and acceleration.
  if (res::GetGenerateShapeType(r) == GenerateShapeTypeConst_Point) {
    c.GeneratePosition = kOrigin;
    c.GenerateDirection = Vector3(1.0f, 1.0f, 1.0f, 1.0f);
  }
}

// w is left alone: positions carry w 1, and adding it as well would raise the sum's w.
void AddPosition(Vector3& v, const Vector3& position) {
  v.x += position.x;
  v.y += position.y;
  v.z += position.z;
}

// Must run after InitShape, because each case adds GeneratePosition to the translation and the
// Newton case may also read GenerateDirection.
void InitTranslate(const res::ControlNull* r, XorShiftRandom& random, InstanceChannels& c,
                   std::uint32_t salt) {
  auto draw = [&](Vector3& out, const Vector3& centre, const Vector3* range) {
    RandomVector3Around(out, random, centre, *range);
  };
  switch (res::GetTranslateType(r)) {
    case TranslateTypeConst_Constant:
      draw(c.TranslateValue, *res::GetTranslateValue(r), res::GetTranslateValueRange(r));
      AddPosition(c.TranslateValue, c.GeneratePosition);
      break;
    case TranslateTypeConst_NewtonDynamics: {
      draw(c.TranslateValue, *res::GetTranslateValue(r), res::GetTranslateValueRange(r));
      AddPosition(c.TranslateValue, c.GeneratePosition);
      // Copies, because the multiplication below works in place and the record is const. Only the
      // centres are multiplied by the direction; the ranges go into the draws as stored.
      Vector3 speed = *res::GetTranslateSpeed(r);
      Vector3 acceleration = *res::GetTranslateAcceleration(r);
      if (res::IsTranslateSpeedAlongGenerateDirection(r)) {
        MultiplyVector3(speed, c.GenerateDirection);
        MultiplyVector3(acceleration, c.GenerateDirection);
      }
      draw(c.TranslateSpeed, speed, res::GetTranslateSpeedRange(r));
      draw(c.TranslateAcceleration, acceleration, res::GetTranslateAccelerationRange(r));
      break;
    }
    case TranslateTypeConst_CurveValue:
      c.TranslateValue =
          CurveAtStart(res::GetTranslateValueCurve(r), *res::GetTranslateValueRange(r), salt);
      AddPosition(c.TranslateValue, c.GeneratePosition);
      break;
    case TranslateTypeConst_CurveSpeed:
      c.TranslateSpeed =
          CurveAtStart(res::GetTranslateSpeedCurve(r), *res::GetTranslateSpeedRange(r), salt);
      draw(c.TranslateValue, *res::GetTranslateValue(r), res::GetTranslateValueRange(r));
      AddPosition(c.TranslateValue, c.GeneratePosition);
      break;
    default:
      break;
  }
}

// Type 0 stores the draw unclamped. Type 1 takes its centre from the curve at time 0 but, unlike
// the other curve channels, still draws its variation from the generator, and clamps after the
// variation is added.
void InitAlpha(const res::ControlNull* r, XorShiftRandom& random, InstanceChannels& c) {
  switch (res::GetAlphaType(r)) {
    case 0:
      c.Alpha = RandomFloatAround(random, res::GetAlpha(r), res::GetAlphaRange(r));
      break;
    case 1:
      c.Alpha = ClampFloat(
          RandomFloatAround(random, EvaluateFloatCurveAt(res::GetAlphaCurve(r), 0.0f),
                            res::GetAlphaRange(r)),
          0.0f, 1.0f);
      break;
    default:
      break;
  }
}

void InitColor(const res::ControlNull* r, XorShiftRandom& random, InstanceChannels& c) {
  switch (res::GetColorType(r)) {
    case ColorTypeConst_Constant: {
      const Vector4& centre = *res::GetColor(r);
      const Vector4& range = *res::GetColorRange(r);
      const float centres[3] = {centre.x, centre.y, centre.z};
      const float ranges[3] = {range.x, range.y, range.z};
      // With a shared factor the three channels vary together, each by its own range; otherwise
      // each has a draw of its own. The flag therefore also changes how far the generator advances
      // for later instances.
      if (res::IsColorRandomShared(r)) {
        const float factor = RandomSharedFactor(random);
        for (int i = 0; i < 3; ++i) {
          c.Color[i] = ApplySharedFactor(centres[i], ranges[i], factor);
        }
      } else {
        for (int i = 0; i < 3; ++i) {
          c.Color[i] = RandomFloatAround(random, centres[i], ranges[i]);
        }
      }
      // Clamped after the variation, so a centre of 0.9 that is drawn as 1.1 is stored as 1.
      for (float& channel : c.Color) {
        channel = ClampFloat(channel, 0.0f, 1.0f);
      }
      // Relies on InitAlpha having run already, whose type 0 leaves the value unclamped.
      c.Alpha = ClampFloat(c.Alpha, 0.0f, 1.0f);
      break;
    }
    case ColorTypeConst_Curve:
      // r, g, b come from the colour curve at the first update.
      break;
    default:
      break;
  }
}

void InitChannels(const res::ControlNull* record, XorShiftRandom& random, InstanceChannels& c,
                  std::uint32_t salt) {
  // Reset for every record type, so that no position or field displacement of an instance that
  // used the slot before is carried over.
  c.LastWorldPosition = kOrigin;
  c.FieldDisplacement = kOrigin;
  InitScale(record, random, c, salt);
  InitRotate(record, random, c, salt);
  InitShape(record, c);
  InitTranslate(record, random, c, salt);
  InitAlpha(record, random, c);
  InitColor(record, random, c);
}

}  // namespace

void InitializeRootInstance(const res::ControlNull* record, XorShiftRandom& random,
                            RootInstanceRecord& instance, std::uint32_t salt) {
  InitChannels(record, random, instance.Channels, salt);
}

void InitializeControlNullInstance(const res::ControlNull* record, XorShiftRandom& random,
                                   ControlNullInstanceRecord& instance, std::uint32_t salt) {
  // Comes before the channels because the life draws are first in the node's sequence; moving this
  // call would shift the scale and all later draws.
  policy::InitControlNullLife(instance.Life, record, random);
  // The drawn start delay is dropped: the instance's life begins with its
  // first update.
  policy::ResetLifeIfIdle(instance.Life);
  InitChannels(record, random, instance.Channels, salt);
}

void UpdateRootInstanceWorldPosition(RootInstanceRecord& instance, const Matrix44& m) {
  InstanceChannels& c = instance.Channels;
  // w 1 lets the matrix's translation apply. A translation of (1, 2, 3) with a displacement of (0,
  // 1, 0) gives (1, 3, 3, 1), which a matrix that only moves by (10, 0, 0) takes to (11, 3, 3, 1).
  const Vector4 local(c.TranslateValue.x + c.FieldDisplacement.x,
                      c.TranslateValue.y + c.FieldDisplacement.y,
                      c.TranslateValue.z + c.FieldDisplacement.z, 1.0f);
  Vector4 world;
  MultiplyVector4Matrix44(world, local, m);
  const Vector3 position(world.x, world.y, world.z, world.w);
  const Vector4 stored(c.LastWorldPosition.x, c.LastWorldPosition.y, c.LastWorldPosition.z,
                       c.LastWorldPosition.w);
  if (!EqualsVector4(world, stored)) {
    c.LastWorldPosition = position;
  }
}

}  // namespace lm3
