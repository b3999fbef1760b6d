// Where the parent links of generated primitives point, by the emitter's
// translate, rotate and scale influence types: the parent's live matrices,
// a snapshot of generation time per slot, or a record recomputed every
// frame from both.

#include "sim/parent_influence_matrices.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/mass_particle_emitter.h"
#include "tests/sim/emitter_pipeline_fixture.h"

namespace lm3 {
namespace {

using obj::emitter::RecordPrimitiveParents;
using obj::emitter::UpdateEmitterParentMatrices;
using test::EmitterRecordFile;
using test::QuadEmitterObject;
using test::StandInSteps;

struct Influence {
  std::uint32_t translate, rotate, scale;
};

// Rows 0 to 2 of a rotation by 90 degrees about z, each of length `length`,
// and the translation t.
void PlaceParent(InstanceState& parent, float length, const Vector3& t) {
  SetMatrix44Elements(parent.WorldMatrix, 0, length, 0, 0, -length, 0, 0, 0, 0, 0, length, 0, t.x,
                      t.y, t.z, 1);
  parent.WorldScale = Vector3(length, length, length);
}

// A rotation by 90 degrees about x.
void TurnParent(InstanceState& parent, float length, const Vector3& t) {
  SetMatrix44Elements(parent.WorldMatrix, length, 0, 0, 0, 0, 0, length, 0, 0, -length, 0, 0, t.x,
                      t.y, t.z, 1);
  parent.WorldScale = Vector3(length, length, length);
}

void ExpectMatrix(const Matrix44& actual, const Matrix44& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(actual.m[i], expected.m[i]) << "element " << i;
}

void ExpectVector(const Vector3& actual, const Vector3& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
  EXPECT_EQ(actual.w, expected.w);
}

class ParentInfluenceTest : public test::EmitterPipelineFixture {
 protected:
  // A Quad emitter with one generator of four slots under parent_.
  void BuildWith(QuadEmitterObject& emitter, Influence influence) {
    file_.U32("TranslateParentInfluenceType", influence.translate)
        .U32("RotateParentInfluenceType", influence.rotate)
        .U32("ScaleParentInfluenceType", influence.scale);
    Build(emitter, file_.Load<res::Quad>(), 1, 4);
    AddGenerator(emitter, parent_);
  }

  // The slots listed as live in this frame.
  static void List(QuadEmitterObject& emitter, std::initializer_list<std::int32_t> slots) {
    emitter.LiveTotal = 0;
    for (std::int32_t s : slots) emitter.LiveIndices[emitter.LiveTotal++] = s;
  }

  EmitterRecordFile file_{NodeTypeConst_EmitterQuad};
  InstanceState parent_ = MakeParent(0.0f, 0.0f, 0.0f);
};

TEST_F(ParentInfluenceTest, AllOnFollowsTheParentsLiveMatricesWithoutRecords) {
  QuadEmitterObject emitter;
  BuildWith(emitter, {0, 1, 1});
  ASSERT_EQ(emitter.ParentMatrices, nullptr);
  PlaceParent(parent_, 2.0f, Vector3(1, 2, 3));
  RecordPrimitiveParents<StandInSteps>(emitter, 0, 3, &parent_);
  TurnParent(parent_, 3.0f, Vector3(4, 5, 6));
  List(emitter, {0, 1, 2});
  UpdateEmitterParentMatrices(emitter);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(emitter.Primitives[s].ParentMatrix, &parent_.WorldMatrix);
    EXPECT_EQ(emitter.Primitives[s].ParentScale, &parent_.WorldScale);
    EXPECT_EQ(emitter.Primitives[s].ParentMatrix->m[12], 4.0f);
  }
}

TEST_F(ParentInfluenceTest, AllOnGenerateTimeKeepsTheSnapshotOfTheGenerationFrame) {
  QuadEmitterObject emitter;
  BuildWith(emitter, {1, 2, 2});
  PlaceParent(parent_, 2.0f, Vector3(1, 2, 3));
  const InstanceState atGeneration = parent_;
  RecordPrimitiveParents<StandInSteps>(emitter, 0, 2, &parent_);
  TurnParent(parent_, 3.0f, Vector3(4, 5, 6));
  List(emitter, {0, 1});
  UpdateEmitterParentMatrices(emitter);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(emitter.Primitives[s].ParentMatrix, &emitter.ParentMatrices[s].Matrix);
    ExpectMatrix(*emitter.Primitives[s].ParentMatrix, atGeneration.WorldMatrix);
    ExpectVector(*emitter.Primitives[s].ParentScale, atGeneration.WorldScale);
  }
}

TEST_F(ParentInfluenceTest, AnOverlappedOlderBatchKeepsItsTransform) {
  // A batch of three on slots 0 to 2; the next batch of this generator
  // starts on slot 0 again while slots 1 and 2 still live.
  QuadEmitterObject emitter;
  BuildWith(emitter, {1, 2, 2});
  PlaceParent(parent_, 2.0f, Vector3(1, 2, 3));
  RecordPrimitiveParents<StandInSteps>(emitter, 0, 3, &parent_);
  TurnParent(parent_, 3.0f, Vector3(4, 5, 6));
  RecordPrimitiveParents<StandInSteps>(emitter, 0, 1, &parent_);
  EXPECT_EQ(emitter.Primitives[0].ParentMatrix->m[12], 4.0f);
  EXPECT_EQ(emitter.Primitives[1].ParentMatrix->m[12], 1.0f);
  EXPECT_EQ(emitter.Primitives[2].ParentMatrix->m[12], 1.0f);
  EXPECT_EQ(emitter.Primitives[2].ParentScale->x, 2.0f);
}

TEST_F(ParentInfluenceTest, MixedTypesRecomputeEveryListedPrimitiveEachFrame) {
  // Generated under the z-turned parent of length 2 at (1, 2, 3), computed
  // after the parent turned about x with length 3 and moved to (4, 5, 6).
  Matrix44 identityAtNow;
  SetIdentityMatrix44(identityAtNow);
  SetMatrixTranslation(identityAtNow, 4, 5, 6);
  Matrix44 turnedNowAtGeneration;
  SetMatrix44Elements(turnedNowAtGeneration, 3, 0, 0, 0, 0, 0, 3, 0, 0, -3, 0, 0, 1, 2, 3, 1);
  Matrix44 generationRowsAtNow;
  SetMatrix44Elements(generationRowsAtNow, 0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 4, 5, 6, 1);
  Matrix44 turnedUnitRowsAtNow;
  SetMatrix44Elements(turnedUnitRowsAtNow, 1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 4, 5, 6, 1);
  struct Case {
    Influence influence;
    Matrix44 matrix;
    Vector3 scale;
  };
  const Case cases[] = {
      {{0, 0, 0}, identityAtNow, Vector3(1, 1, 1)},
      {{1, 1, 1}, turnedNowAtGeneration, Vector3(3, 3, 3)},
      {{0, 2, 2}, generationRowsAtNow, Vector3(2, 2, 2)},
      {{0, 1, 0}, turnedUnitRowsAtNow, Vector3(1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.influence.translate << c.influence.rotate << c.influence.scale);
    EmitterRecordFile file(NodeTypeConst_EmitterQuad);
    file.U32("TranslateParentInfluenceType", c.influence.translate)
        .U32("RotateParentInfluenceType", c.influence.rotate)
        .U32("ScaleParentInfluenceType", c.influence.scale);
    QuadEmitterObject emitter;
    Build(emitter, file.Load<res::Quad>(), 1, 4);
    PlaceParent(parent_, 2.0f, Vector3(1, 2, 3));
    RecordPrimitiveParents<StandInSteps>(emitter, 1, 3, &parent_);
    TurnParent(parent_, 3.0f, Vector3(4, 5, 6));
    List(emitter, {2});
    UpdateEmitterParentMatrices(emitter);
    const test::QuadPrimitive& listed = emitter.Primitives[2];
    EXPECT_EQ(listed.ParentMatrix, &emitter.ParentMatrices[4 + 2].Matrix);
    EXPECT_EQ(listed.ParentScale, &emitter.ParentMatrices[4 + 2].Scale);
    ExpectMatrix(*listed.ParentMatrix, c.matrix);
    ExpectVector(*listed.ParentScale, c.scale);
    // A primitive that is not listed is left alone.
    EXPECT_EQ(emitter.Primitives[1].ParentMatrix, nullptr);
  }
}

TEST_F(ParentInfluenceTest, ScaleOffUnderAParentScaledToNothingPassesNoRotation) {
  QuadEmitterObject emitter;
  BuildWith(emitter, {0, 1, 0});
  TurnParent(parent_, 3.0f, Vector3(4, 5, 6));
  RecordPrimitiveParents<StandInSteps>(emitter, 0, 1, &parent_);
  parent_.WorldScale = Vector3(0, 0, 0, 1);
  List(emitter, {0});
  UpdateEmitterParentMatrices(emitter);
  Matrix44 expected;
  SetIdentityMatrix44(expected);
  SetMatrixTranslation(expected, 4, 5, 6);
  ExpectMatrix(*emitter.Primitives[0].ParentMatrix, expected);
}

TEST_F(ParentInfluenceTest, MassParticleElementsAlwaysFollowTheParentsLiveMatrices) {
  EmitterRecordFile file(NodeTypeConst_EmitterMassParticle);
  file.U32("MatrixParentInfluenceType", MatrixParentNodeInfluenceTypeConst_OnGenerateTime);
  obj::emitter::MassParticle<res::MassParticle> emitter;
  SizeMassParticleObject(emitter, file.Load<res::MassParticle>(), 1, 1.0f);
  ASSERT_TRUE(obj::emitter::AllocateMassParticleEmitterBuffers(emitter));
  EXPECT_EQ(emitter.ParentMatrices, nullptr);
  RecordPrimitiveParents<StandInSteps>(emitter, 0, 1, &parent_);
  EXPECT_EQ(emitter.Primitives[0].ParentMatrix, &parent_.WorldMatrix);
  EXPECT_EQ(emitter.Primitives[0].ParentScale, &parent_.WorldScale);
  EXPECT_EQ(emitter.ParentSlots[0], &parent_);
}

}  // namespace
}  // namespace lm3
