// The fields of an emitter as the instance's update runs them: built for
// every generated primitive, prepared and applied to the live ones in each
// update, with each kind's own owner fields.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/emitter_node_steps.h"
#include "sim/field_collision.h"
#include "tests/sim/effect_instance_fixture.h"
#include "tests/sim/field_record_file.h"

namespace lm3 {
namespace {

using obj::emitter::QuadEmitter;
using obj::emitter::SimpleParticleEmitter;
using test::AddActingField;
using test::AddGenerating;
using test::ChildObject;
using test::OneFrame;
using test::Writer;

// The tests write a small effect, build an instance and step it frame by frame, then read what the
// fields left in the emitter's primitives.
class EmitterFieldsTest : public test::EffectInstanceTest {};

TEST_F(EmitterFieldsTest, GravityPullsEveryLivePrimitiveFrameByFrame) {
  Writer writer;
  const auto quad =
      AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, test::Burst(2, 10));
  const auto gravity = AddActingField(writer, quad, NodeTypeConst_FieldGravity);
  writer.SetF32(gravity, writer.FieldAt(gravity, "Magnitude"), 0.5f);
  writer.SetVec4(gravity, writer.FieldAt(gravity, "Direction"), 0, -1, 0, 1);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& emitter = ChildObject<QuadEmitter>(*root, 0);
  std::vector<float> falls;
  for (int frame = 0; frame < 3; ++frame) {
    UpdateEffectInstance(*root, OneFrame());
    ASSERT_EQ(emitter.LiveTotal, 2);
    for (std::int32_t i = 0; i < emitter.LiveTotal; ++i) {
      // LiveIndices maps the dense run of live primitives to their slots in Primitives, so the
      // slots are not indexed with i directly.
      const auto& primitive = emitter.Primitives[emitter.LiveIndices[i]];
      falls.push_back(primitive.FieldOffset.y);
      EXPECT_EQ(primitive.FieldOffset.w, 1.0f);
    }
  }
  // The pull of 0.5 adds to a speed, and the speed to the offset: speeds 0.5, 1 and 1.5 give
  // offsets -0.5, -1.5 and -3. Each value appears twice because two primitives are alive.
  EXPECT_EQ(falls, (std::vector<float>{-0.5f, -0.5f, -1.5f, -1.5f, -3.0f, -3.0f}));
}

TEST_F(EmitterFieldsTest, APrimitiveCollidesOnceItsLastWorldPositionIsKnown) {
  Writer writer;
  const auto quad =
      AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad, test::Burst(1, 10));
  writer.SetU32(quad, writer.FieldAt(quad, "TranslateType"), TranslateTypeConst_NewtonDynamics);
  // Starting at height 1 with speed -1.5, one step ends at -0.5, so the path crosses the plane at
  // height 0 within a single frame.
  writer.SetVec4(quad, writer.FieldAt(quad, "TranslateValue"), 0, 1, 0, 1);
  writer.SetVec4(quad, writer.FieldAt(quad, "TranslateSpeed"), 0, -1.5f, 0, 1);
  writer.SetVec4(quad, writer.FieldAt(quad, "ScaleValue"), 0.1f, 0.1f, 0.1f, 1);
  const auto plane = AddActingField(writer, quad, NodeTypeConst_FieldCollision);
  writer.SetU32(plane, writer.FieldAt(plane, "PlaneType"), FieldPlaneTypeConst_PlaneZX);
  writer.SetVec4(plane, writer.FieldAt(plane, "Reflection"), 1, 1, 1, 1);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& emitter = ChildObject<QuadEmitter>(*root, 0);

  // Not drawn yet: nothing is known of where it was, so it cannot collide.
  UpdateEffectInstance(*root, OneFrame());
  ASSERT_EQ(emitter.LiveTotal, 1);
  auto& primitive = emitter.Primitives[emitter.LiveIndices[0]];
  EXPECT_TRUE(IsIdentityVector(primitive.LastWorldPosition));
  EXPECT_EQ(primitive.FieldOffset.y, 0.0f);
  // What the vertex fill keeps once the frame has been drawn.
  primitive.LastWorldPosition = Vector3(0, 1, 0);

  UpdateEffectInstance(*root, OneFrame());
  // The translation itself is left at -0.5 below the plane. The field offset of 1 lifts the
  // primitive to 0.5, the mirror image of where it ended, and full reflection turns the speed from
  // -1.5 to 1.5.
  EXPECT_EQ(primitive.TranslateValue.y, -0.5f);
  EXPECT_NEAR(primitive.FieldOffset.y, 1.0f, 1e-6);
  EXPECT_EQ(primitive.TranslateSpeed.y, 1.5f);
  // The cast works because collision is the emitter's one field and there is one primitive, so its
  // state sits at the very start of the block. The radius comes from the scale of 0.1.
  const auto& state = *reinterpret_cast<CollisionFieldState*>(emitter.FieldStates);
  EXPECT_FLOAT_EQ(state.PointRadius, 0.1f);
}

// This kind has one float as its scale instead of a vector, and the wind has to divide by it.
TEST_F(EmitterFieldsTest, ASimpleParticleIsBlownByItsOneScaleValue) {
  Writer writer;
  const auto node =
      AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterSimpleParticle, test::Burst(1));
  writer.SetF32(node, writer.FieldAt(node, "Scale"), 4.0f);
  const auto wind = AddActingField(writer, node, NodeTypeConst_FieldWind);
  writer.SetU8(wind, writer.FieldAt(wind, "MagnitudeDividedByScale"), 1);
  writer.SetF32(wind, writer.FieldAt(wind, "Magnitude"), 1.0f);
  writer.SetVec4(wind, writer.FieldAt(wind, "Direction"), 1, 0, 0, 1);
  ControlNullObject* root = Build(writer);
  ASSERT_NE(root, nullptr);
  auto& emitter = ChildObject<SimpleParticleEmitter>(*root, 0);
  std::vector<float> drift;
  for (int frame = 0; frame < 3; ++frame) {
    UpdateEffectInstance(*root, OneFrame());
    drift.push_back(emitter.Primitives[emitter.LiveIndices[0]].FieldOffset.x);
  }
  // Magnitude 1 over scale 4 adds 0.25 to the speed in each frame: speeds 0.25, 0.5 and 0.75 sum
  // to 0.25, 0.75 and 1.5.
  EXPECT_EQ(drift, (std::vector<float>{0.25f, 0.75f, 1.5f}));
}

}  // namespace
}  // namespace lm3
