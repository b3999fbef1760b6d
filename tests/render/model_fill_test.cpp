// What the Model fill writes for one run: the world matrix of each
// ModelType in both fill sets, the copies that cannot be oriented, the
// colour, texture offset and age of every record, the movement tracking
// that orients the next frame's Directional copies, and which copies turn
// the facing point.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/model_record.h"
#include "core/vector.h"
#include "render/draw_states.h"
#include "render/fill_context.h"
#include "render/model_fill.h"
#include "render/model_instance_record.h"
#include "sim/primitive_records.h"
#include "tests/render/particle_scene.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

constexpr float kQuarterTurn = 1.57079637f;
constexpr float kTolerance = 1e-5f;

// One model copy under the scene's camera (right +y, up -x, back +z, at
// (0, 0, 10)): scale 1, no rotation, white, at the origin of an identity
// parent, never seen moving.
struct ModelScene : test::PrimitiveScene<prim::model::Primitive> {
  ModelScene() : Copy(Add()) {
    Copy.ScaleValue = Vector3(1.0f, 1.0f, 1.0f);
    Copy.Color = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Context.ParentColor = &ParentColor;
  }

  prim::model::Primitive& Copy;
  FillContext Context;
};

// Room for `records` instance records, and one record of pattern after
// them that no fill may touch.
struct RecordMemory : test::VertexMemory {
  explicit RecordMemory(std::int32_t records = 1)
      : VertexMemory(kModelInstanceBytes, records) {}

  ModelInstanceRecord Record(std::int32_t i) const {
    ModelInstanceRecord record;
    std::memcpy(&record, Vertex(i), sizeof(record));
    return record;
  }

  ModelDrawState DrawState{kModelInstanceBytes};
};

void FillSceneCopy(ModelScene& scene, const res::Model* record, std::uint8_t modeByte,
                   RecordMemory& memory) {
  const std::int32_t list[1] = {0};
  scene.Context.RunCount = 1;
  FillModelVertices(memory.DrawState, &scene.Copy, 1, list, scene.Info, scene.Context, record,
                    memory.Region(), modeByte);
}

const res::Model* LoadModel(test::EmitterRecordFile& file, std::uint32_t modelType) {
  return file.U32("ModelType", modelType).Load<res::Model>();
}

// Rows 0 to 2 of the world matrix over all four columns (the fourth 0) and
// the translation row.
void ExpectWorld(const Matrix44& world, const Vector3 (&rows)[3], const Vector3& translation) {
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(world(r, 0), rows[r].x, kTolerance);
    EXPECT_NEAR(world(r, 1), rows[r].y, kTolerance);
    EXPECT_NEAR(world(r, 2), rows[r].z, kTolerance);
    EXPECT_EQ(world(r, 3), 0.0f);
  }
  EXPECT_NEAR(world(3, 0), translation.x, kTolerance);
  EXPECT_NEAR(world(3, 1), translation.y, kTolerance);
  EXPECT_NEAR(world(3, 2), translation.z, kTolerance);
  EXPECT_EQ(world(3, 3), 1.0f);
}

// Rotation (a, 0, c) with a quarter turn each: Mode1 turns Z, then X
// (x -> y -> z), Mode0 X, then Z (x -> x -> y). The scaled, turned copy
// then goes through the parent, which doubles it and moves it by
// (10, 20, 30), and the field offset moves it on.
TEST(ModelFill, StandardCopiesTurnInTheirSetsOrderThenFollowTheirParent) {
  struct StandardCase {
    std::string name;
    std::uint8_t modeByte;
    Vector3 rows[3];
  };
  const std::vector<StandardCase> cases = {
      {"Mode1", 1, {{0, 0, 4}, {-6, 0, 0}, {0, -8, 0}}},
      {"Mode0", 0, {{0, 4, 0}, {0, 0, 6}, {8, 0, 0}}},
      {"UnknownModeByteIsMode0", 2, {{0, 4, 0}, {0, 0, 6}, {8, 0, 0}}},
  };
  for (const StandardCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
    const auto* record = LoadModel(file, ModelTypeConst_Standard);
    ModelScene scene;
    SetMatrix44Elements(scene.Parent, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1);
    scene.Copy.ScaleValue = Vector3(2.0f, 3.0f, 4.0f);
    scene.Copy.RotateValue = Vector3(kQuarterTurn, 0.0f, kQuarterTurn);
    scene.Copy.TranslateValue = Vector3(1.0f, 2.0f, 3.0f);
    scene.Copy.FieldOffset = Vector3(0.5f, 0.0f, -1.0f);
    RecordMemory memory;
    FillSceneCopy(scene, record, c.modeByte, memory);
    ExpectWorld(memory.Record(0).World, c.rows, Vector3(12.5f, 24.0f, 35.0f));
    EXPECT_TRUE(memory.TailUntouched());
  }
}

// Not turned, a billboard's axes are the camera's; turned a quarter turn
// about its own z and stretched twice along its own x by the parent's
// scale, its x axis runs along the camera's up and its y axis twice along
// the camera's left. Either way it stands at its world position.
TEST(ModelFill, BillboardCopiesTakeTheCamerasAxesTurnedAboutTheirOwnZ) {
  struct BillboardCase {
    std::string name;
    float rotationZ;
    Vector3 parentScale;
    Vector3 rows[3];
  };
  const std::vector<BillboardCase> cases = {
      {"Upright", 0.0f, {1, 1, 1}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
      {"TurnedAndStretched", kQuarterTurn, {2, 1, 1}, {{-1, 0, 0}, {0, -2, 0}, {0, 0, 1}}},
  };
  for (const BillboardCase& c : cases) {
    for (const std::uint8_t modeByte : {0, 1}) {
      SCOPED_TRACE(c.name + " mode " + std::to_string(modeByte));
      test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
      const auto* record = LoadModel(file, ModelTypeConst_Billboard);
      ModelScene scene;
      SetMatrixTranslation(scene.Parent, 10.0f, 0.0f, 0.0f);
      scene.ParentScale = c.parentScale;
      scene.Copy.RotateValue = Vector3(0.5f, 0.25f, c.rotationZ);
      scene.Copy.TranslateValue = Vector3(1.0f, 2.0f, 3.0f);
      scene.Copy.FieldOffset = Vector3(0.0f, 0.0f, 1.0f);
      RecordMemory memory;
      FillSceneCopy(scene, record, modeByte, memory);
      ExpectWorld(memory.Record(0).World, c.rows, Vector3(11.0f, 2.0f, 4.0f));
    }
  }
}

// The copy's +z turns toward the facing point with +y kept up, after its
// scale, its turn about z and its parent's scale; a facing point on the
// copy leaves only those.
TEST(ModelFill, FacingCopiesTurnTheirZAxisToTheFacingPoint) {
  struct FacingCase {
    std::string name;
    Vector3 facingPoint;
    Vector3 rows[3];
  };
  const std::vector<FacingCase> cases = {
      {"PointAlongX", {6, 2, 3}, {{0, 0, -2}, {0, 1, 0}, {1, 0, 0}}},
      {"PointOnTheCopy", {1, 2, 3}, {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
    const auto* record = LoadModel(file, ModelTypeConst_Facing);
    ModelScene scene;
    scene.ParentScale = Vector3(2.0f, 1.0f, 1.0f);
    scene.Copy.TranslateValue = Vector3(1.0f, 2.0f, 3.0f);
    scene.Context.FacingPoint = c.facingPoint;
    RecordMemory memory;
    FillSceneCopy(scene, record, 1, memory);
    ExpectWorld(memory.Record(0).World, c.rows, Vector3(1.0f, 2.0f, 3.0f));
  }
}

// +y turns onto the direction of travel: moving up keeps the copy as it
// is, moving down turns it half a turn about z. A DirectionalPolyline copy
// moving along +x then rolls about its travel until its +z faces the
// camera, which stands below it.
TEST(ModelFill, DirectionalCopiesTurnTheirYAxisOntoTheirMovement) {
  struct DirectionalCase {
    std::string name;
    std::uint32_t modelType;
    Vector3 lastPosition;
    Vector3 rows[3];
  };
  const std::vector<DirectionalCase> cases = {
      {"Up", ModelTypeConst_Directional, {0, 4, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"Down", ModelTypeConst_Directional, {0, 6, 0}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
      {"AlongXFacingTheCamera", ModelTypeConst_DirectionalPolyline, {-1, 5, 0},
       {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}},
  };
  for (const DirectionalCase& c : cases) {
    for (const std::uint8_t modeByte : {0, 1}) {
      SCOPED_TRACE(c.name + " mode " + std::to_string(modeByte));
      test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
      const auto* record = LoadModel(file, c.modelType);
      ModelScene scene;
      SetMatrixTranslation(scene.Info.InverseViewMatrix, 0.0f, -5.0f, 0.0f);
      scene.Copy.TranslateValue = Vector3(0.0f, 5.0f, 0.0f);
      scene.Copy.LastWorldPosition = c.lastPosition;
      scene.Copy.MovementDirection = Vector3(0.0f, 0.0f, 1.0f);
      RecordMemory memory;
      FillSceneCopy(scene, record, modeByte, memory);
      ExpectWorld(memory.Record(0).World, c.rows, Vector3(0.0f, 5.0f, 0.0f));
    }
  }
}

// Fill after fill: a fresh copy has not been seen moving and collapses onto
// its position; the tracking after that fill gives its next fill the
// direction it moved in (+x); standing still, it keeps that direction.
TEST(ModelFill, ACopyThatStopsKeepsTheDirectionOfItsLastMove) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
  const auto* record = LoadModel(file, ModelTypeConst_Directional);
  ModelScene scene;
  const Vector3 collapsed[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  const Vector3 alongX[3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};

  scene.Copy.TranslateValue = Vector3(3.0f, 0.0f, 0.0f);
  RecordMemory first;
  FillSceneCopy(scene, record, 1, first);
  ExpectWorld(first.Record(0).World, collapsed, Vector3(3.0f, 0.0f, 0.0f));

  scene.Copy.TranslateValue = Vector3(4.0f, 0.0f, 0.0f);
  RecordMemory moving;
  FillSceneCopy(scene, record, 1, moving);
  ExpectWorld(moving.Record(0).World, alongX, Vector3(4.0f, 0.0f, 0.0f));

  RecordMemory standing;
  FillSceneCopy(scene, record, 1, standing);
  ExpectWorld(standing.Record(0).World, alongX, Vector3(4.0f, 0.0f, 0.0f));
}

// A Directional copy not yet seen moving, and any copy of a ModelType the
// runtime does not know, gets a zero 3x3 at its placed position; the whole
// record is written, so nothing of what the memory held before is drawn.
TEST(ModelFill, CopiesThatCannotBeOrientedCollapseOntoTheirPlace) {
  struct CollapsedCase {
    std::string name;
    std::uint32_t modelType;
  };
  const std::vector<CollapsedCase> cases = {
      {"DirectionalNotYetMoving", ModelTypeConst_Directional},
      {"DirectionalPolylineNotYetMoving", ModelTypeConst_DirectionalPolyline},
      {"UnknownType", 5},
      {"UnknownLargeType", 0xFFFFFFFFu},
  };
  const Vector3 zero[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  for (const CollapsedCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
    const auto* record = LoadModel(file, c.modelType);
    ModelScene scene;
    SetMatrixTranslation(scene.Parent, 10.0f, 0.0f, 0.0f);
    scene.Copy.TranslateValue = Vector3(1.0f, 2.0f, 3.0f);
    scene.Copy.FieldOffset = Vector3(0.0f, 1.0f, 0.0f);
    RecordMemory memory;
    FillSceneCopy(scene, record, 1, memory);
    const ModelInstanceRecord written = memory.Record(0);
    ExpectWorld(written.World, zero, Vector3(11.0f, 3.0f, 3.0f));
    EXPECT_EQ(written.Color[3], 1.0f);
    EXPECT_EQ(written.Age, 0.0f);
    EXPECT_TRUE(memory.TailUntouched());
  }
}

struct ColorCase {
  std::string name;
  std::uint8_t modeByte;
  std::uint32_t blend;
  float colorRate;
  std::uint32_t alphaInfluence;
  float alphaRate;
  Vector4 own;
  Vector4 parent;
  Vector4 expected;
};

// The record's colour stays a float: blended, premultiplied for the Mode1
// additive blends, never scaled or clamped.
TEST(ModelFill, RecordColorsBlendWithTheParentAndPremultiplyOnlyAdditiveMode1Fills) {
  const Vector4 own(1.0f, 0.5f, 0.25f, 0.5f);
  const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
  const Vector4 black(0.0f, 0.0f, 0.0f, 1.0f);
  const std::vector<ColorCase> cases = {
      {"Mode1AddPremultiplies", 1, BlendTypeConst_Add, 0, 0, 0, own, black, {0.5f, 0.25f, 0.125f, 0.5f}},
      {"Mode1SubPremultiplies", 1, BlendTypeConst_Sub, 0, 0, 0, own, black, {0.5f, 0.25f, 0.125f, 0.5f}},
      {"Mode0AddIsPlain", 0, BlendTypeConst_Add, 0, 0, 0, own, black, own},
      {"Mode1SemitransIsPlain", 1, BlendTypeConst_Semitrans, 0, 0, 0, own, black, own},
      {"ColorRateBlends", 0, BlendTypeConst_Non, 0.5f, 0, 0, own, white, {1.0f, 0.75f, 0.625f, 0.5f}},
      {"PremultipliedThenBlended", 1, BlendTypeConst_Add, 0.5f, 0, 0, own, white, {0.75f, 0.625f, 0.5625f, 0.5f}},
      {"AlphaOnRate0KeepsOwnAlpha", 1, BlendTypeConst_Non, 0, 1, 0, own, {1, 1, 1, 0}, own},
      {"AlphaOnMultiplies", 1, BlendTypeConst_Non, 0, 1, 0.5f, own, {1, 1, 1, 0.5f}, {1.0f, 0.5f, 0.25f, 0.125f}},
      {"AlphaOffBlends", 1, BlendTypeConst_Non, 0, 0, 0.5f, own, {1, 1, 1, 0}, {1.0f, 0.5f, 0.25f, 0.25f}},
      {"NeitherScaledNorClamped", 0, BlendTypeConst_Non, 0, 0, 0, {2, -1, 0, 3}, black, {2, -1, 0, 3}},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
    file.U32("BlendType", c.blend)
        .F32("ColorParentInfluenceRate", c.colorRate)
        .U32("AlphaParentInfluenceType", c.alphaInfluence)
        .F32("AlphaParentInfluenceRate", c.alphaRate);
    const auto* record = LoadModel(file, ModelTypeConst_Standard);
    ModelScene scene;
    scene.Copy.Color = c.own;
    scene.ParentColor = c.parent;
    RecordMemory memory;
    FillSceneCopy(scene, record, c.modeByte, memory);
    const ModelInstanceRecord written = memory.Record(0);
    EXPECT_EQ(written.Color[0], c.expected.x);
    EXPECT_EQ(written.Color[1], c.expected.y);
    EXPECT_EQ(written.Color[2], c.expected.z);
    EXPECT_EQ(written.Color[3], c.expected.w);
  }
}

// Records lie back to back in list order, each with its copy's texture
// offset and its age: the life clock's 16.16 frames as a float.
TEST(ModelFill, EachRecordHoldsItsCopysTextureOffsetAndAgeInListOrder) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
  const auto* record = LoadModel(file, ModelTypeConst_Standard);
  ModelScene scene;
  prim::model::Primitive copies[2] = {scene.Copy, scene.Copy};
  copies[0].Life.Clock = 2 * 65536;
  copies[0].TextureScrollU = 0.5f;
  copies[0].TextureScrollV = 0.125f;
  copies[0].TranslateValue = Vector3(7.0f, 0.0f, 0.0f);
  copies[1].Life.Clock = 229376;
  copies[1].TextureScrollU = 0.25f;
  copies[1].TextureScrollV = -0.75f;
  const std::int32_t list[2] = {1, 0};
  scene.Context.RunCount = 2;
  RecordMemory memory(2);
  FillModelVertices(memory.DrawState, copies, 2, list, scene.Info, scene.Context, record,
                    memory.Region(), 1);
  const ModelInstanceRecord first = memory.Record(0);
  EXPECT_EQ(first.Age, 3.5f);
  EXPECT_EQ(first.TextureOffset[0], 0.25f);
  EXPECT_EQ(first.TextureOffset[1], -0.75f);
  EXPECT_EQ(first.World(3, 0), 0.0f);
  const ModelInstanceRecord second = memory.Record(1);
  EXPECT_EQ(second.Age, 2.0f);
  EXPECT_EQ(second.TextureOffset[0], 0.5f);
  EXPECT_EQ(second.TextureOffset[1], 0.125f);
  EXPECT_EQ(second.World(3, 0), 7.0f);
  EXPECT_TRUE(memory.TailUntouched());
}

TEST(ModelFill, CopiesAreTrackedWhenTheyFaceTheirMovementOrACollisionWatchesThem) {
  struct TrackingCase {
    std::string name;
    std::uint32_t modelType;
    std::vector<std::uint32_t> children;
    bool tracked;
  };
  const std::vector<TrackingCase> cases = {
      {"StandardAlone", ModelTypeConst_Standard, {}, false},
      {"StandardWithOtherFields", ModelTypeConst_Standard, {NodeTypeConst_FieldWind}, false},
      {"StandardWithCollision", ModelTypeConst_Standard,
       {NodeTypeConst_FieldGravity, NodeTypeConst_FieldCollision}, true},
      {"BillboardWithCollision", ModelTypeConst_Billboard, {NodeTypeConst_FieldCollision}, true},
      {"Directional", ModelTypeConst_Directional, {}, true},
      {"DirectionalPolyline", ModelTypeConst_DirectionalPolyline, {}, true},
      {"UnknownTypeWithCollision", 5, {NodeTypeConst_FieldCollision}, true},
  };
  for (const TrackingCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
    for (const std::uint32_t child : c.children) {
      file.Child(child);
    }
    const auto* record = LoadModel(file, c.modelType);
    ModelScene scene;
    scene.Copy.TranslateValue = Vector3(3.0f, 0.0f, 0.0f);
    RecordMemory memory;
    FillSceneCopy(scene, record, 1, memory);
    EXPECT_EQ(scene.Copy.LastWorldPosition.x, c.tracked ? 3.0f : 0.0f);
    EXPECT_EQ(scene.Copy.MovementDirection.x, c.tracked ? 3.0f : 0.0f);
  }
}

// A run the draw table gave no memory is neither written nor tracked.
TEST(ModelFill, ARunWithoutMemoryIsNeitherWrittenNorTracked) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
  const auto* record = LoadModel(file, ModelTypeConst_Directional);
  ModelScene scene;
  scene.Copy.TranslateValue = Vector3(3.0f, 0.0f, 0.0f);
  const std::int32_t list[1] = {0};
  scene.Context.RunCount = 1;
  ModelDrawState drawState{kModelInstanceBytes};
  FillModelVertices(drawState, &scene.Copy, 1, list, scene.Info, scene.Context, record, nullptr,
                    1);
  EXPECT_EQ(scene.Copy.LastWorldPosition.x, 0.0f);
  EXPECT_EQ(scene.Copy.MovementDirection.w, 1.0f);
}

// Only Facing models move the facing point (render/facing_frame.h chooses
// it by FacingType).
TEST(ModelFill, OnlyFacingModelsTurnTheFacingPoint) {
  const Vector3 instance(7.0f, 8.0f, 9.0f);
  for (const std::uint32_t modelType : {ModelTypeConst_Facing, ModelTypeConst_Billboard}) {
    SCOPED_TRACE(modelType);
    test::EmitterRecordFile file(NodeTypeConst_EmitterModel);
    file.U32("FacingType", FacingTypeConst_Camera);
    const auto* record = LoadModel(file, modelType);
    ModelScene scene;
    scene.Context.FacingPoint = instance;
    SetModelFacingPoint(scene.Context, scene.Info, record);
    EXPECT_EQ(scene.Context.FacingPoint.z, modelType == ModelTypeConst_Facing ? 10.0f : 9.0f);
  }
}

}  // namespace
}  // namespace lm3
