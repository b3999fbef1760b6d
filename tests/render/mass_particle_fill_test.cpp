// What the MassParticle fill leaves for the draw on the graphics card, and
// the depth keys and entries its elements take in a depth-sorted effect.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/depth_sort_list.h"
#include "render/depth_sort.h"
#include "render/mass_particle_fill.h"
#include "render/mass_particle_gpu_state.h"
#include "sim/primitive_records.h"
#include "tests/render/particle_scene.h"

namespace lm3 {
namespace {

using Element = prim::massparticle::Primitive;

// Two elements under two parents: element 0 under the scene's parent at
// (1, 2, 3) with scale (2, 3, 4), element 1 under another at (9, 8, 7).
struct TwoParents {
  TwoParents() {
    SetMatrixTranslation(scene.Parent, 1.0f, 2.0f, 3.0f);
    scene.ParentScale = Vector3(2.0f, 3.0f, 4.0f);
    SetIdentityMatrix44(otherParent);
    SetMatrixTranslation(otherParent, 9.0f, 8.0f, 7.0f);
    scene.Add();
    Element& second = scene.Add();
    second.ParentMatrix = &otherParent;
    second.ParentScale = &otherScale;
  }

  Element* Elements() { return scene.Primitives.data(); }

  test::PrimitiveScene<Element> scene;
  Matrix44 otherParent;
  Vector3 otherScale{5.0f, 5.0f, 5.0f};
};

TEST(MassParticleFill, StoresTheFirstElementsMatrixAndTheRunsStampAndParentColour) {
  for (const std::uint8_t modeByte : {std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(modeByte));
    TwoParents parents;
    Element* elements = parents.Elements();
    elements[0].Stamped = 1;
    elements[1].Stamped = 1;
    MassParticleGpuState state;
    StoreMassParticleDrawState(state, elements, 1, &parents.scene.ParentColor, modeByte);

    EXPECT_EQ(0, std::memcmp(&state.EmitterMatrix, &parents.scene.Parent, sizeof(Matrix44)));
    EXPECT_EQ(state.EmitterScale.x, 2.0f);
    EXPECT_EQ(state.EmitterScale.y, 3.0f);
    EXPECT_EQ(state.EmitterScale.z, 4.0f);
    EXPECT_EQ(state.EmitterScale.w, 1.0f);
    EXPECT_EQ(state.ParentColor, &parents.scene.ParentColor);
    EXPECT_EQ(state.Element, elements);
    EXPECT_EQ(state.StepPending, 1);
    EXPECT_EQ(state.Premultiplied, modeByte == 1 ? 1 : 0);
    // Only the run's element has its stamp taken.
    EXPECT_EQ(elements[1].Stamped, 0);
    EXPECT_EQ(elements[0].Stamped, 1);
  }
}

TEST(MassParticleFill, AnUnstampedElementLeavesNoStepPending) {
  TwoParents parents;
  MassParticleGpuState state;
  state.StepPending = 1;
  StoreMassParticleDrawState(state, parents.Elements(), 0, &parents.scene.ParentColor, 1);
  EXPECT_EQ(state.StepPending, 0);
}

// Element 0's generator may never have produced it (a generation rate of 0
// at its only chance) while a later generator's element lives.
TEST(MassParticleFill, TakesTheRunsElementWhileTheFirstHasNeverBeenLinked) {
  TwoParents parents;
  Element* elements = parents.Elements();
  elements[0].ParentMatrix = nullptr;
  elements[0].ParentScale = nullptr;
  MassParticleGpuState state;
  StoreMassParticleDrawState(state, elements, 1, &parents.scene.ParentColor, 1);
  EXPECT_EQ(0, std::memcmp(&state.EmitterMatrix, &parents.otherParent, sizeof(Matrix44)));
  EXPECT_EQ(state.EmitterScale.x, 5.0f);
  EXPECT_EQ(state.Element, elements);
}

// The two elements listed nearer first, with room for their entries, as
// node 4 whose write position is `region`.
struct DepthPreparation {
  void Prepare(std::uint8_t depthSortOn) {
    const PrepareContext context{depthSortOn, region, 8, 4};
    PrepareMassParticleDepthSort(parents.Elements(), 2, list.data(), parents.scene.Info, nullptr,
                                 context, depthList);
  }

  TwoParents parents;
  std::vector<std::int32_t> list = {1, 0};
  std::vector<DepthSortEntry> storage = std::vector<DepthSortEntry>(2);
  EmitterDepthList depthList{0, 2, storage.data()};
  std::uint8_t region[16] = {};
};

TEST(MassParticleDepth, ADepthSortedEffectKeysAndRegistersElementsInListOrderWithoutSorting) {
  DepthPreparation depth;
  depth.Prepare(1);
  const Element* elements = depth.parents.Elements();
  // The camera stands at z 10 and looks down -z: key = view z - 10.
  EXPECT_EQ(elements[1].DepthKey, -3.0f - 10.0f);
  EXPECT_EQ(elements[0].DepthKey, -7.0f - 10.0f);
  // The nearer element stays first.
  EXPECT_EQ(depth.list, (std::vector<std::int32_t>{1, 0}));
  ASSERT_EQ(depth.depthList.Count, 2u);
  EXPECT_EQ(depth.storage[0].Owner, 4u);
  EXPECT_EQ(depth.storage[0].Count, 1u);
  EXPECT_EQ(depth.storage[0].Vertex, depth.region);
  EXPECT_EQ(depth.storage[0].Depth, elements[1].DepthKey);
  EXPECT_EQ(depth.storage[1].Vertex, depth.region + 8);
  EXPECT_EQ(depth.storage[1].Depth, elements[0].DepthKey);
}

TEST(MassParticleDepth, WithoutTheEffectsDepthSortNothingIsKeyedOrRegistered) {
  DepthPreparation depth;
  Element* elements = depth.parents.Elements();
  elements[0].DepthKey = 42.0f;
  elements[1].DepthKey = 42.0f;
  depth.Prepare(0);
  EXPECT_EQ(elements[0].DepthKey, 42.0f);
  EXPECT_EQ(elements[1].DepthKey, 42.0f);
  EXPECT_EQ(depth.depthList.Count, 0u);
}

}  // namespace
}  // namespace lm3
