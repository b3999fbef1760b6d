// The draw walks over hand-made draw tables, seen through the draw hooks
// and the recording stand-ins of the device steps: which entries and runs
// are drawn, with which vertices, features and texture bindings, and in
// which order the hooks run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/depth_sort_list.h"
#include "core/draw_info.h"
#include "core/render_services.h"
#include "core/resource_handles.h"
#include "render/draw_states.h"
#include "render/model_instance_record.h"
#include "render/node_draw_records.h"
#include "render/node_draws.h"
#include "tests/support/draw_scene.h"
#include "tests/support/memory_vertex_manager.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {
namespace {

using test::DrawScene;
using test::Recorder;

// Memory that counts what the draws hand it.
class CountingVertexManager : public test::MemoryVertexManager {
 public:
  CountingVertexManager() : MemoryVertexManager(0x4000, 1) {}
  // Neither override calls the base class, so no stream reaches a device or the base's own step; a
  // test learns only how often the walk got this far.
  void BindStream(DrawInfo& /*info*/, const DrawStream& /*stream*/) override { ++Bound; }
  void Draw(DrawInfo& /*info*/, const DrawStream& /*stream*/) override { ++Drawn; }
  int Bound = 0;
  int Drawn = 0;
};

// A DrawInfo that keeps what the walk shows it: the node records at each
// node's begin, the streams at each draw call, and the order of every hook.
class ObservedDrawInfo : public DrawInfo {
 public:
  // Every ObservedDrawInfo comes with its draw hook installed, so a test gets the streams without
  // any setup. A test that assigns DrawCallback again loses KeepStream, and Streams and the "draw"
  // mark then stay empty.
  ObservedDrawInfo() {
    DrawCallback = {&KeepStream, reinterpret_cast<std::uintptr_t>(this)};
  }
  void OnBeginDrawNode(const void* record) override {
    const auto& hook = *static_cast<const NodeDrawHookRecord*>(record);
    // Copied by value, because the tests compare the records after the walk has returned.
    Begun.push_back(*hook.DrawRecord);
    Hooks.push_back("begin");
  }
  void OnEndDrawNode(const void* /*record*/) override { Hooks.push_back("end"); }

  // Static because the callback slot holds a plain function pointer. The downcast is valid because
  // only the constructor installs this function, on the very object whose slot it fills; the user
  // value is therefore not needed.
  static std::uint8_t KeepStream(DrawInfo* info, const void* stream, std::uintptr_t /*user*/) {
    auto& self = *static_cast<ObservedDrawInfo*>(info);
    self.Streams.push_back(*static_cast<const DrawStream*>(stream));
    self.Hooks.push_back("draw");
    return self.SkipDraws;
  }

  std::vector<NodeDrawRecord> Begun;
  std::vector<DrawStream> Streams;
  std::vector<std::string> Hooks;
  // The result KeepStream gives the walk: zero lets the draw go on to the vertex manager, nonzero
  // takes the draw over.
  std::uint8_t SkipDraws = 0;
};

// A registered texture that tells which stages it was bound to.
class StageTexture : public texture::HandleBase {
 public:
  // Appends on each call, so a stage bound twice would show up twice and fail the comparison.
  void Bind(std::uint32_t stage, DrawInfo* /*info*/) override { Stages.push_back(stage); }
  std::vector<std::uint32_t> Stages;
};

// The vertex manager slot and the call recorder are shared by the whole program, so the fixture
// points the slot at its own manager and empties the recorder before each test body.
class DrawWalkTest : public ::testing::Test {
 protected:
  DrawWalkTest() {
    GetVertexManagerSlot().Manager = &vertices;
    Recorder().Clear();
  }
  // Leaves nothing behind for the next test: recorded calls carry pointers to objects that are
  // about to go away.
  ~DrawWalkTest() override { Recorder().Clear(); }

  // Run after scene.Build(). The tests take entry bases, and write table or draw state fields,
  // only once this has returned.
  void Frame() {
    vertices.Reset();
    scene.BeginFrame(info);
  }
  // Keeps the order of the calls, so comparing the whole list checks values, count and sequence at
  // once.
  std::vector<std::string> RecordedArguments(const std::string& name) const {
    std::vector<std::string> arguments;
    for (const test::RenderCall& call : Recorder().Calls()) {
      if (call.Name == name) arguments.push_back(call.Arguments);
    }
    return arguments;
  }
  std::size_t Recorded(const std::string& name) const { return RecordedArguments(name).size(); }
  const std::uint8_t* Base(std::size_t entry) { return scene.Entry(entry).Base; }

  // Outlives the scene, whose tables tell it of their destruction.
  CountingVertexManager vertices;
  DrawScene scene;
  ObservedDrawInfo info;
};

// Only entries with live primitives in a sub-buffer, an enabled node, a known
// kind and a drawable texture type are drawn, each from its own sub-buffer
// with its kind's vertex count, stride and primitive type.
TEST_F(DrawWalkTest, DrawsEachDrawableEntryFromItsSubBufferInTableOrder) {
  scene.AddEmitter(NodeTypeConst_EmitterQuad);
  const auto disabled = scene.AddEmitter(NodeTypeConst_EmitterQuad);
  // This entry gets one live primitive below, so the cleared enabled byte is the only thing that
  // keeps it from being drawn.
  scene.Records().SetU8(disabled, res::kEnabledAt, 0);
  scene.AddEmitter(NodeTypeConst_EmitterParticle);
  scene.AddEmitter(NodeTypeConst_EmitterSimpleParticle);
  const auto unknownDrawType = scene.AddEmitter(NodeTypeConst_EmitterQuad);
  // Entry 4 is enabled and has two primitives, so the texture draw type alone must rule it out.
  scene.Records().SetU32(unknownDrawType, scene.FieldAt(unknownDrawType, "TextureDrawType"), 6);
  scene.AddEmitter(NodeTypeConst_EmitterStripe);
  scene.AddEmitter(NodeTypeConst_EmitterStripe);
  const auto mass = scene.AddEmitter(NodeTypeConst_EmitterMassParticle);
  scene.Records().SetU32(mass, scene.FieldAt(mass, "ParticleCount"), 4);
  // Indexed by table entry. The 0 belongs to the Particle at entry 2, which is thereby the entry
  // without live primitives.
  const std::uint32_t primitives[] = {2, 1, 0, 3, 2, 3, 1, 1};
  for (std::size_t j = 0; j < 8; ++j) scene.SetCounts(j, primitives[j]);
  scene.Build();
  Frame();
  // A recognisable value that is compared but not followed: each stream must carry the table's
  // handle as its VertexBuffer.
  scene.Table().Handle = 0x1234;

  DrawNodes(scene.Tables(), info, 0);

  ASSERT_EQ(info.Begun.size(), 5u);
  // Entries 1, 2 and 4 are absent: disabled, empty and of an undrawable texture type. A skipped
  // entry gets no begin hook at all, and the indices stay those of the table rather than being
  // renumbered.
  const std::int32_t begun[] = {0, 3, 5, 6, 7};
  for (std::size_t n = 0; n < 5; ++n) EXPECT_EQ(info.Begun[n].EntryIndex, begun[n]);
  struct Expected {
    std::size_t entry;
    std::int32_t vertexCount, stride, verticesPerPrimitive;
    EmitterTypeConst kind;
  };
  // A Quad has 6 vertices per primitive, so 2 primitives give 12; a SimpleParticle has one, so 3
  // give 3. A Stripe needs one more pair than it has primitives: 3 give (3 + 1) * 2 = 8, and 1
  // gives (1 + 1) * 2 = 4.
  const Expected records[] = {{0, 12, 24, 6, EmitterTypeConst_Quad},
                              {3, 3, 20, 1, EmitterTypeConst_SimpleParticle},
                              {5, 8, 24, 2, EmitterTypeConst_Stripe},
                              {6, 4, 24, 2, EmitterTypeConst_Stripe},
                              // A MassParticle node keeps the counts of the node before.
                              {7, 4, 24, 2, EmitterTypeConst_MassParticle}};
  for (std::size_t n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    const NodeDrawRecord& record = info.Begun[n];
    EXPECT_EQ(record.VertexData, Base(records[n].entry));
    EXPECT_EQ(record.VertexCount, records[n].vertexCount);
    EXPECT_EQ(record.VertexStride, records[n].stride);
    EXPECT_EQ(record.VerticesPerPrimitive, records[n].verticesPerPrimitive);
    EXPECT_EQ(record.Kind, records[n].kind);
    EXPECT_EQ(record.RunCount, 1);
  }

  // The Stripe of one primitive has its hooks but no draw; the MassParticle
  // draws through its own step.
  ASSERT_EQ(info.Streams.size(), 3u);
  // The entries' sub-buffers lie in this one block, and a stream's VertexOffset is the distance in
  // bytes from its start.
  const std::uint8_t* block = scene.Table().Block;
  struct Stream {
    std::size_t entry;
    std::int32_t stride;
    std::uint32_t type;
    std::int32_t vertexCount;
  };
  // Five nodes began but only three streams follow. For these the vertex counts equal those of the
  // node records, as an unsorted walk draws each entry whole.
  const Stream streams[] = {{0, 24, kPrimitiveTriangleList, 12},
                            {3, 20, kPrimitivePointList, 3},
                            {5, 24, kPrimitiveTriangleStrip, 8}};
  for (std::size_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const DrawStream& stream = info.Streams[n];
    EXPECT_EQ(stream.VertexData, Base(streams[n].entry));
    EXPECT_EQ(stream.VertexOffset, Base(streams[n].entry) - block);
    EXPECT_EQ(stream.Stride, streams[n].stride);
    EXPECT_EQ(stream.PrimitiveType, streams[n].type);
    EXPECT_EQ(stream.VertexCount, streams[n].vertexCount);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(stream.VertexBuffer), 0x1234u);
    EXPECT_EQ(stream.StreamNumber, 0u);
    EXPECT_EQ(stream.IndexData, nullptr);
  }
  EXPECT_EQ(vertices.Drawn, 3);
  ASSERT_EQ(Recorded("DrawMassParticles"), 1u);
  // The MassParticle is the last entry of the table, so its draw step must also be the last call
  // recorded. An entry drawn after it would break this check.
  EXPECT_EQ(Recorder().Calls().back().Object, scene.Entry(7).DrawState);
  // Point sprites only around the SimpleParticle draw.
  EXPECT_EQ(RecordedArguments("SetPointSpriteEnable"), (std::vector<std::string>{"1", "0"}));
}

// Each hook appends its own word to the same Hooks list, so one comparison at the end fixes the
// order of all seven. The checks inside the hooks run during the walk, while the records they are
// given are valid.
TEST_F(DrawWalkTest, EveryNodeIsBracketedByItsHooksAndEachHookSeesItsRecord) {
  scene.AddEmitter(NodeTypeConst_EmitterQuad);
  scene.SetCounts(0, 1);
  scene.Build();
  Frame();
  // Components with differing values, so that the single y and z checked below show that the
  // vectors arrive unmixed.
  scene.State().ColorScale = Vector4(0.5f, 0.25f, 1.0f, 1.0f);
  scene.State().OffsetPosition = Vector4(1.0f, 2.0f, 3.0f, 1.0f);
  const void* resource = scene.RecordOf<void>(0);
  // Carries the expected resource into the hooks and the material parameters out of them. The
  // hooks are lambdas without captures, as the slots take plain functions, so its address travels
  // as the user value and it must outlive DrawNodes.
  struct Seen {
    const void* resource;
    NodeDrawParams params;
  } seen{resource, {}};
  const auto user = reinterpret_cast<std::uintptr_t>(&seen);
  info.RenderStateCallback = {[](DrawInfo* drawInfo, const void* record, std::uintptr_t user) {
                                const auto& s = *reinterpret_cast<Seen*>(user);
                                const auto& r = *static_cast<const RenderStateCallbackRecord*>(record);
                                EXPECT_EQ(r.Resources[0], s.resource);
                                EXPECT_EQ(r.Resources[1], s.resource);
                                static_cast<ObservedDrawInfo*>(drawInfo)->Hooks.push_back("states");
                                // Zero leaves the walk to set its own render states. This hook and
                                // the material hook can replace their step, unlike the two around
                                // the draw, whose results are ignored.
                                return std::uint8_t{0};
                              },
                              user};
  info.PreDrawNodeCallback = {[](DrawInfo* drawInfo, const void* record, std::uintptr_t user) {
                                const auto& s = *reinterpret_cast<Seen*>(user);
                                const auto& r = *static_cast<const NodeCallbackRecord*>(record);
                                EXPECT_EQ(r.Resources[0], s.resource);
                                EXPECT_EQ(r.Resources[1], s.resource);
                                // The draw record is already filled in when this hook runs, since
                                // it comes after the begin hook.
                                EXPECT_EQ(r.DrawRecord->EntryIndex, 0);
                                static_cast<ObservedDrawInfo*>(drawInfo)->Hooks.push_back("pre");
                                return std::uint8_t{1};  // ignored
                              },
                              user};
  info.MaterialCallback = {[](DrawInfo* drawInfo, const void* record, std::uintptr_t user) {
                             // Copies the whole parameter block, so it can be examined after the
                             // walk is over.
                             reinterpret_cast<Seen*>(user)->params =
                                 *static_cast<const NodeDrawParams*>(record);
                             static_cast<ObservedDrawInfo*>(drawInfo)->Hooks.push_back("material");
                             return std::uint8_t{0};
                           },
                           user};
  info.PostDrawNodeCallback = {[](DrawInfo* drawInfo, const void*, std::uintptr_t) {
                                 static_cast<ObservedDrawInfo*>(drawInfo)->Hooks.push_back("post");
                                 return std::uint8_t{1};  // ignored
                               },
                               0};

  DrawNodes(scene.Tables(), info, 0);
  // The render state hook runs before the node's begin hook, outside the begin and end pair.
  // "draw" comes from KeepStream, after the material step and before the post hook. The pre hook
  // returned 1, and the steps behind it still ran.
  EXPECT_EQ(info.Hooks, (std::vector<std::string>{"states", "begin", "pre", "material", "draw",
                                                  "post", "end"}));
  EXPECT_EQ(seen.params.Resources[0], resource);
  EXPECT_EQ(seen.params.Resources[1], resource);
  EXPECT_EQ(seen.params.ColorScale.y, 0.25f);
  EXPECT_EQ(seen.params.OffsetPosition.z, 3.0f);
  // A Quad has no instance record; for a model draw this pointer names the instance being drawn.
  EXPECT_EQ(seen.params.ModelInstance, nullptr);
  EXPECT_EQ(vertices.Drawn, 1);
}

// A hook that returns true takes over the step it stands for, and only that
// step.
TEST_F(DrawWalkTest, AHookThatReturnsTrueSkipsOnlyItsOwnStep) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop put the same skipping hook into a different slot for each
    // case.
    DrawInfoCallbackSlot DrawInfo::*hook;
    std::size_t blendStates, programs, draws;
  };
  // The three numbers are how often each step still runs. Each row has a single 0, at the step its
  // hook takes over, and 1 for the two steps that must not be affected.
  const Case cases[] = {
      {"render states", &DrawInfo::RenderStateCallback, 0, 1, 1},
      {"material", &DrawInfo::MaterialCallback, 1, 0, 1},
      {"draw", &DrawInfo::DrawCallback, 1, 1, 0},
  };
  scene.AddEmitter(NodeTypeConst_EmitterQuad);
  scene.SetCounts(0, 1);
  scene.Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is built once but walked three times, so each case begins a new frame before
    // drawing.
    Frame();
    // A new object for each case, so a hook installed for one case cannot remain in the next. In
    // the last case the hook under test replaces KeepStream.
    ObservedDrawInfo observed;
    observed.SkipDraws = 0;
    (observed.*c.hook) = {[](DrawInfo*, const void*, std::uintptr_t) { return std::uint8_t{1}; }, 0};
    vertices.Drawn = 0;
    Recorder().Clear();
    DrawNodes(scene.Tables(), observed, 0);
    EXPECT_EQ(Recorded("EffectRenderer::SelectBlendState"), c.blendStates);
    EXPECT_EQ(Recorded("ApplyTableProgram"), c.programs);
    EXPECT_EQ(static_cast<std::size_t>(vertices.Drawn), c.draws);
    // Skipping a step does not skip the node: its begin hook still runs once in every case.
    EXPECT_EQ(observed.Begun.size(), 1u);
  }
}

// The program key a Quad-family draw chooses from its record and the draw's
// fog and depth settings, and the layers it binds.
TEST(DrawFeaturesTest, GroupAndFeaturesFollowTheRecordAndItsDrawnLayers) {
  // NaN compares unequal to zero, so it counts as a nonzero fog factor: its case expects features
  // 65, just as a factor of 0.5 does, while a factor of 0 expects 1.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // A layer is drawn only if its texture is registered and its animation type is not 0. The cases
  // take these two conditions apart.
  struct Layer {
    bool registered;
    std::uint32_t animation;  // TextureAnimationTypeConst
  };
  struct Case {
    const char* name;
    std::uint32_t nodeType;
    std::uint32_t drawType;
    Layer layers[2];
    bool depthFade, viewSpaceFade, fog;
    float fogFactor;
    // The feature values add up: 1 with nothing else, 16 more with a drawn texture (17), 8 more
    // with depth fade (9), another 32 if that fade is in view space (41), and 64 with fog (65).
    // The normal map case adds 6 to 17, giving 23.
    const char* program;      // "group,features" of the draw
    // Differs from the program where a feature comes from the draw's settings: view-space fade
    // gives 41 but is described as 9, and fog gives 65 but is described as 1.
    const char* description;  // of the node draw record
    // The stages of layer 0's texture followed by those of layer 1's, so it tells what was bound
    // where but not the order between the two layers.
    std::vector<std::uint32_t> boundStages;
  };
  const Layer none{false, 1};
  const Layer drawn{true, 1};
  const Layer nothing{true, 0};
  // The group is the texture draw type only while layer 1 is drawn; otherwise it falls back to 0.
  // So type 2 with only layer 0 gives "0,17", and with only layer 1 gives "2,17". A layer keeps
  // its own stage number even when it is alone, which is why that last case binds stage 1.
  const Case cases[] = {
      {"no texture", NodeTypeConst_EmitterQuad, 0, {none, none}, false, false, false, 0.0f, "0,1",
       "0,1", {}},
      {"base texture", NodeTypeConst_EmitterQuad, 0, {drawn, none}, false, false, false, 0.0f,
       "0,17", "0,17", {0}},
      {"Nothing layer", NodeTypeConst_EmitterQuad, 0, {nothing, none}, false, false, false, 0.0f,
       "0,1", "0,1", {}},
      {"Add, both layers", NodeTypeConst_EmitterQuad, 2, {drawn, drawn}, false, false, false, 0.0f,
       "2,17", "2,17", {0, 1}},
      {"Add, layer 1 missing", NodeTypeConst_EmitterQuad, 2, {drawn, none}, false, false, false,
       0.0f, "0,17", "0,17", {0}},
      {"Add, layer 1 Nothing", NodeTypeConst_EmitterParticle, 2, {drawn, nothing}, false, false,
       false, 0.0f, "0,17", "0,17", {0}},
      {"Add, only layer 1", NodeTypeConst_EmitterStripe, 2, {none, drawn}, false, false, false,
       0.0f, "2,17", "2,17", {1}},
      {"normal map", NodeTypeConst_EmitterQuad, 5, {drawn, drawn}, false, false, false, 0.0f,
       "5,23", "5,23", {0, 1}},
      {"normal map without its map", NodeTypeConst_EmitterParticle, 5, {drawn, none}, false,
       false, false, 0.0f, "0,17", "0,17", {0}},
      {"normal map without any layer", NodeTypeConst_EmitterStripe, 5, {none, none}, false, false,
       false, 0.0f, "0,1", "0,1", {}},
      {"depth fade", NodeTypeConst_EmitterQuad, 0, {none, none}, true, false, false, 0.0f, "0,9",
       "0,9", {}},
      {"view-space depth fade", NodeTypeConst_EmitterStripe, 0, {none, none}, true, true, false,
       0.0f, "0,41", "0,9", {}},
      {"view-space setting alone", NodeTypeConst_EmitterQuad, 0, {none, none}, false, true, false,
       0.0f, "0,1", "0,1", {}},
      {"fog", NodeTypeConst_EmitterQuad, 0, {none, none}, false, false, true, 0.5f, "0,65", "0,1",
       {}},
      {"fog factor 0", NodeTypeConst_EmitterParticle, 0, {none, none}, false, false, true, 0.0f,
       "0,1", "0,1", {}},
      {"fog factor NaN", NodeTypeConst_EmitterQuad, 0, {none, none}, false, false, true, kNaN,
       "0,65", "0,1", {}},
      {"fog factor without fog", NodeTypeConst_EmitterQuad, 0, {none, none}, false, false, false,
       0.5f, "0,1", "0,1", {}},
  };
  // The draw info is given only a pointer to these values, so they live outside the loop and
  // outlast every draw.
  const float fog[8] = {0.1f, 0.2f, 0.3f, 1.0f, 0.0f, 1.0f, 10.0f, 110.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the scene so that it is destroyed after it, as in the fixture. Each case has
    // its own manager, scene and textures, because the node's record is set up before Build.
    test::MemoryVertexManager vertices(0x1000, 1);
    DrawScene scene;
    GetVertexManagerSlot().Manager = &vertices;
    StageTexture textures[2];
    const auto node = scene.AddEmitter(c.nodeType);
    auto& records = scene.Records();
    records.SetU32(node, scene.FieldAt(node, "TextureDrawType"), c.drawType);
    records.SetU8(node, scene.FieldAt(node, "SoftParticleEnabled"), c.depthFade ? 1 : 0);
    // Set in every case, also in those without depth fade, which shows that the threshold alone
    // does not turn the feature on.
    records.SetF32(node, scene.FieldAt(node, "SoftThreshold"), 0.5f);
    records.SetF32(node, scene.FieldAt(node, "FogStrength"), c.fogFactor);
    for (std::uint32_t layer = 0; layer < 2; ++layer) {
      const std::string prefix = "Layer" + std::to_string(layer);
      const std::u16string name = layer == 0 ? u"base" : u"second";
      // Both layers get a name in every case. Whether a texture is found for it depends only on
      // the registration below.
      records.SetString(node, scene.FieldAt(node, (prefix + "TextureName").c_str()), name);
      records.SetU32(node, scene.FieldAt(node, (prefix + "AnimationType").c_str()),
                     c.layers[layer].animation);
      if (c.layers[layer].registered) scene.Textures().Add(name.c_str(), &textures[layer]);
    }
    scene.SetCounts(0, 2);
    scene.Build();
    // The DrawInfo that begins the frame lives only for this statement. The settings under test go
    // onto a second one, so they come from the draw itself.
    scene.BeginFrame(*std::make_unique<DrawInfo>());
    DrawInfo info;
    // Set independently of the node's depth fade: without the fade this flag must change nothing,
    // as the "view-space setting alone" case checks.
    info.DepthFadeViewSpace = c.viewSpaceFade ? 1 : 0;
    info.FogSettings = c.fog ? fog : nullptr;
    // Drops whatever building the scene and beginning the frame recorded, so the lists below hold
    // the calls of this one walk.
    Recorder().Clear();
    DrawNodes(scene.Tables(), info, 0);
    std::vector<std::string> programs;
    std::vector<std::string> descriptions;
    std::size_t fogColors = 0;
    for (const test::RenderCall& call : Recorder().Calls()) {
      if (call.Name == "ApplyTableProgram") programs.push_back(call.Arguments);
      if (call.Name == "GetTableProgramElements") descriptions.push_back(call.Arguments);
      if (call.Name == "ShaderConstantBlock::SetFogColor") ++fogColors;
    }
    // Comparing with a list of one also checks that the draw applied its program exactly once.
    EXPECT_EQ(programs, std::vector<std::string>{c.program});
    EXPECT_EQ(descriptions, std::vector<std::string>{c.description});
    std::vector<std::uint32_t> bound = textures[0].Stages;
    bound.insert(bound.end(), textures[1].Stages.begin(), textures[1].Stages.end());
    EXPECT_EQ(bound, c.boundStages);
    // The fog values go out whenever the draw carries fog.
    EXPECT_EQ(fogColors, c.fog ? 1u : 0u);
    // This test has no fixture to empty the shared recorder, so each case clears up after itself.
    Recorder().Clear();
  }
}

// A depth-sorted effect draws its merged list run by run: each run from its
// own vertices with its length, a MassParticle whole at every run, runs that
// do not lie inside their entry's sub-buffer not at all, and the Stripes
// after every run.
TEST_F(DrawWalkTest, SortedRunsDrawInListOrderWithTheStripesLast) {
  const auto first = scene.AddEmitter(NodeTypeConst_EmitterQuad);
  // The two Quad emitters get different blend types so that the recorded blend states tell whose
  // run was drawn.
  scene.Records().SetU32(first, scene.FieldAt(first, "BlendType"), BlendTypeConst_Semitrans);
  scene.AddEmitter(NodeTypeConst_EmitterStripe);
  const auto second = scene.AddEmitter(NodeTypeConst_EmitterQuad);
  scene.Records().SetU32(second, scene.FieldAt(second, "BlendType"), BlendTypeConst_Add);
  const auto mass = scene.AddEmitter(NodeTypeConst_EmitterMassParticle);
  scene.Records().SetU32(mass, scene.FieldAt(mass, "ParticleCount"), 4);
  const auto disabled = scene.AddEmitter(NodeTypeConst_EmitterSimpleParticle);
  scene.Records().SetU8(disabled, res::kEnabledAt, 0);
  scene.SetCounts(0, 2);
  scene.SetCounts(1, 2);
  scene.SetCounts(2, 2);
  scene.SetCounts(3, 1);
  scene.SetCounts(4, 1);
  scene.Build();
  Frame();
  std::uint8_t* a = scene.Entry(0).Base;
  std::uint8_t* b = scene.Entry(2).Base;
  // Bytes of one Quad: 6 vertices of 24 bytes, 144 in all. Adding it to an entry's base gives the
  // start of that entry's second Quad.
  constexpr std::int32_t kQuad = 6 * 24;
  // Each run has an entry index, a primitive count, its first vertex and a depth. Entry 0 has two
  // Quads, 288 bytes: one Quad at byte 144 ends exactly at 288 and is drawn, while two from there
  // would end at 432 and are dropped. A start at byte 1 is inside the buffer but not on a multiple
  // of 144.
  DepthSortEntry runs[] = {
      {0, 1, a, 1.0f},              // drawn
      {2, 1, b, 2.0f},              // drawn
      {3, 1, scene.Entry(3).Base, 3.0f},  // the MassParticle, whole
      {0, 1, a + kQuad, 4.0f},      // drawn
      {0, 1, nullptr, 5.0f},        // no vertices
      {0, 1, a + 1, 5.0f},          // not at a primitive
      {0, 2, a + kQuad, 5.0f},      // past the sub-buffer
      {0, 1, b, 5.0f},              // in another emitter's sub-buffer
      {4, 1, scene.Entry(4).Base, 5.0f},  // a disabled node
      {9, 1, a, 5.0f},              // no such entry
      {1, 1, scene.Entry(1).Base, 5.0f},  // a Stripe: drawn with the Stripes
      {0, 0, a, 5.0f},              // no primitives
      {2, 2, b, 6.0f},              // drawn: both of the second emitter's
      {3, 1, scene.Entry(3).Base, 7.0f},  // the MassParticle again
  };
  // The merged list refers to the runs through pointers, so both this vector and the array must
  // stay in place until the walk has returned.
  std::vector<DepthSortEntry*> pointers;
  for (DepthSortEntry& run : runs) pointers.push_back(&run);
  const MergedDepthList merged{static_cast<std::uint32_t>(pointers.size()),
                               static_cast<std::uint32_t>(pointers.size()), pointers.data()};

  DrawNodesSorted(merged, scene.Tables(), info, 0);

  struct Draw {
    const std::uint8_t* data;
    std::int32_t vertexCount;
    std::uint32_t type;
  };
  // A run's length sets its vertex count: one Quad gives 6, the run of two gives 12. The Stripe
  // comes last with (2 + 1) * 2 = 6 vertices from its whole entry, although its own run stood in
  // the middle of the list. The two MassParticle runs leave no stream.
  const Draw draws[] = {{a, 6, kPrimitiveTriangleList},
                        {b, 6, kPrimitiveTriangleList},
                        {a + kQuad, 6, kPrimitiveTriangleList},
                        {b, 12, kPrimitiveTriangleList},
                        {scene.Entry(1).Base, 6, kPrimitiveTriangleStrip}};
  ASSERT_EQ(info.Streams.size(), std::size(draws));
  for (std::size_t n = 0; n < std::size(draws); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(info.Streams[n].VertexData, draws[n].data);
    EXPECT_EQ(info.Streams[n].VertexOffset, draws[n].data - scene.Table().Block);
    EXPECT_EQ(info.Streams[n].VertexCount, draws[n].vertexCount);
    EXPECT_EQ(info.Streams[n].PrimitiveType, draws[n].type);
  }
  // The node records describe the whole emitter, whatever the run.
  const std::int32_t begun[] = {0, 2, 3, 0, 2, 3, 1};
  ASSERT_EQ(info.Begun.size(), std::size(begun));
  for (std::size_t n = 0; n < std::size(begun); ++n) EXPECT_EQ(info.Begun[n].EntryIndex, begun[n]);
  // The first run draws only 6 vertices, while its record counts both of the emitter's Quads.
  EXPECT_EQ(info.Begun[0].VertexCount, 12);
  // Each run sets its own render states (the MassParticle has none): the two
  // Quads' blends alternate.
  EXPECT_EQ(RecordedArguments("EffectRenderer::SelectBlendState"),
            (std::vector<std::string>{"1", "4", "1", "4", "0"}));
  // Four Quad runs and the Stripe. Returning to an emitter that was drawn earlier applies its
  // program again.
  EXPECT_EQ(Recorded("ApplyTableProgram"), 5u);
  EXPECT_EQ(Recorded("DrawMassParticles"), 2u);
}

// A registered model that tells what each draw was given.
class ObservedModel : public model::HandleBase {
 public:
  // Holds copies of what Draw receives by reference, so it can be checked after the walk. The
  // instance is kept as an address, to be compared with the record it should point to.
  struct DrawCall {
    float frame;
    float color[4];
    const void* instance;
    Vector4 textureOffset;
    float fogFactor;
    std::uint8_t lighting;
  };
  void Draw(const ModelDrawParams& params, DrawInfo& /*info*/,
            const NodeDrawParams& instance) override {
    // Goes into the same recorder as the light steps, which is what lets the test see their order
    // relative to the draws.
    Recorder().Record("Model::Draw", this);
    Draws.push_back({params.Frame,
                     {params.Color[0], params.Color[1], params.Color[2], params.Color[3]},
                     instance.ModelInstance,
                     *instance.TextureOffset,
                     instance.FogFactor,
                     instance.Lighting});
  }
  void UpdateRenderFlags() override {
    // Writes the flags to the renderer's shared constant block, where the walk picks them up for
    // the node record. The value differs from the 1 expected for the missing model, so the two
    // records can be told apart.
    GetEffectRenderer().GetRenderContext().GetConstantBlock().FeatureFlags = 21;
  }
  std::vector<DrawCall> Draws;
};

// Runs once unlit and once lit, each time with its own scene and manager; of the fixture's members
// only info is used. One emitter names a registered model, the other a model that is not there.
TEST_F(DrawWalkTest, ModelsDrawOncePerInstanceRecordAndUnlitOnesKeepTheSceneLights) {
  for (const bool lighting : {false, true}) {
    SCOPED_TRACE(lighting);
    test::MemoryVertexManager memory(0x1000, 1);
    DrawScene models;
    GetVertexManagerSlot().Manager = &memory;
    ObservedModel model;
    models.Models().Add(u"cube", &model);
    const auto registered = models.AddEmitter(NodeTypeConst_EmitterModel);
    const auto missing = models.AddEmitter(NodeTypeConst_EmitterModel);
    for (const auto node : {registered, missing}) {
      models.Records().SetString(node, models.FieldAt(node, "ModelName"),
                                 node == registered ? u"cube" : u"sphere");
      models.Records().SetU8(node, models.FieldAt(node, "Lighting"), lighting ? 1 : 0);
      // The node's parameter is expected to reach each draw as its FogFactor.
      models.Records().SetF32(node, models.FieldAt(node, "ModelParameter"), 0.75f);
    }
    // Two live instances must give two draws. The missing model has one live instance as well, so
    // an empty sub-buffer is not the reason it draws nothing.
    models.SetCounts(0, 2);
    models.SetCounts(1, 1);
    models.Build();
    models.BeginFrame(info);
    // A model emitter's sub-buffer holds one instance record per primitive. The test fills them in
    // by hand after the frame has begun and before the walk reads them.
    auto* records = reinterpret_cast<ModelInstanceRecord*>(models.Entry(0).Base);
    for (int i = 0; i < 2; ++i) {
      ModelInstanceRecord& record = records[i];
      std::memset(&record, 0, sizeof(record));
      record.World.m[12] = static_cast<float>(i);
      record.Color[0] = 0.5f;
      record.Color[3] = 1.0f;
      // Offset, age and matrix differ between the two instances (offsets 0 and 0.25, ages 10 and
      // 11), so a draw given the wrong record would be noticed.
      record.TextureOffset[0] = 0.25f * static_cast<float>(i);
      record.TextureOffset[1] = 0.5f;
      record.Age = 10.0f + static_cast<float>(i);
    }
    Recorder().Clear();
    DrawNodes(models.Tables(), info, 0);

    ASSERT_EQ(model.Draws.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const ObservedModel::DrawCall& call = model.Draws[static_cast<std::size_t>(i)];
      // The draw is given the address of the record in the sub-buffer itself, not of a copy.
      EXPECT_EQ(call.instance, &records[i]);
      // The model's frame is the instance's age.
      EXPECT_EQ(call.frame, 10.0f + static_cast<float>(i));
      EXPECT_EQ(call.color[0], 0.5f);
      EXPECT_EQ(call.textureOffset.x, 0.25f * static_cast<float>(i));
      EXPECT_EQ(call.textureOffset.y, 0.5f);
      // The record was zeroed and only x and y were written, so this 1 is supplied by the walk.
      EXPECT_EQ(call.textureOffset.w, 1.0f);
      EXPECT_EQ(call.fogFactor, 0.75f);
      EXPECT_EQ(call.lighting, lighting ? 1 : 0);
    }
    // Both emitters, the missing model's too, keep the scene's lights aside
    // while they draw unlit, and put them back.
    std::vector<std::string> lights;
    // Filters the calls down to the light steps and model draws in recorded order, keeping the
    // part after "::", so "Model::Draw" becomes "Draw".
    for (const test::RenderCall& call : Recorder().Calls()) {
      if (call.Name == "ShaderConstantBlock::SaveLights" ||
          call.Name == "ShaderConstantBlock::SetUnlitLights" ||
          call.Name == "ShaderConstantBlock::RestoreLights" || call.Name == "Model::Draw")
        lights.push_back(call.Name.substr(call.Name.find("::") + 2));
    }
    // The first five belong to the registered model: its lights are exchanged once around both
    // instances, not once per instance. The last three are the missing model's, with no draw
    // between them.
    const std::vector<std::string> unlit = {"SaveLights", "SetUnlitLights", "Draw",
                                            "Draw",       "RestoreLights",  "SaveLights",
                                            "SetUnlitLights", "RestoreLights"};
    // With lighting on, the scene's lights are left alone, so the missing model leaves no trace in
    // this list.
    const std::vector<std::string> lit = {"Draw", "Draw"};
    EXPECT_EQ(lights, lighting ? lit : unlit);
    // The registered model's meshes decide the program its record
    // describes; the missing one's record keeps vertex colour alone.
    EXPECT_EQ(RecordedArguments("GetTableProgramElements"),
              (std::vector<std::string>{"0,21", "0,1"}));
  }
}

}  // namespace
}  // namespace lm3
