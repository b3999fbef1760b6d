// What the MassParticle point-sprite draw hands the graphics card, worked
// out from the record, the emitter's matrix, the node's parameters, the
// element and the parent's colour.

#include <gtest/gtest.h>

#include <cstdint>

#include "render/mass_particle_draw_values.h"
#include "tests/support/mass_particle_record_writer.h"
#include "tests/support/vector_expectations.h"

namespace lm3 {
namespace {

using test::ExpectVector;
using Writer = test::MassParticleRecordWriter;

TEST(MassParticleDrawValuesTest, ProgramByGoalAndPremultipliedColour) {
  struct Case {
    std::uint32_t goal;
    std::uint8_t premultiplied;
    std::uint32_t program;
  };
  const Case cases[] = {{FieldGoalShapeTypeConst_Point, 0, 0},
                        {FieldGoalShapeTypeConst_Sphere, 0, 1},
                        {FieldGoalShapeTypeConst_Model, 0, 1},
                        {FieldGoalShapeTypeConst_Point, 1, 2},
                        {FieldGoalShapeTypeConst_Cube, 1, 3}};
  for (const Case& c : cases) {
    Writer writer;
    writer.U32("GoalShapeType", c.goal);
    EXPECT_EQ(GetDrawProgramIndex(writer.Build(), c.premultiplied), c.program)
        << c.goal << ", " << int{c.premultiplied};
  }
}

// Only particles that follow their emitter are drawn in its matrix; the
// effect's offset moves every kind, and the matrix stays affine.
TEST(MassParticleDrawValuesTest, WorldMatrixFollowsTheEmitterOnlyWhenOn) {
  Matrix44 emitter;
  SetIdentityMatrix44(emitter);
  emitter.m[0] = 2.0f;   // x scaled by 2
  emitter.m[12] = 10.0f;
  emitter.m[13] = 20.0f;
  emitter.m[15] = 3.0f;  // not affine
  const Vector4 offset(1.0f, 2.0f, 3.0f, 1.0f);
  struct Case {
    std::uint32_t type;
    float scaleX, x, y, z;
  };
  const Case cases[] = {{MatrixParentNodeInfluenceTypeConst_On, 2, 11, 22, 3},
                        {MatrixParentNodeInfluenceTypeConst_Off, 1, 1, 2, 3},
                        {MatrixParentNodeInfluenceTypeConst_OnGenerateTime, 1, 1, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Writer writer;
    writer.U32("MatrixParentInfluenceType", c.type);
    const Matrix44 world = GetDrawWorldMatrix(writer.Build(), emitter, offset);
    EXPECT_EQ(world.m[0], c.scaleX);
    EXPECT_EQ(world.m[5], 1.0f);
    EXPECT_EQ(world.m[12], c.x);
    EXPECT_EQ(world.m[13], c.y);
    EXPECT_EQ(world.m[14], c.z);
    EXPECT_EQ(world.m[15], 1.0f);
  }
}

TEST(MassParticleDrawValuesTest, ColourScaleBlendsTowardsTheParentByTheRates) {
  const Vector4 node(0.5f, 1.0f, 2.0f, 0.5f);
  const Vector4 element(1.0f, 0.5f, 0.25f, 0.75f);
  const Vector4 parent(0.0f, 1.0f, 0.75f, 0.5f);
  struct Case {
    const char* what;
    std::uint32_t alphaType;
    float colourRate, alphaRate;
    Vector4 expected;
  };
  const Case cases[] = {
      {"no influence", AlphaParentNodeInfluenceTypeConst_Off, 0, 0,
       {0.5f, 0.5f, 0.5f, 0.375f}},
      {"the parent's colour and alpha", AlphaParentNodeInfluenceTypeConst_Off, 1, 1,
       {0.0f, 1.0f, 1.5f, 0.25f}},
      // rgb halfway: (0.5, 0.75, 0.5); alpha halfway: 0.625.
      {"halfway", AlphaParentNodeInfluenceTypeConst_Off, 0.5f, 0.5f,
       {0.25f, 0.75f, 1.0f, 0.3125f}},
      // On multiplies: rate 0 leaves the element's alpha, 0.5 gives
      // 0.75 x 0.5 x 0.5.
      {"alpha On, rate 0", AlphaParentNodeInfluenceTypeConst_On, 0, 0,
       {0.5f, 0.5f, 0.5f, 0.375f}},
      {"alpha On, rate 0.5", AlphaParentNodeInfluenceTypeConst_On, 0, 0.5f,
       {0.5f, 0.5f, 0.5f, 0.09375f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Writer writer;
    writer.U32("AlphaParentInfluenceType", c.alphaType)
        .F32("ColorParentInfluenceRate", c.colourRate)
        .F32("AlphaParentInfluenceRate", c.alphaRate);
    ExpectVector(GetDrawColorScale(writer.Build(), node, element, parent), c.expected.x,
                 c.expected.y, c.expected.z, c.expected.w);
  }
}

}  // namespace
}  // namespace lm3
