/*
 * Checks that a mesh's byte-string texture name is widened to UTF-16 one byte per code unit and
 * then finds the registered texture of exactly that name.
 */
#include <gtest/gtest.h>

#include "core/resource_registry.h"
#include "core/standard_hash.h"
#include "render/model_textures.h"

namespace lm3::model {
namespace {

class StubTexture : public texture::HandleBase {
 public:
  void Bind(std::uint32_t, DrawInfo*) override {}
};

TEST(ModelTexturesTest, MeshTextureNamesFindTheRegisteredTexturesByTheirBytes) {
  EXPECT_EQ(WidenModelName("wood_01"), u"wood_01");
  // Bytes above 0x7F become the code units of the same value.
  EXPECT_EQ(WidenModelName("caf\xe9\xff"), u"caf\u00e9\u00ff");
  EXPECT_EQ(WidenModelName(""), u"");

  StubTexture wood, cafe;
  StandardHash textures;
  textures.Add(u"wood", &wood);
  textures.Add(u"caf\u00e9", &cafe);
  ResourceRegistry registry;
  registry.Maps[ResourceTypeConst_Texture] = &textures;
  // Compares addresses: the lookup returns the registered object itself.
  EXPECT_EQ(FindModelTexture("wood", registry), &wood);
  EXPECT_EQ(FindModelTexture("caf\xe9", registry), &cafe);
  // Case counts, and a prefix is no match either.
  EXPECT_EQ(FindModelTexture("Wood", registry), nullptr);
  EXPECT_EQ(FindModelTexture("woo", registry), nullptr);
  EXPECT_EQ(FindModelTexture(nullptr, registry), nullptr);
  // Without a texture map, even a name that was found before gives null.
  registry.DetachMaps();
  EXPECT_EQ(FindModelTexture("wood", registry), nullptr);
}

}  // namespace
}  // namespace lm3::model
