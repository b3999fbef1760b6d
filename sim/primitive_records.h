#ifndef LUMORA_SIM_PRIMITIVE_RECORDS_H
#define LUMORA_SIM_PRIMITIVE_RECORDS_H

// The generated elements of the six emitter kinds. Each emitter owns one
// flat array of its kind's records, sized at construction; a slot is reused
// as soon as its primitive has died. The records are plain structures read
// and written in place by the per-frame steps and the vertex fills; their
// sizes are the strides of the emitter arrays.
//
// Every record starts with the same head: the parent matrix and scale that
// apply in the current frame, the pair captured when the primitive's batch
// was generated, and the life. Vectors with a w of 1 (positions, directions,
// transform values) are Vector3, colours Vector4; angles are radians.

#include <cstddef>
#include <cstdint>

#include "core/matrix.h"
#include "core/vector.h"
#include "sim/life_policies.h"

namespace lm3 {

// Animation state of one texture layer of a Quad, Particle or Stripe.
struct TextureLayerState {
  // Current frame of a Crop or Pattern animation.
  std::uint32_t Frame;
  // Frames left before the next frame is taken.
  float FrameTimer;
  // Accumulated scroll offsets.
  float ScrollU;
  float ScrollV;
  // Handed to every animation handler of the layer; none reads it.
  std::uint32_t HandlerBlock[4];
};

static_assert(sizeof(TextureLayerState) == 32, "texture layer state layout");

}  // namespace lm3

namespace lm3::prim::quad {

struct Primitive {
  const Matrix44* ParentMatrix;
  const Vector3* ParentScale;
  const Matrix44* GenerateMatrix;
  const Vector3* GenerateScale;
  policy::Life_Normal Life;
  // Never negative.
  Vector3 ScaleValue;
  Vector3 ScaleSpeed;
  Vector3 ScaleAcceleration;
  Vector3 RotateValue;
  Vector3 RotateSpeed;
  Vector3 RotateAcceleration;
  // Position in the emitter's space, before the parent matrix.
  Vector3 TranslateValue;
  Vector3 TranslateSpeed;
  Vector3 TranslateAcceleration;
  float Alpha;
  // Corners 0 to 3.
  Vector4 CornerColor[4];
  TextureLayerState TextureLayer[2];
  // In the quad's own plane: (-w, h), (w, h), (-w, -h), (w, -h).
  Vector3 Corner[4];
  // Point sampled on the emission shape, and its direction.
  Vector3 GeneratePosition;
  Vector3 GenerateDirection;
  // Last world-space displacement.
  Vector3 MovementDirection;
  // Kept by the draw side after the vertex fill.
  Vector3 LastWorldPosition;
  // Displacement summed by the fields this frame.
  Vector3 FieldOffset;
  std::uint32_t Reserved;
  float DepthKey;
};

}  // namespace lm3::prim::quad

namespace lm3::prim::particle {

struct Primitive {
  const Matrix44* ParentMatrix;
  const Vector3* ParentScale;
  const Matrix44* GenerateMatrix;
  const Vector3* GenerateScale;
  policy::Life_Normal Life;
  Vector3 ScaleValue;
  Vector3 ScaleSpeed;
  Vector3 ScaleAcceleration;
  Vector3 RotateValue;
  Vector3 RotateSpeed;
  Vector3 RotateAcceleration;
  Vector3 TranslateValue;
  Vector3 TranslateSpeed;
  Vector3 TranslateAcceleration;
  float Alpha;
  Vector4 Color;
  TextureLayerState TextureLayer[2];
  Vector3 GeneratePosition;
  Vector3 GenerateDirection;
  Vector3 LastWorldPosition;
  Vector3 FieldOffset;
  std::uint32_t Reserved;
  float DepthKey;
};

}  // namespace lm3::prim::particle

namespace lm3::prim::simpleparticle {

// No rotation and no texture animation; the scale is one uniform size.
struct Primitive {
  const Matrix44* ParentMatrix;
  const Vector3* ParentScale;
  const Matrix44* GenerateMatrix;
  const Vector3* GenerateScale;
  policy::Life_Normal Life;
  float ScaleValue;
  float ScaleSpeed;
  float ScaleAcceleration;
  // No operation reads or writes these.
  std::uint32_t Unused[3];
  Vector3 TranslateValue;
  Vector3 TranslateSpeed;
  Vector3 TranslateAcceleration;
  float Alpha;
  Vector4 Color;
  Vector3 GeneratePosition;
  Vector3 GenerateDirection;
  Vector3 LastWorldPosition;
  Vector3 FieldOffset;
  std::uint32_t Reserved;
  float DepthKey;
};

}  // namespace lm3::prim::simpleparticle

namespace lm3::prim::massparticle {

// One element stands for a cloud of particles that the graphics card moves;
// the CPU side initialises, ages and stamps it.
struct Primitive {
  const Matrix44* ParentMatrix;
  const Vector3* ParentScale;
  const Matrix44* GenerateMatrix;
  const Vector3* GenerateScale;
  policy::Life_Infinity_Countable Life;
  // The generation-rate factor of the update that stamped the element.
  float StampRate;
  // Constants set by the initialiser: 1.0, (0, 0, 0, 1), 0.0, (0, 0, 0, 1),
  // eight times 1.0.
  float UnitValue;
  Vector3 ZeroVector0;
  float ZeroValue;
  Vector3 ZeroVector1;
  float UnitFactors[8];
  // Set to 0 by the life initialisation.
  std::uint32_t Reserved;
  // 1 once stamped.
  std::uint8_t Stamped;
  // Written by the key pass of a depth-sorted effect's fill.
  float DepthKey;
  // The frame delta of the update that stamped the element.
  float StampDelta;
};

}  // namespace lm3::prim::massparticle

namespace lm3::prim::model {

struct Primitive {
  const Matrix44* ParentMatrix;
  const Vector3* ParentScale;
  const Matrix44* GenerateMatrix;
  const Vector3* GenerateScale;
  policy::Life_Normal Life;
  Vector3 ScaleValue;
  Vector3 ScaleSpeed;
  Vector3 ScaleAcceleration;
  Vector3 RotateValue;
  Vector3 RotateSpeed;
  Vector3 RotateAcceleration;
  Vector3 TranslateValue;
  Vector3 TranslateSpeed;
  Vector3 TranslateAcceleration;
  float Alpha;
  Vector4 Color;
  // Texture scroll offsets.
  float TextureScrollU;
  float TextureScrollV;
  Vector3 GeneratePosition;
  Vector3 GenerateDirection;
  // Unlike the Quad, the movement direction follows the kept position here.
  Vector3 LastWorldPosition;
  Vector3 MovementDirection;
  Vector3 FieldOffset;
  std::uint32_t Reserved;
  float DepthKey;
};

}  // namespace lm3::prim::model

namespace lm3::prim::stripe {

// No depth key and no movement direction: stripes are not depth-sorted.
struct Primitive {
  const Matrix44* ParentMatrix;
  const Vector3* ParentScale;
  const Matrix44* GenerateMatrix;
  const Vector3* GenerateScale;
  policy::Life_Normal Life;
  Vector3 ScaleValue;
  Vector3 ScaleSpeed;
  Vector3 ScaleAcceleration;
  Vector3 RotateValue;
  Vector3 RotateSpeed;
  Vector3 RotateAcceleration;
  Vector3 TranslateValue;
  Vector3 TranslateSpeed;
  Vector3 TranslateAcceleration;
  float Alpha;
  // The two colours of a stripe segment.
  Vector4 Color0;
  Vector4 Color1;
  TextureLayerState TextureLayer[2];
  Vector3 GeneratePosition;
  Vector3 GenerateDirection;
  Vector3 LastWorldPosition;
  Vector3 FieldOffset;
  std::uint32_t Reserved;
};

}  // namespace lm3::prim::stripe

namespace lm3::prim {

// The strides of the emitter arrays.
static_assert(sizeof(quad::Primitive) == 464, "Quad primitive layout");
static_assert(sizeof(particle::Primitive) == 336, "Particle primitive layout");
static_assert(sizeof(simpleparticle::Primitive) == 200, "SimpleParticle primitive layout");
static_assert(sizeof(massparticle::Primitive) == 128, "MassParticle primitive layout");
static_assert(sizeof(model::Primitive) == 296, "Model primitive layout");
static_assert(sizeof(stripe::Primitive) == 348, "Stripe primitive layout");

// Fields whose places differ between the kinds; the draw side reads them.
static_assert(offsetof(quad::Primitive, Life) == 16 && offsetof(quad::Primitive, Alpha) == 180,
              "Quad primitive layout");
static_assert(offsetof(quad::Primitive, MovementDirection) == 408 &&
                  offsetof(quad::Primitive, LastWorldPosition) == 424 &&
                  offsetof(quad::Primitive, DepthKey) == 460,
              "Quad primitive layout");
static_assert(offsetof(model::Primitive, LastWorldPosition) == 240 &&
                  offsetof(model::Primitive, MovementDirection) == 256 &&
                  offsetof(model::Primitive, DepthKey) == 292,
              "Model primitive layout");
static_assert(offsetof(simpleparticle::Primitive, TranslateValue) == 60,
              "SimpleParticle primitive layout");
static_assert(offsetof(massparticle::Primitive, Stamped) == 116 &&
                  offsetof(massparticle::Primitive, DepthKey) == 120 &&
                  offsetof(massparticle::Primitive, StampDelta) == 124,
              "MassParticle primitive layout");

}  // namespace lm3::prim

#endif  // LUMORA_SIM_PRIMITIVE_RECORDS_H
