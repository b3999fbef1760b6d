// The manager's runtime without the device: its own runtime context, the
// debugger report of every load, and the reference-counted adapters.
#include <gtest/gtest.h>

#include <cmath>

#include "adapter_fixture.h"
#include "sim/effect_instance.h"
#include "plugin/adapters/lm_allocator.h"

namespace lm3::test {
namespace {

// Reports its own destruction through a flag owned by the test, which must outlive the object. The
// flag can still be read when the object is gone.
class Tracked final : public LMObject {
 public:
  explicit Tracked(bool& deleted) : deleted_(deleted) {}
  ~Tracked() override { deleted_ = true; }

 private:
  bool& deleted_;
};

// A new object already counts its creator as one reference, so one AddRef needs two Release calls.
// After the second, only the flag may be read, as the pointer dangles.
TEST(LMObjectTest, CountsItsReferencesAndDeletesItselfAtTheLast) {
  bool deleted = false;
  auto* object = new Tracked(deleted);
  EXPECT_EQ(object->GetRefCount(), 1);
  EXPECT_EQ(object->AddRef(), 2);
  object->Release();
  EXPECT_FALSE(deleted);
  EXPECT_EQ(object->GetRefCount(), 1);
  object->Release();
  EXPECT_TRUE(deleted);
}

TEST(LMAllocatorTest, ServesTheHeapWhateverTheKind) {
  LMAllocator allocator;
  // Small, arbitrary and largest kind values must all behave alike, both in the reported capacity
  // and in serving a block.
  for (std::uint32_t kind : {0u, 1u, 7u, 0xFFFFFFFFu}) {
    EXPECT_EQ(allocator.GetCapacity(kind), 0x7FFFFFFFu);
    void* block = allocator.Allocate(24, kind);
    ASSERT_NE(block, nullptr);
    // Writing all 24 bytes shows that the whole requested size is usable before the block is given
    // back.
    std::memset(block, 0xAB, 24);
    allocator.Free(block, kind);
  }
}

class EffectLibraryTest : public AdapterTest {};

TEST_F(EffectLibraryTest, EveryLoadWritesTheLifetimeAndTheUserData) {
  Writer writer = PlainEffect();
  writer.SetTotalLifetime(120);
  // Covers each printed type and the edges: 0x100 must read as true although its low byte is 0,
  // type 9 is unknown so its 42 is never printed, and an item without a name gets an empty one.
  writer.SetEffectUserData({
      tools::UserDataItem::Int(u"count", -7),
      tools::UserDataItem::Float(u"speed", 1.5f),
      tools::UserDataItem::String(u"label", u"spark"),
      tools::UserDataItem::Vector(u"offset", 1, 2, 3),
      tools::UserDataItem::Color(u"tint", 0.25f, 0.5f, 0.75f, 1),
      tools::UserDataItem::Bool(u"on", 0x100),
      tools::UserDataItem::Bool(u"off", 0),
      tools::UserDataItem::Raw(u"odd", 9, 42),
      tools::UserDataItem::Int(std::nullopt, 3),
  });
  services.Put(u"a", writer);
  // One entry per debugger call, in order: lifetime, separator, then type, name, value and a blank
  // line for each item.
  const std::vector<std::string> report = {
      "Total_lifetime  : 120\n",
      "\n\n----------------------------\n",
      "Type  : UserDataElementTypeConst_Int\n", "Name  : count\n", "Value : -7\n", "\n",
      "Type  : UserDataElementTypeConst_Float\n", "Name  : speed\n", "Value : 1.500000\n", "\n",
      "Type  : UserDataElementTypeConst_String\n", "Name  : label\n", "Value : spark\n", "\n",
      "Type  : UserDataElementTypeConst_Vector\n", "Name  : offset\n",
      "Value : 1.000000,2.000000,3.000000\n", "\n",
      "Type  : UserDataElementTypeConst_Color\n", "Name  : tint\n",
      "Value : 0.250000,0.500000,0.750000,1.000000\n", "\n",
      "Type  : UserDataElementTypeConst_Bool\n", "Name  : on\n", "Value : true\n", "\n",
      "Type  : UserDataElementTypeConst_Bool\n", "Name  : off\n", "Value : false\n", "\n",
      "Type  : UNKNOWN\n", "Name  : odd\n", "unknown type\n", "\n",
      "Type  : UserDataElementTypeConst_Int\n", "Name  : \n", "Value : 3\n", "\n"};

  LMEffect* first = library.LoadEffectFile(u"a");
  EXPECT_EQ(services.debugLines, report);
  // The cached file reports again.
  services.debugLines.clear();
  // Each load hands out an effect that needs its own release, even when the file comes from the
  // cache.
  LMEffect* second = library.LoadEffectFile(u"a");
  EXPECT_EQ(services.debugLines, report);
  library.ReleaseEffect(first);
  library.ReleaseEffect(second);
}

TEST_F(EffectLibraryTest, ReportLinesAreCutToTheLineBuffer) {
  Writer writer = PlainEffect();
  writer.SetEffectUserData({tools::UserDataItem::String(u"long", std::u16string(400, u'x'))});
  services.Put(u"a", writer);
  LMEffect* effect = library.LoadEffectFile(u"a");
  // Lifetime, separator, type, name, value and blank line make six, which puts the value at index
  // 4. The assertion stops the test before that index could be out of range.
  ASSERT_EQ(services.debugLines.size(), 6u);
  // The prefix takes 8 of the 259 characters kept, leaving 251 of the 400 x's; the closing newline
  // is cut off as well.
  EXPECT_EQ(services.debugLines[4], "Value : " + std::string(259 - 8, 'x'));
  library.ReleaseEffect(effect);
}

// Two managers at once, each with its own runtime: neither sees the other's
// registry, and either can stop first while the other goes on playing.
TEST_F(EffectLibraryTest, TwoLibrariesKeepTheirRuntimesApart) {
  // Runs both stopping orders, so that neither the library created first nor the one created last
  // can be the one the other depends on.
  for (bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst);
    // Declared before the libraries so that it is destroyed after them, since the second library
    // uses it until its end.
    MemoryServices otherServices;
    Writer writer = ReferencingEffect(u"part");
    services.Put(u"a", writer);
    services.Put(u"part", PlainEffect());
    otherServices.Put(u"a", writer);
    otherServices.Put(u"part", PlainEffect());

    auto first = std::make_unique<EffectLibrary>(services);
    auto second = std::make_unique<EffectLibrary>(otherServices);
    LMEffect* one = first->LoadEffectFile(u"a");
    LMEffect* two = second->LoadEffectFile(u"a");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    {
      // Entering makes the first library's runtime the current one. The second library loaded
      // last, so a shared registry could show up here as the wrong data pointer.
      auto scope = first->Enter();
      auto* registered = static_cast<lmsln::HandleBase*>(FindInRegistry(
          GetResourceRegistry(), ResourceTypeConst_Lmsln, u"part", nullptr));
      EXPECT_EQ(registered->GetData(), first->cache().effectFiles().at(u"part")->Data());
    }
    std::unique_ptr<EffectLibrary>& stopped = firstGoesFirst ? first : second;
    std::unique_ptr<EffectLibrary>& playing = firstGoesFirst ? second : first;
    LMEffect* stoppedEffect = firstGoesFirst ? one : two;
    LMEffect* playingEffect = firstGoesFirst ? two : one;
    // The effect goes back to its library before that library is destroyed.
    stopped->ReleaseEffect(stoppedEffect);
    stopped.reset();
    {
      // With the other library gone, five updates must still run, and the allocator and the
      // registry's map must still be there for this runtime.
      auto scope = playing->Enter();
      for (int frame = 0; frame < 5; ++frame) playingEffect->Update(1.0f);
      EXPECT_NE(GetAllocatorHolder().Allocator, nullptr);
      EXPECT_NE(GetResourceRegistry().Maps[ResourceTypeConst_Lmsln], nullptr);
    }
    playing->ReleaseEffect(playingEffect);
    // Releasing the only effect must also drop the referenced file "part", not just "a", or the
    // cache would not be empty.
    EXPECT_TRUE(playing->cache().effectFiles().empty());
  }
}

}  // namespace
}  // namespace lm3::test
