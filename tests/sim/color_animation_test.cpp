/*
 * Runs particle, model and stripe primitives through their initialise and update functions
 * directly, with no effect instance around them, and checks the colours these leave. A record is
 * built in memory by EmitterRecordFile, loaded as the emitter's type, and handed to the
 * initialiser together with a begin and end pointer, a generator and a seed word. Updates then
 * step the same array one frame at a time. The expectations cover clamping to 0 to 1, the alpha
 * channel following the primitive's Alpha, and which primitives or channels share a random draw.
 */
#include "sim/color_animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/enumerations.h"
#include "sim/model_primitive.h"
#include "sim/particle_primitive.h"
#include "sim/stripe_primitive.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using test::EmitterRecordFile;
using test::FloatKeyAt;
using test::FrameDelta;
using test::VectorKeyAt;

// Compares exactly, without a tolerance, so it suits only expected values that the calculation
// reaches without rounding, such as clamped ends or 0.5 and 0.75.
void ExpectColor(const Vector4& c, float r, float g, float b, float a) {
  EXPECT_EQ(c.x, r);
  EXPECT_EQ(c.y, g);
  EXPECT_EQ(c.z, b);
  EXPECT_EQ(c.w, a);
}

// The clamp applies to the colour alone: Alpha keeps 1.3 through initialisation and updates, while
// Color.w is 1. The colour channels are clamped as well, so (0.5, 2, -1) becomes (0.5, 1, 0), and
// the 0 in the fourth component of the record's Color is not used as the alpha.
TEST(ColorAnimationTest, AConstantAlphaAboveOneGivesColoursWithAlphaOne) {
  EmitterRecordFile file(NodeTypeConst_EmitterParticle);
  file.F32("Alpha", 1.3f).Vec("Color", 0.5f, 2.0f, -1.0f, 0.0f);
  const res::Particle* record = file.Load<res::Particle>();
  std::vector<prim::particle::Primitive> primitives(1);
  XorShiftRandom generator;
  prim::particle::InitializeParticlePrimitive(primitives.data(), primitives.data() + 1, record,
                                              generator, 0);
  ExpectColor(primitives[0].Color, 0.5f, 1.0f, 0.0f, 1.0f);
  std::int32_t live[1];
  for (int i = 0; i < 3; ++i) {
    prim::particle::UpdateParticlePrimitive(primitives.data(), primitives.data() + 1, 0, live,
                                            FrameDelta(1.0f), record, generator);
    EXPECT_EQ(primitives[0].Alpha, 1.3f);
    ExpectColor(primitives[0].Color, 0.5f, 1.0f, 0.0f, 1.0f);
  }
}

TEST(ColorAnimationTest, AFallingAlphaCurveIsFollowedByTheColoursInTheSameUpdate) {
  EmitterRecordFile file(NodeTypeConst_EmitterModel);
  file.U32("AlphaType", 1)
      .FloatCurve("AlphaCurve", {FloatKeyAt(0.0f, 1.0f), FloatKeyAt(1.0f, 0.0f)})
      .Vec("Color", 0.25f, 0.5f, 0.75f, 0.0f);
  const res::Model* record = file.Load<res::Model>();
  std::vector<prim::model::Primitive> primitives(1);
  prim::model::InitializeModelPrimitive(primitives.data(), primitives.data() + 1, record,
                                        XorShiftRandom(), 0);
  EXPECT_EQ(primitives[0].Alpha, 1.0f);
  std::int32_t live[1];
  float previous = primitives[0].Alpha;
  for (int i = 0; i < 8; ++i) {
    prim::model::UpdateModelPrimitive(primitives.data(), primitives.data() + 1, 0, live,
                                      FrameDelta(1.0f), record);
    EXPECT_LT(primitives[0].Alpha, previous);
    EXPECT_NEAR(primitives[0].Alpha, 1.0f - 0.1f * static_cast<float>(i + 1), 1e-5f);
    EXPECT_EQ(primitives[0].Color.w, primitives[0].Alpha);
    EXPECT_EQ(primitives[0].Color.y, 0.5f);
    previous = primitives[0].Alpha;
  }
}

// A single key gives the curve the same value wherever it is read, so the result doesn't depend on
// the primitive's age. Red 1.5 becomes 1, green -0.5 becomes 0 and blue stays 0.5. The key's
// fourth component, 0.1, is dropped in favour of the record's Alpha of 0.75.
TEST(ColorAnimationTest, CurveColoursAreClampedPerChannelAndTakeTheAlpha) {
  EmitterRecordFile file(NodeTypeConst_EmitterParticle);
  file.U32("ColorType", ColorTypeConst_Curve)
      .F32("Alpha", 0.75f)
      .VectorCurve("ColorCurve", {VectorKeyAt(0.0f, 1.5f, -0.5f, 0.5f, 0.1f)});
  const res::Particle* record = file.Load<res::Particle>();
  std::vector<prim::particle::Primitive> primitives(1);
  XorShiftRandom generator;
  prim::particle::InitializeParticlePrimitive(primitives.data(), primitives.data() + 1, record,
                                              generator, 0);
  std::int32_t live[1];
  prim::particle::UpdateParticlePrimitive(primitives.data(), primitives.data() + 1, 0, live,
                                          FrameDelta(1.0f), record, generator);
  ExpectColor(primitives[0].Color, 1.0f, 0.0f, 0.5f, 0.75f);
}

// With a shared factor of 0.5, red is 0.5 + 0.25 * 0.5 = 0.625 and green 0.5 + 0.5 * 0.5 = 0.75.
// For factors from -1 to 1 both stay within 0 to 1, so clamping can't disturb the two to one
// ratio. Blue has no range and keeps 0.5 exactly.
TEST(ColorAnimationTest, SharedRandomColourUsesOneFactorForRedGreenAndBlue) {
  EmitterRecordFile file(NodeTypeConst_EmitterParticle);
  file.Vec("Color", 0.5f, 0.5f, 0.5f, 0.0f)
      .Vec("ColorRange", 0.25f, 0.5f, 0.0f, 0.0f)
      .U8("ColorRandomShared", 1)
      .F32("Alpha", 0.5f);
  const res::Particle* record = file.Load<res::Particle>();
  std::vector<prim::particle::Primitive> primitives(20);
  prim::particle::InitializeParticlePrimitive(primitives.data(), primitives.data() + 20, record,
                                              XorShiftRandom(), 0);
  for (const prim::particle::Primitive& p : primitives) {
    // Green deviates twice as far as red, in the same direction.
    EXPECT_NEAR(p.Color.y - 0.5f, 2.0f * (p.Color.x - 0.5f), 1e-5f);
    EXPECT_EQ(p.Color.z, 0.5f);
    EXPECT_EQ(p.Color.w, 0.5f);
  }
}

TEST(ColorAnimationTest, StripeColoursFromAReseededGeneratorMatchAcrossARange) {
  EmitterRecordFile file(NodeTypeConst_EmitterStripe);
  file.U8("ColorRandomReseeded", 1)
      .Vec("Color0", 0.5f, 0.5f, 0.5f, 0.0f)
      .Vec("Color0Range", 0.5f, 0.5f, 0.5f, 0.0f)
      .Vec("Color1", 0.5f, 0.5f, 0.5f, 0.0f)
      .Vec("Color1Range", 0.5f, 0.5f, 0.5f, 0.0f)
      .F32("Alpha", 1.0f);
  const res::Stripe* record = file.Load<res::Stripe>();
  std::vector<prim::stripe::Primitive> primitives(3);
  prim::stripe::InitializeStripePrimitive(primitives.data(), primitives.data() + 3, record,
                                          XorShiftRandom(), 1234u);
  // Color0 is drawn first from the generator seeded by the seed word.
  XorShiftRandom replay;
  // The replay has to make the same draws in the same order as the initialiser, and red of Color0
  // is the first, so one draw is enough to predict it to the bit.
  CopyRandomState(replay, InitRandomFromSeed(1234u));
  const float red0 = RandomFloatAround(replay, 0.5f, 0.5f);
  for (const prim::stripe::Primitive& p : primitives) {
    EXPECT_EQ(p.Color0.x, red0);
    EXPECT_EQ(p.Color0.y, primitives[0].Color0.y);
    EXPECT_EQ(p.Color1.z, primitives[0].Color1.z);
  }
  // Color0 and Color1 have equal centres and ranges, so they differ only because Color1 takes
  // later draws from the same sequence.
  EXPECT_NE(primitives[0].Color0.x, primitives[0].Color1.x);

  // Without ColorRandomReseeded the generator runs on from one primitive to the next, so
  // neighbours differ although the same seed word is passed. ColorShared makes Color1 repeat
  // Color0 within a primitive.
  EmitterRecordFile running(NodeTypeConst_EmitterStripe);
  running.Vec("Color0Range", 0.5f, 0.5f, 0.5f, 0.0f).U8("ColorShared", 1);
  const res::Stripe* runningRecord = running.Load<res::Stripe>();
  prim::stripe::InitializeStripePrimitive(primitives.data(), primitives.data() + 3, runningRecord,
                                          XorShiftRandom(), 1234u);
  EXPECT_NE(primitives[0].Color0.x, primitives[1].Color0.x);
  EXPECT_EQ(primitives[1].Color1.x, primitives[1].Color0.x);
}

}  // namespace
}  // namespace lm3
