// What the effects of a target's players share through its manager: files,
// textures and models read once per name and released with their last use.
#include <gtest/gtest.h>

#include "core/resource_registry.h"
#include "core/runtime_globals.h"
#include "effect_player_fixture.h"
#include "plugin/adapters/lm_binary.h"
#include "plugin/lm_model.h"
#include "plugin/lm_texture.h"
#include "render/d3d/model_buffers.h"
#include "tools/dds_file_writer.h"
#include "tools/sample_models.h"

namespace lm3::test {
namespace {

using host::CallMethod;

// Checks the sharing from two sides: the manager's cache, through its maps and reference counts,
// and the runtime's resource registry, through a lookup by type and name. In each test one player
// gets its manager at the first frame; a slot assigned before that waits for the frame, a later
// one loads at once. Storage's count of opens tells a shared resource from one read again. A
// pointer taken from the cache may be followed only while some slot still uses the resource.
class EffectResourcesTest : public EffectPlayerTest {
 protected:
  // A 4 x 4 texture of one colour.
  void WriteTexture(const std::wstring& name) {
    Write(name, tools::WriteDdsFile(4, 4, std::vector<std::uint32_t>(16, 0xFF336699)));
  }
  // The registry getter takes no manager, so the lookup must run while the scope returned by Enter
  // is alive. The result is the address of the handle base, so callers cast their object to that
  // base before they compare.
  void* Registered(LMManager* manager, ResourceTypeConst type, const char16_t* name) {
    auto scope = manager->Enter();
    return FindInRegistry(GetResourceRegistry(), type, name, nullptr);
  }
  // Null means that the name is not cached at all. A cached entry whose file gave nothing comes
  // back as an object with a null texture() instead.
  const LMTexture* TextureOf(LMManager* manager, const std::u16string& name) {
    auto found = manager->cache().textures().find(name);
    if (found == manager->cache().textures().end()) return nullptr;
    return static_cast<const LMTexture*>(found->second.object);
  }
};

TEST_F(EffectResourcesTest, ATextureNamedTwiceIsReadOnceAndKeptForTheFileStillPlaying) {
  Lumora* player = NewPlayer();
  // Prepares the player before any slot is assigned, so the loads below happen inside LoadEffect
  // and manager() is already set when it is read.
  ASSERT_TRUE(Frame());
  // The effects name the texture without its extension; the cache and the registry use that bare
  // name too.
  WriteTexture(L"spark.dds");
  Writer both = QuadEffect();
  both.AddTextureName(u"spark");
  both.AddTextureName2(u"spark");
  Write(L"both.lmb", both);
  Writer once = QuadEffect();
  once.AddTextureName(u"spark");
  Write(L"once.lmb", once);

  LoadEffect(player, L"both", L"both.lmb");
  LoadEffect(player, L"once", L"once.lmb");
  LMManager* manager = player->manager();
  EXPECT_EQ(host().storage().opens(), 3);  // two effect files, one texture
  const LMTexture* spark = TextureOf(manager, u"spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_NE(spark->texture(), nullptr);
  // One use for each name in a file, not for each file: two from "both" and one from "once".
  EXPECT_EQ(spark->GetRefCount(), 3);
  EXPECT_EQ(Registered(manager, ResourceTypeConst_Texture, u"spark"),
            static_cast<const texture::HandleBase*>(spark));

  // A script loading another file into the slot gives "both" back.
  LoadEffect(player, L"both", L"");
  // Giving "both" back drops its two uses, 3 - 2 = 1, so the texture lives on for "once".
  EXPECT_EQ(spark->GetRefCount(), 1);
  EXPECT_NE(Registered(manager, ResourceTypeConst_Texture, u"spark"), nullptr);
  ASSERT_TRUE(CallMethod(ScriptOf(player), L"clear").ok());
  EXPECT_TRUE(manager->cache().textures().empty());
  EXPECT_TRUE(manager->cache().effectFiles().empty());
  // Looked up by name, since the last use has ended and spark must not be followed any more.
  EXPECT_EQ(Registered(manager, ResourceTypeConst_Texture, u"spark"), nullptr);
}

TEST_F(EffectResourcesTest, TexturesThatCannotBeMadeStayCachedWithoutATexture) {
  // This file opens and reads well but is no DDS file, being shorter than the format's 128 bytes
  // of magic and header. "absent" is never written, so the two names fail at different steps and
  // must end in the same state.
  Write(L"noise.dds", std::vector<std::uint8_t>(64, 0x5A));
  Writer writer = QuadEffect();
  writer.AddTextureName(u"noise");
  writer.AddTextureName(u"absent");
  Write(L"a.lmb", writer);
  Lumora* player = NewPlayer();
  LoadEffect(player, L"s", L"a.lmb");
  ASSERT_TRUE(Frame());
  ASSERT_NE(Slot(player, L"s").effect(), nullptr);
  LMManager* manager = player->manager();
  for (const char16_t* name : {u"noise", u"absent"}) {
    const LMTexture* texture = TextureOf(manager, name);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->texture(), nullptr);
    EXPECT_NE(Registered(manager, ResourceTypeConst_Texture, name), nullptr);
  }
  // Only the file that could not be opened is logged.
  ASSERT_EQ(host().log().lines().size(), 1u);
  EXPECT_EQ(host().log().lines()[0].text, L"absent.dds:failed to load file");
}

TEST_F(EffectResourcesTest, AModelIsReadOnceForEveryFileThatNamesItAndRemakesItsBuffersAfterALoss) {
  Write(L"cube.q3r", tools::WriteSampleModel().bytes);
  Write(L"junk.q3r", std::vector<std::uint8_t>(16, 0));
  Writer a = QuadEffect();
  a.AddModelName(u"cube");
  a.AddModelName(u"junk");
  a.AddModelName(u"absent");
  Write(L"a.lmb", a);
  Writer b = QuadEffect();
  b.AddModelName(u"cube");
  Write(L"b.lmb", b);
  Lumora* player = NewPlayer();
  LoadEffect(player, L"a", L"a.lmb");
  LoadEffect(player, L"b", L"b.lmb");
  ASSERT_TRUE(Frame());
  LMManager* manager = player->manager();
  const auto& models = manager->cache().models();
  ASSERT_EQ(models.size(), 3u);
  const auto* cube = static_cast<const LMModel*>(models.at(u"cube").object);
  // One use from each effect file that names the model.
  EXPECT_EQ(cube->GetRefCount(), 2);
  EXPECT_EQ(host().storage().opens(), 4);  // two effect files, the two model files there
  ASSERT_NE(cube->GetData(), nullptr);
  EXPECT_TRUE(model::HasModelBuffers(cube->GetData()));
  EXPECT_EQ(Registered(manager, ResourceTypeConst_Model, u"cube"),
            static_cast<const model::HandleBase*>(cube));
  // Files that give no model: kept, registered, without data.
  for (const char16_t* name : {u"junk", u"absent"})
    EXPECT_EQ(static_cast<const LMModel*>(models.at(name).object)->GetData(), nullptr);
  EXPECT_EQ(LogLinesHolding(L"absent.q3r:failed to load file"), 1);
  // Unlike the unreadable texture above, a model file that is read but gives no model is logged,
  // with a line of its own.
  EXPECT_EQ(LogLinesHolding(L"junk.q3r: model file refused: "), 1);
  EXPECT_EQ(host().log().lines().size(), 2u);

  // The module's loss and reset hooks take the meshes' buffers and make
  // them again, with the vertex buffers.
  manager->OnDeviceLost();
  EXPECT_FALSE(model::HasModelBuffers(cube->GetData()));
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
  manager->OnDeviceReset(target_->adaptor()->GetDevice(), kVertexPoolBytes);
  EXPECT_TRUE(model::HasModelBuffers(cube->GetData()));
  // The same two as for a manager without models: the cube's remade buffers do not add to this
  // count.
  EXPECT_EQ(seam.LiveDefaultPoolResources(), 2);
  ASSERT_TRUE(Frame());

  ASSERT_TRUE(CallMethod(ScriptOf(player), L"clear").ok());
  EXPECT_TRUE(manager->cache().models().empty());
  EXPECT_EQ(Registered(manager, ResourceTypeConst_Model, u"cube"), nullptr);
}

// A file played directly and through another file's reference: whatever
// order the uses end in, a file loaded later that plays it reads a live one.
TEST_F(EffectResourcesTest, AReferencedFileGivenBackIsLoadedAfreshForTheNextFileThatNamesIt) {
  Write(L"A.lmb", QuadEffect());
  Write(L"C.lmb", ReferencingEffect(u"A.lmb"));
  Write(L"D.lmb", ReferencingEffect(u"A.lmb"));
  Lumora* player = NewPlayer();
  LoadEffect(player, L"a", L"A.lmb");
  LoadEffect(player, L"c", L"C.lmb");
  ASSERT_TRUE(Frame());
  LMManager* manager = player->manager();
  // One use from slot "a" and one from the reference in C.lmb.
  EXPECT_EQ(manager->cache().effectFiles().at(u"A.lmb")->GetRefCount(), 2);
  // The referencing file goes first, so the direct use is the last to end: 2, 1, then released.
  LoadEffect(player, L"c", L"");
  LoadEffect(player, L"a", L"");
  EXPECT_TRUE(manager->cache().effectFiles().empty());
  EXPECT_EQ(Registered(manager, ResourceTypeConst_Lmsln, u"A.lmb"), nullptr);

  LoadEffect(player, L"d", L"D.lmb");
  ASSERT_NE(Slot(player, L"d").effect(), nullptr);
  auto* registered =
      static_cast<lmsln::HandleBase*>(Registered(manager, ResourceTypeConst_Lmsln, u"A.lmb"));
  ASSERT_NE(registered, nullptr);
  // Compares the data and not just the entry's presence: a registry entry left from the first load
  // would be found by name too, but would not lead to the data now cached.
  EXPECT_EQ(registered->GetData(), manager->cache().effectFiles().at(u"A.lmb")->Data());
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(Frame());
  // The slot loaded before these frames, so all three updates advance it from 0. A slot that loads
  // during its first frame would stand at 2.
  EXPECT_EQ(ClockOf(Slot(player, L"d")), 3);
}

}  // namespace
}  // namespace lm3::test
