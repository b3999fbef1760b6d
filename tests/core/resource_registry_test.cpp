/*
 * Checks that the registry's free functions send textures, models and solutions to separate maps,
 * at indices 0, 1 and 2. The fixture attaches its own maps to a private context, so a test can
 * look into a map directly and compare that with what the registry reports. The cases cover
 * duplicate names, absent names, an unknown type and detached maps.
 */
#include "core/resource_registry.h"

#include <gtest/gtest.h>

#include "core/runtime_globals.h"
#include "core/standard_hash.h"

namespace lm3 {
namespace {

int texture = 1;
int model = 2;
int solution = 3;

// A context with the three maps attached, as the host side sets them up.
class ResourceRegistryTest : public ::testing::Test {
 protected:
  // The scope is entered before the body runs, so GetResourceRegistry() below yields the registry
  // of context_ and not that of another context.
  ResourceRegistryTest() : scope_(context_) {
    for (std::uint32_t i = 0; i < ResourceRegistry::kMapCount; ++i) {
      GetResourceRegistry().Maps[i] = &maps_[i];
    }
  }

  // Declared before scope_, which refers to it: members are built in this order and destroyed in
  // reverse.
  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  StandardHash maps_[3];
};

TEST_F(ResourceRegistryTest, ForwardersReachTheMapOfTheirKind) {
  // One name with three different pointers: a forwarder that used the wrong map would return the
  // wrong pointer below.
  AddTextureToRegistry(u"fire", &texture);
  AddModelToRegistry(u"fire", &model);
  AddSolutionToRegistry(u"fire", &solution);
  const ResourceRegistry& registry = GetResourceRegistry();
  EXPECT_EQ(FindInRegistry(registry, ResourceTypeConst_Texture, u"fire", nullptr), &texture);
  EXPECT_EQ(FindInRegistry(registry, ResourceTypeConst_Model, u"fire", nullptr), &model);
  EXPECT_EQ(FindInRegistry(registry, ResourceTypeConst_Lmsln, u"fire", nullptr), &solution);

  RemoveModelFromRegistry(u"fire");
  EXPECT_TRUE(maps_[0].Contains(u"fire"));
  EXPECT_FALSE(maps_[1].Contains(u"fire"));
  EXPECT_TRUE(maps_[2].Contains(u"fire"));
  RemoveTextureFromRegistry(u"fire");
  RemoveSolutionFromRegistry(u"fire");
  EXPECT_FALSE(maps_[0].Contains(u"fire"));
  EXPECT_FALSE(maps_[2].Contains(u"fire"));
}

TEST_F(ResourceRegistryTest, AddKeepsTheFirstResourceLoadedUnderAName) {
  int other = 4;
  AddTextureToRegistry(u"smoke", &texture);
  AddTextureToRegistry(u"smoke", &other);
  EXPECT_EQ(FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Texture, u"smoke", nullptr), &texture);
}

TEST_F(ResourceRegistryTest, FindGivesTheDefaultForAbsentNamesAndUnknownTypes) {
  int fallback = 0;
  AddSolutionToRegistry(u"child", &solution);
  EXPECT_EQ(FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Lmsln, u"orphan", &fallback), &fallback);
  // The name is present in the solution map, so only the type can cause the miss.
  EXPECT_EQ(FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Undefined, u"child", &fallback),
            &fallback);
  RemoveSolutionFromRegistry(u"orphan");  // absent: nothing happens
  EXPECT_TRUE(maps_[2].Contains(u"child"));
}

TEST_F(ResourceRegistryTest, DetachedMapsAreNeitherReadNorWritten) {
  AddTextureToRegistry(u"kept", &texture);
  GetResourceRegistry().DetachMaps();
  for (HashInterface* map : GetResourceRegistry().Maps) {
    EXPECT_EQ(map, nullptr);
  }
  EXPECT_EQ(FindInRegistry(GetResourceRegistry(), ResourceTypeConst_Texture, u"kept", nullptr), nullptr);
  AddTextureToRegistry(u"late", &texture);
  RemoveTextureFromRegistry(u"kept");
  // Read from the map itself, since the registry no longer leads to it. Detaching leaves the
  // entries in place.
  EXPECT_FALSE(maps_[0].Contains(u"late"));
  EXPECT_TRUE(maps_[0].Contains(u"kept"));
}

}  // namespace
}  // namespace lm3
