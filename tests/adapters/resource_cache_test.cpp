// Effect files, textures and models loaded once per name, shared by counting
// their uses, and given back exactly as they were taken.
#include <gtest/gtest.h>

#include <cstdint>

#include "adapter_fixture.h"
#include "sim/effect_instance.h"
#include "tests/support/recording_vertex_manager.h"

namespace lm3::test {
namespace {

class ResourceCacheTest : public AdapterTest {
 protected:
  LMEffect* Load(const std::u16string& name) { return library.LoadEffectFile(name); }
  void Release(LMEffect* effect) { library.ReleaseEffect(effect); }
  bool CacheIsEmpty() const {
    return library.cache().effectFiles().empty() && library.cache().textures().empty() &&
           library.cache().models().empty();
  }
};

TEST_F(ResourceCacheTest, OneFileLoadedTwiceIsReadOnceAndUnloadedWithItsLastUse) {
  Writer writer = PlainEffect();
  writer.AddTextureName(u"spark");
  writer.AddModelName(u"rock");
  services.Put(u"a.lmb", writer);

  LMEffect* first = Load(u"a.lmb");
  LMEffect* second = Load(u"a.lmb");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(services.reads[u"a.lmb"], 1);
  EXPECT_EQ(Count(u"a.lmb"), 2);
  EXPECT_EQ(services.textureLoads[u"spark"], 1);
  EXPECT_EQ(services.modelLoads[u"rock"], 1);
  EXPECT_NE(Registered(ResourceTypeConst_Texture, u"spark"), nullptr);
  EXPECT_NE(Registered(ResourceTypeConst_Model, u"rock"), nullptr);

  Release(first);
  EXPECT_EQ(Count(u"a.lmb"), 1);
  EXPECT_EQ(services.liveTextures, 1);
  EXPECT_NE(Registered(ResourceTypeConst_Texture, u"spark"), nullptr);

  Release(second);
  EXPECT_TRUE(CacheIsEmpty());
  EXPECT_EQ(services.liveTextures, 0);
  EXPECT_EQ(services.liveModels, 0);
  EXPECT_EQ(Registered(ResourceTypeConst_Texture, u"spark"), nullptr);
  EXPECT_EQ(Registered(ResourceTypeConst_Model, u"rock"), nullptr);
}

TEST_F(ResourceCacheTest, TexturesAreCountedPerMentionAndKeptForTheFilesStillLoaded) {
  // "a" names "spark" in both texture tables; "b" names it once.
  Writer a = PlainEffect();
  a.AddTextureName(u"spark");
  a.AddTextureName2(u"spark");
  services.Put(u"a", a);
  Writer b = PlainEffect();
  b.AddTextureName(u"spark");
  services.Put(u"b", b);

  LMEffect* effectA = Load(u"a");
  EXPECT_EQ(services.textureLoads[u"spark"], 1);
  EXPECT_EQ(library.cache().textures().at(u"spark").object->GetRefCount(), 2);
  LMEffect* effectB = Load(u"b");
  EXPECT_EQ(library.cache().textures().at(u"spark").object->GetRefCount(), 3);

  Release(effectA);
  EXPECT_EQ(library.cache().textures().at(u"spark").object->GetRefCount(), 1);
  EXPECT_NE(Registered(ResourceTypeConst_Texture, u"spark"), nullptr);
  Release(effectB);
  EXPECT_EQ(services.liveTextures, 0);
  EXPECT_EQ(Registered(ResourceTypeConst_Texture, u"spark"), nullptr);
  EXPECT_TRUE(CacheIsEmpty());
}

TEST_F(ResourceCacheTest, FilesThatCannotBeLoadedAreReadAgainNextTime) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> relocated = PlainEffect().Build().bytes;
  relocated[9] |= 1;
  std::vector<std::uint8_t> truncated = PlainEffect().Build().bytes;
  truncated.resize(truncated.size() - 5);
  std::vector<std::uint8_t> badOffset = PlainEffect().Build().bytes;
  tools::PokeU32(badOffset, 4 * 31, 0x7FFFFFF0);  // the data section beyond the end
  const Case cases[] = {{"missing", {}},
                        {"relocated mark from storage", relocated},
                        {"truncated", truncated},
                        {"data section outside the file", badOffset},
                        {"header only", std::vector<std::uint8_t>(64, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services.files.clear();
    services.reads.clear();
    services.log.clear();
    if (c.bytes.size() > 0) services.Put(u"bad", c.bytes);
    EXPECT_EQ(Load(u"bad"), nullptr);
    EXPECT_EQ(Load(u"bad"), nullptr);
    EXPECT_EQ(services.reads[u"bad"], 2);
    EXPECT_EQ(services.log, (std::vector<std::u16string>(2, u"bad:failed to load file")));
    EXPECT_TRUE(CacheIsEmpty());
  }
  // Once the file is there, the next load reads it.
  services.Put(u"bad", PlainEffect());
  LMEffect* effect = Load(u"bad");
  ASSERT_NE(effect, nullptr);
  Release(effect);
}

// A file that is also played through another file's reference: however the
// uses come and go, the registry never keeps a freed file, and a file loaded
// later that plays it reads a live one.
TEST_F(ResourceCacheTest, AFileFreedAfterBeingReferencedIsNoLongerRegistered) {
  services.Put(u"A", PlainEffect());
  services.Put(u"C", ReferencingEffect(u"A"));
  services.Put(u"D", ReferencingEffect(u"A"));

  LMEffect* a = Load(u"A");
  LMEffect* c = Load(u"C");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Count(u"A"), 2);
  EXPECT_EQ(services.reads[u"A"], 1);
  Release(c);
  Release(a);
  EXPECT_TRUE(CacheIsEmpty());
  EXPECT_EQ(Registered(ResourceTypeConst_Lmsln, u"A"), nullptr);

  LMEffect* d = Load(u"D");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(services.reads[u"A"], 2);
  auto* registered = static_cast<lmsln::HandleBase*>(Registered(ResourceTypeConst_Lmsln, u"A"));
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(registered->GetData(), library.cache().effectFiles().at(u"A")->Data());
  // D's instance plays A: its reference found the live file.
  const auto& reference = *reinterpret_cast<const ObjectReferenceObject*>(
      d->instance()->ChildBlock + d->instance()->ChildOffsets[1]);
  EXPECT_EQ(reference.ReferencedEffect, registered);
  {
    auto scope = library.Enter();
    for (int frame = 0; frame < 3; ++frame) d->Update(1.0f);
  }
  Release(d);
  EXPECT_TRUE(CacheIsEmpty());
}

// A reference that could not be loaded takes nothing; giving its file back
// must not release the same name loaded later for someone else.
TEST_F(ResourceCacheTest, GivingAFileBackReleasesOnlyWhatItsLoadTook) {
  Writer c = ReferencingEffect(u"A");
  c.AddTextureName(u"spark");
  services.Put(u"C", c);
  LMEffect* effectC = Load(u"C");  // "A" is not there yet
  ASSERT_NE(effectC, nullptr);
  EXPECT_EQ(services.log, std::vector<std::u16string>{u"A:failed to load file"});

  services.Put(u"A", PlainEffect());
  LMEffect* effectA = Load(u"A");
  ASSERT_NE(effectA, nullptr);
  Release(effectC);
  EXPECT_EQ(Count(u"A"), 1);
  EXPECT_EQ(services.liveTextures, 0);
  {
    auto scope = library.Enter();
    effectA->Update(1.0f);
  }
  Release(effectA);
  EXPECT_TRUE(CacheIsEmpty());
}

TEST_F(ResourceCacheTest, FilesThatNameEachOtherLoadOnceAndAreFreedTogether) {
  services.Put(u"self", ReferencingEffect(u"self"));
  services.Put(u"A", ReferencingEffect(u"B"));
  services.Put(u"B", ReferencingEffect(u"A"));

  LMEffect* self = Load(u"self");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(Count(u"self"), 1);
  EXPECT_EQ(Registered(ResourceTypeConst_Lmsln, u"self"), nullptr);

  LMEffect* a = Load(u"A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(services.reads[u"A"], 1);
  EXPECT_EQ(services.reads[u"B"], 1);
  EXPECT_EQ(Count(u"A"), 1);  // B's reference back to A was skipped
  EXPECT_EQ(Count(u"B"), 1);
  EXPECT_NE(Registered(ResourceTypeConst_Lmsln, u"B"), nullptr);
  EXPECT_EQ(Registered(ResourceTypeConst_Lmsln, u"A"), nullptr);

  Release(self);
  Release(a);
  EXPECT_TRUE(CacheIsEmpty());
  EXPECT_EQ(Registered(ResourceTypeConst_Lmsln, u"B"), nullptr);
}

TEST_F(ResourceCacheTest, AnEffectTheRuntimeCannotBuildGivesItsLoadBack) {
  Writer writer = ReferencingEffect(u"part");
  writer.AddTextureName(u"spark");
  writer.AddModelName(u"rock");
  services.Put(u"a", writer);
  services.Put(u"part", PlainEffect());

  // Only an instance with vertex buffers has draw tables to build; more
  // tables than any allocation holds cannot be built.
  RecordingVertexManager vertices;
  vertices.BufferCount = INT32_MAX;
  library.context().VertexManager.Manager = &vertices;
  EXPECT_EQ(Load(u"a"), nullptr);
  EXPECT_TRUE(CacheIsEmpty());
  EXPECT_EQ(services.liveTextures, 0);
  EXPECT_EQ(services.liveModels, 0);
  EXPECT_EQ(Registered(ResourceTypeConst_Lmsln, u"part"), nullptr);

  vertices.BufferCount = 2;
  LMEffect* effect = Load(u"a");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(services.reads[u"a"], 2);
  Release(effect);
  EXPECT_TRUE(CacheIsEmpty());
  library.context().VertexManager.Manager = nullptr;
}

TEST_F(ResourceCacheTest, AnEffectOverItsMemoryBudgetIsRefusedWithItsReason) {
  Writer writer = PlainEffect();
  writer.AddTextureName(u"spark");
  services.Put(u"big", writer);
  // Room for the node objects, not for the buffers their capacities size.
  library.context().Factory.InstanceMemoryBudget = 1024;
  EXPECT_EQ(Load(u"big"), nullptr);
  ASSERT_EQ(services.log.size(), 1u);
  EXPECT_EQ(services.log[0].rfind(u"effect not built: it needs ", 0), 0u);
  EXPECT_TRUE(CacheIsEmpty());
  EXPECT_EQ(services.liveTextures, 0);
}

}  // namespace
}  // namespace lm3::test
