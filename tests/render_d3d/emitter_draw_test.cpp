// The emitter draws on the real device: blend types over a known
// background, texture layers and their fallbacks, the alpha test, point
// sprites around SimpleParticles, unlit models, and the node hooks around
// each draw, read back pixel by pixel and from the seam's log.
#include <gtest/gtest.h>

#include <d3d9.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/enumerations.h"
#include "core/node_header.h"
#include "render/d3d/q3dg_model_handle.h"
#include "render/draw_states.h"
#include "render/model_instance_record.h"
#include "render/vertex_layout.h"
#include "emitter_draw_fixture.h"
#include "tools/model_file_writer.h"

namespace lm3 {
namespace {

using test::ClipRect;
using test::Device9Call;
using test::NearColour;

// Each test adds emitters to the scene, sets fields and counts, calls Build, and then lets
// DrawFrame run a callback that fills the sub-buffers before the draw. Strides are read inside
// that callback, so they come from the built draw states. The quad tests give case i both entry i
// and band i of the target, so one frame checks a whole table. Results come from two sides: pixels
// in the middle of a band or shape, and the seam's log of device calls, which is cleared first
// where a test depends on order.
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;

// Band i of n horizontal bands of the target, and the pixel row across its
// middle.
ClipRect Band(int i, int n) {
  // Clip space is 2 units high with y pointing up, so band 0 is the top one. For n = 4 the step is
  // 0.5, and band 1 runs from y 0.5 down to 0.
  const float step = 2.0f / static_cast<float>(n);
  return {-1.0f, 1.0f - step * static_cast<float>(i), 1.0f, 1.0f - step * static_cast<float>(i + 1)};
}
// Multiplying before dividing keeps the integer result close to the middle: for n = 4 the rows are
// 4, 12, 20 and 28, and for n = 5 band 1 gives 96 / 10 = 9.
int BandRow(int i, int n) { return (2 * i + 1) * 32 / (2 * n); }

// The helpers address a quad by the number AddQuad returned, which serves both as index into
// nodes_ and as scene entry. The two agree only while quads are the sole emitters added, so the
// particle and model tests call AddEmitter themselves and use entry numbers directly.
class EmitterDrawDeviceTest : public test::EmitterDrawTest {
 protected:
  // A Quad of `primitives` quads, enabled, Basic, blend Non.
  std::size_t AddQuad(std::uint32_t drawType = TextureDrawTypeConst_Basic,
                      std::uint32_t primitives = 1) {
    const auto node = scene->AddEmitter(NodeTypeConst_EmitterQuad);
    scene->Records().SetU32(node, scene->FieldAt(node, "TextureDrawType"), drawType);
    const std::size_t entry = quads_++;
    scene->SetCounts(entry, primitives);
    nodes_.push_back(node);
    return entry;
  }
  test::DrawScene::NodeId Node(std::size_t entry) const { return nodes_.at(entry); }
  void SetU32(std::size_t entry, const char* field, std::uint32_t value) {
    scene->Records().SetU32(Node(entry), scene->FieldAt(Node(entry), field), value);
  }
  void SetLayer(std::size_t entry, std::uint32_t layer, const char16_t* texture,
                std::uint32_t animation) {
    // The layer number becomes part of the field name: layer 1 writes Layer1TextureName and
    // Layer1AnimationType.
    const std::string prefix = "Layer" + std::to_string(layer);
    scene->Records().SetString(Node(entry), scene->FieldAt(Node(entry), (prefix + "TextureName").c_str()),
                               texture);
    SetU32(entry, (prefix + "AnimationType").c_str(), animation);
  }
  std::int32_t Stride(std::size_t entry) {
    // The cast is valid for Quad entries only, and Build must have run. The stride differs by draw
    // type, so callers ask for it per entry instead of assuming one size.
    return static_cast<QuadDrawState*>(scene->Entry(entry).DrawState)->VertexStride;
  }

  // Per draw call of the log, the texture each of stages 0 and 1 held then.
  std::vector<std::pair<IDirect3DBaseTexture9*, IDirect3DBaseTexture9*>> StageTexturesAtDraws() {
    std::vector<std::pair<IDirect3DBaseTexture9*, IDirect3DBaseTexture9*>> atDraws;
    // A binding lasts until the next SetTexture on its stage, so the array is carried over from
    // draw to draw. It starts as null, which means a texture bound before the log began would not
    // show up here.
    IDirect3DBaseTexture9* stages[2] = {};
    for (const test::DeviceCallEntry& call : seam.Log().entries()) {
      if (call.call == Device9Call::SetTexture) {
        const auto& args = call.As<test::TextureArgs>();
        // Higher stages, vertex texture samplers among them, are skipped, which also keeps the
        // index inside the array.
        if (args.stage < 2) stages[args.stage] = args.texture;
      } else if (call.call == Device9Call::DrawPrimitive) {
        atDraws.emplace_back(stages[0], stages[1]);
      }
    }
    return atDraws;
  }

  std::size_t quads_ = 0;
  std::vector<test::DrawScene::NodeId> nodes_;
};

TEST_F(EmitterDrawDeviceTest, BlendTypesCombineTheQuadWithTheBackground) {
  // The red channel by hand, 0xC0 = 192 over 0x20 = 32 at alpha 0.502: Semitrans gives 96 + 16 =
  // 112 (0x70), SemiAdd 96 + 32 = 128 (0x80), and Add, which ignores alpha, 192 + 32 = 224 (0xE0).
  struct Case {
    std::uint32_t blend;
    D3DCOLOR expected;
  };
  // Source (0xC0, 0x80, 0x40) at alpha 128/255 over (0x20, 0x40, 0x60).
  const Case cases[] = {
      {BlendTypeConst_Non, 0xC08040},
      {BlendTypeConst_Semitrans, 0x706050},
      {BlendTypeConst_SemiAdd, 0x808080},
      {BlendTypeConst_Add, 0xE0C0A0},
  };
  const int n = static_cast<int>(std::size(cases));
  for (const Case& c : cases) SetU32(AddQuad(), "BlendType", c.blend);
  scene->Build();
  const std::vector<std::uint32_t> pixels = DrawFrame(0xFF204060, [&] {
    for (int i = 0; i < n; ++i)
      test::WriteQuadVertices(scene->Entry(i).Base, Stride(i), Band(i, n), 0x80C08040);
  });
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].blend);
    EXPECT_TRUE(NearColour(At(pixels, 16, BandRow(i, n)), cases[i].expected));
  }
  // Every quad has its own blend type and must reach the device as its own draw call.
  EXPECT_EQ(seam.Calls(Device9Call::DrawPrimitive), n);
}

// A layer is drawn when its texture is registered and it animates (Nothing
// turns it off); a two-layer type whose second layer is not drawn falls back
// to the Basic programs, and a normal-mapped one then reads its 60-byte
// vertices without their tangent frame.
TEST_F(EmitterDrawDeviceTest, TextureLayersBindWhatIsDrawnAndFallBackToBasic) {
  struct Case {
    const char* name;
    std::uint32_t drawType;
    const char16_t* layer0;
    std::uint32_t animation0;
    const char16_t* layer1;
    D3DCOLOR expected;
    bool stage0Bound, stage1Bound;
  };
  // The vertices are white, so the expected colour shows the drawn layers alone: red plus the dark
  // green 0x004000 makes 0xFF4000, and a quad with no drawn layer stays white.
  const Case cases[] = {
      {"base texture", TextureDrawTypeConst_Basic, u"red", 1, u"", 0xFF0000, true, false},
      {"Nothing layer", TextureDrawTypeConst_Basic, u"red", 0, u"", 0xFFFFFF, false, false},
      {"Add", TextureDrawTypeConst_Add, u"red", 1, u"green", 0xFF4000, true, true},
      {"Add without layer 1", TextureDrawTypeConst_Add, u"red", 1, u"missing", 0xFF0000, true,
       false},
      {"normal map without its map", TextureDrawTypeConst_Normalmapping, u"red", 1, u"missing",
       0xFF0000, true, false},
  };
  const int n = static_cast<int>(std::size(cases));
  RegisterTexture(u"red", 0xFFFF0000);
  RegisterTexture(u"green", 0xFF004000);
  for (const Case& c : cases) {
    const std::size_t entry = AddQuad(c.drawType);
    SetLayer(entry, 0, c.layer0, c.animation0);
    // Layer 1 animates in every case, so only whether its texture is registered decides if it is
    // drawn.
    SetLayer(entry, 1, c.layer1, 1);
  }
  scene->Build();
  const std::vector<std::uint32_t> pixels = DrawFrame(0xFF000000, [&] {
    for (int i = 0; i < n; ++i)
      test::WriteQuadVertices(scene->Entry(i).Base, Stride(i), Band(i, n), kWhite);
  });
  const auto stages = StageTexturesAtDraws();
  // This has to be fatal, because the loop below indexes stages by case and relies on one draw per
  // quad in entry order.
  ASSERT_EQ(stages.size(), std::size(cases));
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(NearColour(At(pixels, 16, BandRow(i, n)), cases[i].expected));
    EXPECT_EQ(stages[i].first != nullptr, cases[i].stage0Bound);
    EXPECT_EQ(stages[i].second != nullptr, cases[i].stage1Bound);
  }
}

// The two alphas lie on either side of the 0.5 reference: 0x40 is about 0.25 and 0xC0 about 0.75.
// Greater therefore drops the first and keeps the second, Less keeps the first, and with the test
// disabled the first is kept although Greater is set. A dropped quad leaves its band black.
TEST_F(EmitterDrawDeviceTest, TheAlphaTestKeepsOnlyWhatPassesItsReference) {
  struct Case {
    bool enabled;
    std::uint32_t type;
    D3DCOLOR colour;
    D3DCOLOR expected;
  };
  const Case cases[] = {
      {true, AlphaTestTypeConst_Greater, 0x40FFFFFF, 0x000000},
      {true, AlphaTestTypeConst_Greater, 0xC0FFFFFF, 0xFFFFFF},
      {true, AlphaTestTypeConst_Less, 0x40FFFFFF, 0xFFFFFF},
      {false, AlphaTestTypeConst_Greater, 0x40FFFFFF, 0xFFFFFF},
  };
  const int n = static_cast<int>(std::size(cases));
  for (const Case& c : cases) {
    const std::size_t entry = AddQuad();
    scene->Records().SetU8(Node(entry), scene->FieldAt(Node(entry), "AlphaTestEnabled"),
                           c.enabled ? 1 : 0);
    SetU32(entry, "AlphaTestType", c.type);
    scene->Records().SetF32(Node(entry), scene->FieldAt(Node(entry), "AlphaTestReference"), 0.5f);
  }
  scene->Build();
  const std::vector<std::uint32_t> pixels = DrawFrame(0xFF000000, [&] {
    for (int i = 0; i < n; ++i)
      test::WriteQuadVertices(scene->Entry(i).Base, Stride(i), Band(i, n), cases[i].colour);
  });
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(NearColour(At(pixels, 16, BandRow(i, n)), cases[i].expected));
  }
}

// Point sprites are switched on for the SimpleParticle draw and off after
// it, also when the draw hook takes the draw call over.
TEST_F(EmitterDrawDeviceTest, SimpleParticlesDrawAsPointSpritesSwitchedOnAroundTheirDraw) {
  const auto node = scene->AddEmitter(NodeTypeConst_EmitterSimpleParticle);
  scene->Records().SetString(node, scene->FieldAt(node, "TextureName"), u"white");
  RegisterTexture(u"white", kWhite);
  // The particle emitter is the only one in this scene, so it is entry 0.
  scene->SetCounts(0, 1);
  scene->Build();
  // 2 x 32 (the point-sprite scale) x 1/16 / z 0.5: 8 pixels across.
  const auto writePoint = [&] {
    test::WritePointVertex(scene->Entry(0).Base, 0.0f, 0.0f, 0.5f, 1.0f / 16.0f, 0xFFFF0000);
  };
  for (const bool hookTakesTheDraw : {false, true}) {
    SCOPED_TRACE(hookTakesTheDraw);
    DrawInfo drawInfo;
    // The callback returns 1 to claim the draw call. No DrawPrimitive may then follow and the
    // target stays black, yet the sprite switch must still go on and off again.
    if (hookTakesTheDraw)
      drawInfo.DrawCallback = {[](DrawInfo*, const void*, std::uintptr_t) { return std::uint8_t{1}; },
                               0};
    // Both passes share one log, so it is emptied here to keep the first pass's calls out of the
    // second's order.
    seam.ClearCalls();
    const std::vector<std::uint32_t> pixels = DrawFrame(0xFF000000, writePoint, drawInfo);
    std::vector<std::string> order;
    for (const test::DeviceCallEntry& call :
         seam.Log().Of({Device9Call::SetRenderState, Device9Call::DrawPrimitive})) {
      if (call.call == Device9Call::DrawPrimitive) {
        EXPECT_EQ(call.As<test::DrawArgs>().type, D3DPT_POINTLIST);
        EXPECT_EQ(call.As<test::DrawArgs>().primitiveCount, 1u);
        order.push_back("draw");
      } else if (call.As<test::RenderStateArgs>().state == D3DRS_POINTSPRITEENABLE) {
        order.push_back(call.As<test::RenderStateArgs>().value ? "on" : "off");
      }
    }
    const std::vector<std::string> drawn = {"on", "draw", "off"};
    const std::vector<std::string> taken = {"on", "off"};
    EXPECT_EQ(order, hookTakesTheDraw ? taken : drawn);
    EXPECT_TRUE(NearColour(At(pixels, 16, 16), hookTakesTheDraw ? 0x000000 : 0xFF0000));
    // The 8-pixel sprite around (16, 16) reaches 4 pixels down, so row 24 must still show the
    // background.
    EXPECT_TRUE(NearColour(At(pixels, 16, 24), 0x000000));
  }
}

// An unlit Model draws with white ambient light alone and gives the scene's
// lights back: a lit Model after it draws as it does alone.
TEST_F(EmitterDrawDeviceTest, AnUnlitModelPutsTheScenesLightsBack) {
  tools::ModelFileWriter writer;
  // Under white ambient light alone the first colour appears unchanged: 0.25, 0.5 and 0.75 of 255
  // round to 0x40, 0x80 and 0xBF, the 0x4080BF expected below.
  writer.AddMaterial({{0.25f, 0.5f, 0.75f, 1.0f}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0});
  writer.AddMesh(tools::MakeCubeMesh(tools::kModelBufferMeshTag, 0, tools::kPlainVertexStride));
  tools::WrittenModelFile cube = writer.Build();
  model::Q3dgModelHandle model;
  ASSERT_TRUE(model.SetData(device, cube.bytes.data(), cube.bytes.size(), LogSink{}));
  scene->Models().Add(u"cube", &model);
  // The unlit model comes first, as entry 0, so that light values it failed to give back would
  // change the lit model drawn after it.
  for (const bool lighting : {false, true}) {
    const auto node = scene->AddEmitter(NodeTypeConst_EmitterModel);
    scene->Records().SetString(node, scene->FieldAt(node, "ModelName"), u"cube");
    scene->Records().SetU8(node, scene->FieldAt(node, "Lighting"), lighting ? 1 : 0);
    scene->SetCounts(lighting ? 1 : 0, 1);
  }
  scene->Build();
  // The lights the manager gives every frame.
  const Vector4 direction(1.0f, 1.0f, 1.0f, 1.0f), colour(1.0f, 1.0f, 1.0f, 1.0f),
      ambient(0.2f, 0.2f, 0.2f, 1.0f);
  Block().SetLightDirection(direction);
  Block().SetLightColor(colour);
  Block().SetAmbientLightColor(ambient);
  // Each cube a quarter of the target wide, the unlit one on the left.
  const auto writeInstances = [&] {
    for (std::size_t entry = 0; entry < 2; ++entry) {
      auto& record = *reinterpret_cast<ModelInstanceRecord*>(scene->Entry(entry).Base);
      Matrix44& world = record.World;
      // The translation sits in the last row: x of -0.5 and 0.5 puts the cubes' centres at pixel
      // columns 8 and 24, the ones read below.
      SetMatrix44Elements(world, 0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.25f, 0,
                          entry == 0 ? -0.5f : 0.5f, 0, 0.5f, 1);
      for (float& c : record.Color) c = 1.0f;
      record.TextureOffset[0] = record.TextureOffset[1] = 0.0f;
      record.Age = 0.0f;
    }
  };
  const std::vector<std::uint32_t> both = DrawFrame(0xFF000000, writeInstances);
  EXPECT_TRUE(NearColour(At(both, 8, 16), 0x4080BF));
  // The comparison is exact, so the lights must come back as the same values, not merely close
  // ones.
  for (const auto& [kept, given] : {std::pair{Block().LightDirection, direction},
                                     std::pair{Block().LightColor, colour},
                                     std::pair{Block().AmbientLightColor, ambient}}) {
    EXPECT_EQ(kept.x, given.x);
    EXPECT_EQ(kept.y, given.y);
    EXPECT_EQ(kept.z, given.z);
    EXPECT_EQ(kept.w, given.w);
  }

  // A count of 0 takes the unlit model out of the second frame, leaving the lit one as its own
  // reference. The black pixel checked at (8, 16) confirms that it is gone.
  scene->SetCounts(0, 0);
  const std::vector<std::uint32_t> litAlone = DrawFrame(0xFF000000, writeInstances);
  EXPECT_TRUE(NearColour(At(litAlone, 8, 16), 0x000000));
  EXPECT_EQ(At(both, 24, 16) & 0xFFFFFF, At(litAlone, 24, 16) & 0xFFFFFF);
  // Without this check the test would also pass if the Lighting field had no effect and both cubes
  // looked the same.
  EXPECT_FALSE(NearColour(At(litAlone, 24, 16), 0x4080BF));
  // The scene was given the address of a local handle that ends with this function, while the
  // scene itself lives on in the fixture, so the entry is removed first.
  scene->Models().Remove(u"cube");
}

// Where in the device's calls each node began and ended.
class BracketedDrawInfo : public DrawInfo {
 public:
  explicit BracketedDrawInfo(const test::D3D9Seam& seam) : seam_(seam) {}
  // The log's size is the index the next device call will get, so these marks compare directly
  // with positions in the log.
  void OnBeginDrawNode(const void*) override { Begins.push_back(seam_.Log().size()); }
  void OnEndDrawNode(const void*) override { Ends.push_back(seam_.Log().size()); }
  std::vector<std::size_t> Begins;
  std::vector<std::size_t> Ends;

 private:
  const test::D3D9Seam& seam_;
};

TEST_F(EmitterDrawDeviceTest, EachNodesDrawCallLiesBetweenItsBeginAndEnd) {
  const int n = 3;
  for (int i = 0; i < n; ++i) SetU32(AddQuad(), "BlendType", BlendTypeConst_Non);
  scene->Build();
  BracketedDrawInfo bracketed(seam);
  // The marks and the draw positions must count from the same start, so the log is emptied before
  // the frame and not again until it is read.
  seam.ClearCalls();
  DrawFrame(0xFF000000, [&] {
    for (int i = 0; i < n; ++i)
      test::WriteQuadVertices(scene->Entry(i).Base, Stride(i), Band(i, n), kWhite);
  }, bracketed);
  std::vector<std::size_t> draws;
  const auto& calls = seam.Log().entries();
  for (std::size_t k = 0; k < calls.size(); ++k) {
    if (calls[k].call == Device9Call::DrawPrimitive) draws.push_back(k);
  }
  ASSERT_EQ(draws.size(), static_cast<std::size_t>(n));
  ASSERT_EQ(bracketed.Begins.size(), draws.size());
  ASSERT_EQ(bracketed.Ends.size(), draws.size());
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    // The strict comparison also requires at least one other device call between the node's begin
    // and its draw, since the first call after the begin has exactly the index Begins[i].
    EXPECT_LT(bracketed.Begins[i], draws[i]);
    EXPECT_GT(bracketed.Ends[i], draws[i]);
    if (i > 0) {
      // Equality is allowed: it means that no device call fell between one node's end and the next
      // one's begin.
      EXPECT_GE(bracketed.Begins[i], bracketed.Ends[i - 1]);
    }
  }
}

}  // namespace
}  // namespace lm3
