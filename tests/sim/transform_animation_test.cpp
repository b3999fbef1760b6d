/*
 * These tests check how the rotation, scale and translation of primitives move under the curve and
 * Newton animation types. A test writes record fields, loads the record, initialises one primitive
 * from it and steps it, reading the primitive after chosen updates. OnePrimitive wraps that cycle
 * for quads and stripes, with MakeQuad and MakeStripe fitting the update functions to it;
 * particles and simple particles are driven by direct calls. The first update after initialisation
 * is the fresh one and advances no motion, so expected movement counts from the second.
 */
#include "sim/transform_animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/enumerations.h"
#include "sim/particle_primitive.h"
#include "sim/quad_primitive.h"
#include "sim/simple_particle_primitive.h"
#include "sim/stripe_primitive.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using test::EmitterRecordFile;
using test::FrameDelta;
using test::VectorKeyAt;

// One primitive of the kind, initialised from the record and then advanced
// by whole updates; the first update is the fresh one.
template <typename Primitive, typename Record, typename Init, typename Update>
struct OnePrimitive {
  // Only the record's pointer is kept, so the record has to outlive this object. The generator
  // made here serves initialisation alone; the updates draw from the one held by the callable.
  OnePrimitive(const Record* record_, Init init_, Update update_)
      : record(record_), init(init_), update(update_), primitives(1) {
    XorShiftRandom generator;
    init(primitives.data(), primitives.data() + 1, record, generator, 0u);
  }
  std::int32_t Step(float dt = 1.0f) {
    std::int32_t live[1];
    return update(primitives.data(), primitives.data() + 1, live, FrameDelta(dt), record);
  }
  Primitive& operator*() { return primitives[0]; }
  Primitive* operator->() { return &primitives[0]; }

  const Record* record;
  Init init;
  Update update;
  std::vector<Primitive> primitives;
};

template <typename Record>
auto MakeQuad(const Record* record) {
  // Supplies the base index 0 and the generator that the update function needs beyond Step's five
  // arguments. The generator lives in the lambda, hence mutable, and so carries on from one step
  // to the next instead of restarting.
  auto update = [generator = XorShiftRandom()](prim::quad::Primitive* first,
                                               prim::quad::Primitive* end, std::int32_t* live,
                                               const UpdateInfo& info, const res::Quad* r) mutable {
    return prim::quad::UpdateQuadPrimitive(first, end, 0, live, info, r, generator);
  };
  return OnePrimitive<prim::quad::Primitive, res::Quad,
                      decltype(&prim::quad::InitializeQuadPrimitive), decltype(update)>(
      record, &prim::quad::InitializeQuadPrimitive, update);
}

auto MakeStripe(const res::Stripe* record) {
  auto update = [generator = XorShiftRandom()](
                    prim::stripe::Primitive* first, prim::stripe::Primitive* end,
                    std::int32_t* live, const UpdateInfo& info, const res::Stripe* r) mutable {
    return prim::stripe::UpdateStripePrimitive(first, end, 0, live, info, r, generator);
  };
  return OnePrimitive<prim::stripe::Primitive, res::Stripe,
                      decltype(&prim::stripe::InitializeStripePrimitive), decltype(update)>(
      record, &prim::stripe::InitializeStripePrimitive, update);
}

TEST(TransformAnimationTest, RotateCurveValueOf90DegreesIsTheSinglePrecisionQuarterTurn) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("RotateType", RotateTypeConst_CurveValue)
      .VectorCurve("RotateValueCurve", {VectorKeyAt(0.0f, 90.0f, 0.0f, 0.0f)});
  auto quad = MakeQuad(file.Load<res::Quad>());
  // The literal is the float nearest to pi / 2 widened to double, so a conversion that is off by
  // one float step fails. It must hold before the first update too, since initialisation already
  // applies the curve.
  EXPECT_EQ(static_cast<double>(quad->RotateValue.x), 1.5707963705062866);
  quad.Step();
  quad.Step();
  EXPECT_EQ(static_cast<double>(quad->RotateValue.x), 1.5707963705062866);
  EXPECT_EQ(quad->RotateValue.y, 0.0f);
}

TEST(TransformAnimationTest, NewtonScaleWithANegativeSpeedHoldsAtZeroAndRegrows) {
  EmitterRecordFile steep(NodeTypeConst_EmitterQuad);
  steep.U32("Life", 100)
      .U32("ScaleType", ScaleTypeConst_NewtonDynamics)
      .Vec("ScaleValue", 1.0f, 2.0f, 1.0f)
      .Vec("ScaleSpeed", -2.0f, -2.0f, -2.0f)
      .Vec("ScaleAcceleration", 0.5f, 0.5f, 0.5f);
  auto held = MakeQuad(steep.Load<res::Quad>());
  held.Step();  // fresh
  // Acceleration is added to the speed first, then the new speed to the value: 1 - 1.5 = -0.5,
  // stored as 0. Speeds -1, -0.5 and 0 keep it there, then 0 + 0.5 = 0.5 and 0.5 + 1 = 1.5. Were
  // the negative values kept, growth would start from -2 instead.
  const float expectedX[] = {0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.5f};
  const float expectedSpeed[] = {-1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
  for (int i = 0; i < 6; ++i) {
    held.Step();
    EXPECT_EQ(held->ScaleValue.x, expectedX[i]) << i;
    EXPECT_EQ(held->ScaleSpeed.x, expectedSpeed[i]) << i;
    EXPECT_EQ(held->ScaleValue.w, 1.0f);
  }
}

TEST(TransformAnimationTest, UniformCurveScaleCopiesXAndAStripeKeepsItsAxesApart) {
  struct Case {
    float x;
    float expected;
  };
  // The y and z keys, 5 and 7, must be ignored; with x = -1 all three axes clamp to 0, not just x.
  for (const Case c : {Case{2.0f, 2.0f}, Case{-1.0f, 0.0f}}) {
    EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("ScaleType", ScaleTypeConst_CurveValue)
        .U8("ScaleUniform", 1)
        .VectorCurve("ScaleValueCurve", {VectorKeyAt(0.0f, c.x, 5.0f, 7.0f)});
    auto quad = MakeQuad(file.Load<res::Quad>());
    quad.Step();
    quad.Step();
    EXPECT_EQ(quad->ScaleValue.x, c.expected);
    EXPECT_EQ(quad->ScaleValue.y, c.expected);
    EXPECT_EQ(quad->ScaleValue.z, c.expected);
  }

  EmitterRecordFile stripeFile(NodeTypeConst_EmitterStripe);
  stripeFile.U32("ScaleType", ScaleTypeConst_CurveValue)
      .VectorCurve("ScaleValueCurve", {VectorKeyAt(0.0f, 2.0f, 5.0f, -7.0f)});
  // ScaleUniform is not set here, so each axis reads its own key, and only the negative z is
  // raised to 0.
  auto stripe = MakeStripe(stripeFile.Load<res::Stripe>());
  stripe.Step();
  stripe.Step();
  EXPECT_EQ(stripe->ScaleValue.x, 2.0f);
  EXPECT_EQ(stripe->ScaleValue.y, 5.0f);
  EXPECT_EQ(stripe->ScaleValue.z, 0.0f);
}

TEST(TransformAnimationTest, UniformCurveSpeedMovesEveryAxisByTheXSpeed) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("ScaleType", ScaleTypeConst_CurveSpeed)
      .U8("ScaleUniform", 1)
      .Vec("ScaleValue", 1.0f, 1.0f, 1.0f)
      .VectorCurve("ScaleSpeedCurve", {VectorKeyAt(0.0f, 0.5f, 3.0f, -3.0f)});
  auto quad = MakeQuad(file.Load<res::Quad>());
  quad.Step();
  // 1 + 0.5 * 2 = 2 on every axis; using the curve's own y speed of 3 would give 7.
  quad.Step(2.0f);
  EXPECT_EQ(quad->ScaleSpeed.z, 0.5f);
  EXPECT_EQ(quad->ScaleValue.x, 2.0f);
  EXPECT_EQ(quad->ScaleValue.y, 2.0f);
  EXPECT_EQ(quad->ScaleValue.z, 2.0f);
}

TEST(TransformAnimationTest, TranslateCurvesFollowTheGenerationPointAndDirection) {
  EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("TranslateType", TranslateTypeConst_CurveValue)
      .U32("GenerateShapeType", GenerateShapeTypeConst_Cube)
      .Vec("GenerateShapeSize", 3.0f, 3.0f, 3.0f)
      .VectorCurve("TranslateValueCurve",
                   {VectorKeyAt(0.0f, 0.0f, 0.0f, 0.0f), VectorKeyAt(1.0f, 10.0f, 0.0f, 0.0f)});
  auto quad = MakeQuad(file.Load<res::Quad>());
  quad.Step();
  quad.Step();
  // The second update samples 2 from the curve, which runs from 0 to 10, and adds it to the
  // generation point. That result may round, hence the tolerance; y adds 0 and so matches exactly.
  EXPECT_NEAR(quad->TranslateValue.x, 2.0f + quad->GeneratePosition.x, 1e-5f);
  EXPECT_EQ(quad->TranslateValue.y, quad->GeneratePosition.y);

  // On a point shape the direction is (1, 1, 1): the speed is the curve's.
  EmitterRecordFile along(NodeTypeConst_EmitterQuad);
  along.U32("TranslateType", TranslateTypeConst_CurveSpeed)
      .U8("TranslateSpeedAlongGenerateDirection", 1)
      .VectorCurve("TranslateSpeedCurve", {VectorKeyAt(0.0f, 1.0f, 2.0f, 3.0f)});
  auto moving = MakeQuad(along.Load<res::Quad>());
  moving.Step();
  // The half delta scales the movement but not the stored speed: the y speed stays 2, while x
  // moves 1 * 0.5 and z 3 * 0.5.
  moving.Step(0.5f);
  EXPECT_EQ(moving->TranslateSpeed.y, 2.0f);
  EXPECT_EQ(moving->TranslateValue.x, 0.5f);
  EXPECT_EQ(moving->TranslateValue.z, 1.5f);
}

TEST(TransformAnimationTest, AStrayTypeValueLeavesItsChannelAndTheOthersAlone) {
  EmitterRecordFile file(NodeTypeConst_EmitterParticle);
  // 7 would alias into another channel's bits of a combined key.
  file.U32("TranslateType", 7)
      .U32("RotateType", RotateTypeConst_NewtonDynamics)
      .Vec("RotateSpeed", 90.0f, 0.0f, 0.0f)
      .U32("ScaleType", 5)
      .Vec("ScaleValue", 1.0f, 1.0f, 1.0f)
      .Vec("TranslateSpeed", 1.0f, 1.0f, 1.0f);
  const res::Particle* record = file.Load<res::Particle>();
  std::vector<prim::particle::Primitive> primitives(1);
  XorShiftRandom generator;
  prim::particle::InitializeParticlePrimitive(primitives.data(), primitives.data() + 1, record,
                                              generator, 0);
  std::int32_t live[1];
  for (int i = 0; i < 3; ++i) {
    prim::particle::UpdateParticlePrimitive(primitives.data(), primitives.data() + 1, 0, live,
                                            FrameDelta(1.0f), record, generator);
  }
  // Two animated updates at speed 1 would have put this at 2 if type 7 had run as Newton motion.
  EXPECT_EQ(primitives[0].TranslateValue.x, 0.0f);
  EXPECT_EQ(primitives[0].ScaleValue.x, 1.0f);
  // Rotation still turns 90 degrees per non-fresh update, so the stray values in the other two
  // channels didn't disturb it.
  EXPECT_EQ(primitives[0].RotateValue.x, 2.0f * DegreesToRadians(90.0f));
}

TEST(TransformAnimationTest, SimpleParticleSizeAndTranslation) {
  EmitterRecordFile file(NodeTypeConst_EmitterSimpleParticle);
  file.U32("ScaleType", ScaleTypeConst_NewtonDynamics)
      .F32("Scale", 1.0f)
      .F32("ScaleSpeed", -2.0f)
      .F32("ScaleAcceleration", 1.0f)
      .U32("TranslateType", TranslateTypeConst_NewtonDynamics)
      .Vec("TranslateSpeed", 0.0f, 1.0f, 0.0f);
  const res::SimpleParticle* record = file.Load<res::SimpleParticle>();
  std::vector<prim::simpleparticle::Primitive> primitives(1);
  prim::simpleparticle::InitializeSimpleParticlePrimitive(primitives.data(), primitives.data() + 1,
                                                          record, XorShiftRandom(), 0);
  std::int32_t live[1];
  // Fresh in the first update; then the speed runs -1, 0, 1, 2.
  const float expectedSize[] = {1.0f, 0.0f, 0.0f, 1.0f, 3.0f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(prim::simpleparticle::UpdateSimpleParticlePrimitive(
                  primitives.data(), primitives.data() + 1, 4, live, FrameDelta(1.0f), record),
              1);
    // The base index 4 is added to the primitive's place in the range, so slot 0 holds 4 + 0.
    EXPECT_EQ(live[0], 4);
    EXPECT_EQ(primitives[0].ScaleValue, expectedSize[i]) << i;
    EXPECT_EQ(primitives[0].TranslateValue.y, static_cast<float>(i));
  }

  EmitterRecordFile curve(NodeTypeConst_EmitterSimpleParticle);
  curve.U32("ScaleType", ScaleTypeConst_CurveValue)
      .FloatCurve("ScaleCurve", {test::FloatKeyAt(0.0f, -3.0f)});
  const res::SimpleParticle* curveRecord = curve.Load<res::SimpleParticle>();
  // The primitive still holds size 3 from the run above. Initialisation alone has to replace it
  // with the curve's first value, and -3 clamps to 0 without any update.
  prim::simpleparticle::InitializeSimpleParticlePrimitive(primitives.data(), primitives.data() + 1,
                                                          curveRecord, XorShiftRandom(), 0);
  EXPECT_EQ(primitives[0].ScaleValue, 0.0f);
}

}  // namespace
}  // namespace lm3
