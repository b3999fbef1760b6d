#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/enumerations.h"
#include "sim/model_primitive.h"
#include "sim/particle_primitive.h"
#include "sim/simple_particle_primitive.h"
#include "sim/stripe_primitive.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using test::EmitterRecordFile;

// The same translate and shape fields at each kind's places.
EmitterRecordFile& WriteShapeAndTranslation(EmitterRecordFile& file) {
  return file.U32("GenerateShapeType", GenerateShapeTypeConst_Cube)
      .F32("GenerateShapeHollowRatio", 1.0f)
      .Vec("GenerateShapeSize", 2.0f, 2.0f, 2.0f)
      .Vec("TranslateValue", 10.0f, 0.0f, 0.0f);
}

template <typename Primitive>
void ExpectStartedFromTheShape(const Primitive& p) {
  EXPECT_EQ(p.TranslateValue.x, 10.0f + p.GeneratePosition.x);
  EXPECT_EQ(p.TranslateValue.y, p.GeneratePosition.y);
  EXPECT_EQ(p.TranslateValue.z, p.GeneratePosition.z);
  EXPECT_NE(p.GeneratePosition.x, 0.0f);
  EXPECT_EQ(p.FieldOffset.x, 0.0f);
  EXPECT_EQ(p.FieldOffset.w, 1.0f);
  EXPECT_EQ(p.LastWorldPosition.x, 0.0f);
  EXPECT_EQ(p.Reserved, 0u);
  EXPECT_EQ(p.Life.Fresh, 1);
}

template <typename Primitive, typename Record, typename Init>
std::vector<Primitive> Initialise(std::uint32_t nodeType, Init init) {
  EmitterRecordFile file(nodeType);
  const Record* record = WriteShapeAndTranslation(file).template Load<Record>();
  std::vector<Primitive> primitives(2);
  for (Primitive& p : primitives) {
    p.Reserved = 5;
    p.LastWorldPosition = Vector3(4, 4, 4);
    p.FieldOffset = Vector3(3, 3, 3);
  }
  XorShiftRandom generator;
  SeedRandom(generator, 17);
  init(primitives.data(), primitives.data() + 2, record, generator, 0u);
  return primitives;
}

TEST(PrimitiveKindsTest, EveryKindStartsItsTranslationFromTheEmissionShape) {
  for (const auto& p : Initialise<prim::particle::Primitive, res::Particle>(
           NodeTypeConst_EmitterParticle, prim::particle::InitializeParticlePrimitive)) {
    ExpectStartedFromTheShape(p);
  }
  for (const auto& p : Initialise<prim::simpleparticle::Primitive, res::SimpleParticle>(
           NodeTypeConst_EmitterSimpleParticle,
           prim::simpleparticle::InitializeSimpleParticlePrimitive)) {
    ExpectStartedFromTheShape(p);
  }
  for (const auto& p : Initialise<prim::stripe::Primitive, res::Stripe>(
           NodeTypeConst_EmitterStripe, prim::stripe::InitializeStripePrimitive)) {
    ExpectStartedFromTheShape(p);
  }
  for (const auto& p : Initialise<prim::model::Primitive, res::Model>(
           NodeTypeConst_EmitterModel, prim::model::InitializeModelPrimitive)) {
    ExpectStartedFromTheShape(p);
  }
}

TEST(PrimitiveKindsTest, AReusedModelSlotKeepsItsMovementDirection) {
  EmitterRecordFile file(NodeTypeConst_EmitterModel);
  const res::Model* record = file.Load<res::Model>();
  std::vector<prim::model::Primitive> primitives(1);
  primitives[0].MovementDirection = Vector3(1, 2, 3);
  prim::model::InitializeModelPrimitive(primitives.data(), primitives.data() + 1, record,
                                        XorShiftRandom(), 0);
  EXPECT_EQ(primitives[0].MovementDirection.y, 2.0f);
  EXPECT_EQ(primitives[0].LastWorldPosition.y, 0.0f);
}

TEST(PrimitiveKindsTest, LinksSetThePointersOfEveryPrimitiveOfTheRange) {
  std::vector<prim::particle::Primitive> primitives(3);
  const Matrix44 matrix{};
  const Vector3 scale;
  prim::particle::LinkParentMatrices(primitives.data(), primitives.data() + 2, &matrix, &scale);
  prim::particle::LinkGenerateMatrices(primitives.data() + 1, primitives.data() + 3, &matrix,
                                       &scale);
  EXPECT_EQ(primitives[0].ParentMatrix, &matrix);
  EXPECT_EQ(primitives[1].ParentScale, &scale);
  EXPECT_EQ(primitives[2].ParentMatrix, nullptr);
  EXPECT_EQ(primitives[0].GenerateMatrix, nullptr);
  EXPECT_EQ(primitives[2].GenerateScale, &scale);
}

}  // namespace
}  // namespace lm3
