// The instance ring of a node: how many instances each frame makes, where
// they go, and in which order the ring is visited.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/instance_state.h"
#include "core/update_info.h"
#include "sim/effect_instance.h"
#include "sim/instance_ring.h"

namespace lm3 {
namespace {

// A node whose one generator asks for a given count each frame; the calls
// the generation makes are logged.
class InstanceRingTest : public ::testing::Test {
 protected:
  InstanceRingTest() {
    node_.InstanceCapacity = 4;
    node_.ActiveGeneratorCount = 1;
    node_.ParentPointers = parents_;
    node_.LiveIndices = live_;
  }

  void Generate(std::int32_t count, float rate = 1.0f) {
    UpdateInfo update;
    update.SetFrameDelta(1.0f);
    update.SetGenerationRate(rate);
    GenerateNodeInstances(
        node_, update, [count](std::int32_t) { return count; },
        [this](std::int32_t first, std::int32_t end, InstanceState* parent) {
          EXPECT_EQ(parent, &parent_);
          log_.push_back("create " + std::to_string(first) + "-" + std::to_string(end));
        },
        [this](std::int32_t first, std::int32_t end) {
          log_.push_back("init " + std::to_string(first) + "-" + std::to_string(end));
        });
  }

  std::vector<std::uint32_t> Listed() {
    ListNodeInstances(node_, [](std::int32_t) { return true; });
    return std::vector<std::uint32_t>(live_, live_ + node_.LiveListLength);
  }

  InstanceState parent_{};
  InstanceState* parents_[1] = {&parent_};
  std::uint32_t live_[8] = {};
  ControlNullObject node_;
  std::vector<std::string> log_;
};

TEST_F(InstanceRingTest, ABurstLargerThanTheRingIsCutToTheCapacity) {
  node_.InstanceCapacity = 3;
  Generate(5);
  EXPECT_EQ(log_, (std::vector<std::string>{"create 0-3", "init 0-3"}));
  EXPECT_EQ(node_.InstanceRingPosition, 0);
  EXPECT_EQ(node_.LiveCount, 3);
  EXPECT_EQ(node_.FractionalCounter, 0.0f);
}

TEST_F(InstanceRingTest, ABatchThatReachesTheRingEndGoesOnAtItsStart) {
  Generate(2);
  log_.clear();
  Generate(3);
  // Both parts are created before either is initialised.
  EXPECT_EQ(log_, (std::vector<std::string>{"create 2-4", "create 0-1", "init 2-4", "init 0-1"}));
  EXPECT_EQ(node_.InstanceRingPosition, 1);
  EXPECT_EQ(node_.LiveCount, 4);
  // A full ring is visited from its oldest slot on.
  EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{1, 2, 3, 0}));
}

TEST_F(InstanceRingTest, AHalfGenerationRateMakesAnInstanceEverySecondFrame) {
  std::vector<std::int32_t> made;
  for (int frame = 0; frame < 4; ++frame) {
    const std::int32_t before = node_.LiveCount;
    Generate(1, 0.5f);
    made.push_back(node_.LiveCount - before);
  }
  EXPECT_EQ(made, (std::vector<std::int32_t>{0, 1, 0, 1}));
}

TEST_F(InstanceRingTest, CountsBeyondTheIntegerRangeSaturate) {
  node_.InstanceCapacity = 2;
  Generate(INT32_MAX, 4.0f);
  EXPECT_EQ(node_.LiveCount, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"create 0-2", "init 0-2"}));
}

TEST_F(InstanceRingTest, ARingNotYetFullIsVisitedFromItsStart) {
  Generate(3);
  EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{0, 1, 2}));
  ListNodeInstances(node_, [](std::int32_t slot) { return slot != 1; });
  EXPECT_EQ(std::vector<std::uint32_t>(live_, live_ + node_.LiveListLength),
            (std::vector<std::uint32_t>{0, 2}));
}

}  // namespace
}  // namespace lm3
