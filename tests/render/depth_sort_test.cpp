// The depth ordering a Quad emitter prepares before its fill: keys, the
// sort of its live-index list and the depth-sort entries of a depth-sorted
// effect.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/quad_record.h"
#include "render/depth_sort.h"
#include "render/vertex_layout.h"
#include "sim/primitive_records.h"
#include "tests/sim/emitter_record_file.h"

namespace lm3 {
namespace {

using Quad = prim::quad::Primitive;

constexpr float kUnset = 1234.5f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Quads at the given world z (by their translation, or by a field's
// displacement for every other one), under one parent.
class DepthSortTest : public ::testing::Test {
 protected:
  DepthSortTest() { SetIdentityMatrix44(parent_); }

  void Place(const std::vector<float>& z) {
    quads_.assign(z.size(), Quad{});
    live_.clear();
    for (std::size_t i = 0; i < z.size(); ++i) {
      quads_[i].ParentMatrix = &parent_;
      if (i % 2 == 0) {
        quads_[i].TranslateValue = Vector3(1.0f, 2.0f, z[i]);
      } else {
        quads_[i].FieldOffset = Vector3(0.0f, 0.0f, z[i], 0.0f);
      }
      quads_[i].DepthKey = kUnset;
      live_.push_back(static_cast<std::int32_t>(i));
    }
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(live_.size()); }

  Matrix44 parent_;
  std::vector<Quad> quads_;
  std::vector<std::int32_t> live_;
  DrawInfo info_;
};

// The camera looks down -z: the most distant quad (the smallest key) comes
// first, whichever generator record's run each quad belonged to.
TEST_F(DepthSortTest, TheKeyPassSortsFromBackToFront) {
  Place({-2.0f, -10.0f, -6.0f, -1.0f});
  ComputeAndSortQuadDepth(quads_.data(), Count(), live_.data(), info_);
  EXPECT_EQ(live_, (std::vector<std::int32_t>{1, 2, 0, 3}));
  EXPECT_EQ(GetQuadDepthKey(quads_[1]), -10.0f);
}

// The key is the view-space z less the camera's world z.
TEST_F(DepthSortTest, KeysAreViewDepthLessTheCamerasZ) {
  SetMatrixTranslation(info_.InverseViewMatrix, 0.0f, 0.0f, 5.0f);
  SetMatrixTranslation(info_.ViewMatrix, 0.0f, 0.0f, -5.0f);
  SetMatrixTranslation(parent_, 0.0f, 0.0f, 1.0f);
  Place({-2.0f, 3.0f});
  ComputeAndSortQuadDepth(quads_.data(), Count(), live_.data(), info_);
  EXPECT_EQ(GetQuadDepthKey(quads_[0]), (-2.0f + 1.0f - 5.0f) - 5.0f);
  EXPECT_EQ(GetQuadDepthKey(quads_[1]), (0.0f + 1.0f + 3.0f - 5.0f) - 5.0f);
}

// A quad at a NaN position has a key no number orders against; it goes
// after every other, and the sort stays within the list.
TEST_F(DepthSortTest, NaNKeysGoLast) {
  Place({kNaN, -3.0f, kNaN, -9.0f, 0.0f, kNaN, -4.0f});
  ComputeAndSortQuadDepth(quads_.data(), Count(), live_.data(), info_);
  EXPECT_EQ(std::vector<std::int32_t>(live_.begin(), live_.begin() + 4),
            (std::vector<std::int32_t>{3, 6, 1, 4}));
  for (std::size_t i = 4; i < live_.size(); ++i) {
    EXPECT_NE(quads_[static_cast<std::size_t>(live_[i])].DepthKey,
              quads_[static_cast<std::size_t>(live_[i])].DepthKey);
  }
}

// Which work the prepare step does for the effect's flag and the emitter's
// own.
TEST_F(DepthSortTest, PrepareFollowsTheEffectsAndTheEmittersFlags) {
  struct Case {
    std::uint8_t effectSort;
    std::uint8_t emitterSort;
    bool sorted;
    std::uint32_t entries;
  };
  const Case cases[] = {{0, 0, false, 0}, {0, 1, true, 0}, {1, 0, true, 3}, {1, 1, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "effect " << int{c.effectSort} << " emitter "
                                    << int{c.emitterSort});
    test::EmitterRecordFile record(NodeTypeConst_EmitterQuad);
    record.U8("DepthSorted", c.emitterSort);
    Place({-1.0f, -3.0f, -2.0f});
    std::vector<DepthSortEntry> storage(3);
    EmitterDepthList list{0, 3, storage.data()};
    std::uint8_t base[3 * 6 * 24];
    const PrepareContext context{c.effectSort, base, 6 * 24, 7};
    PrepareQuadDepthSort(quads_.data(), Count(), live_.data(), info_, record.Load<res::Quad>(),
                         context, list);
    EXPECT_EQ(live_, c.sorted ? (std::vector<std::int32_t>{1, 2, 0})
                              : (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(GetQuadDepthKey(quads_[0]) == kUnset, !c.sorted);
    EXPECT_EQ(list.Count, c.entries);
  }
}

// One entry per primitive, in the sorted order, at the place its vertices
// will be written.
TEST_F(DepthSortTest, RegistrationPlacesEachQuadAfterTheOneBefore) {
  Place({-1.0f, -3.0f, -2.0f});
  ComputeAndSortQuadDepth(quads_.data(), Count(), live_.data(), info_);
  std::vector<DepthSortEntry> storage(3);
  EmitterDepthList list{0, 3, storage.data()};
  std::uint8_t base[3 * 6 * 32];
  RegisterQuadDepthEntries(quads_.data(), Count(), live_.data(), list,
                           PrepareContext{1, base, 6 * 32, 4});
  ASSERT_EQ(list.Count, 3u);
  const float keys[] = {-3.0f, -2.0f, -1.0f};
  for (std::uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(storage[i].Owner, 4u);
    EXPECT_EQ(storage[i].Count, 1u);
    EXPECT_EQ(storage[i].Vertex, base + i * 6 * 32);
    EXPECT_EQ(storage[i].Depth, keys[i]);
  }
}

// A full list takes no more entries, and an emitter without memory this
// frame registers its primitives at no address.
TEST_F(DepthSortTest, RegistrationCopesWithAFullListAndNoMemory) {
  Place({-1.0f, -3.0f, -2.0f});
  std::vector<DepthSortEntry> storage(2);
  EmitterDepthList list{0, 2, storage.data()};
  RegisterQuadDepthEntries(quads_.data(), Count(), live_.data(), list,
                           PrepareContext{1, nullptr, 6 * 24, 0});
  EXPECT_EQ(list.Count, 2u);
  EXPECT_EQ(storage[0].Vertex, nullptr);
  EXPECT_EQ(storage[1].Vertex, nullptr);
}

}  // namespace
}  // namespace lm3
