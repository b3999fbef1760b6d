#include "tools/bundled_samples.h"

#include <string>

#include "tools/node_fields.h"
#include "tools/sample_effects.h"
#include "tools/sample_textures.h"

namespace lm3::tools {

namespace {

// A layer showing the whole of a registered texture, filtered.
void ShowTexture(NodeFields& f, std::uint32_t layer, const char16_t* texture) {
  const std::string prefix = "Layer" + std::to_string(layer);
  f.Text((prefix + "TextureName").c_str(), texture);
  f.U32((prefix + "AnimationType").c_str(), 1).U32((prefix + "FilterType").c_str(), 1);
}

// Drawn over what is behind without writing depth, fading out over the life.
void Glowing(NodeFields& f, std::uint32_t blend) {
  f.U32("BlendType", blend).U32("AlphaTestType", 7).U32("DepthTestType", 1);
  f.U32("AlphaType", 1).Ramp("AlphaCurve", 1, 0);
}

// A ControlNull of one instance for the whole run, unscaled, white and
// opaque.
NodeFields Lasting(EffectFileWriter& writer, NodeId node, const char16_t* name) {
  writer.SetString(node, kNameAt, name);
  writer.SetU8(node, kEnabledAt, 1);
  NodeFields f(writer, node);
  f.U32("Life", 1000).U32("GenerateCount", 1).U32("ConstantGenerationFrames", 1).U32("BurstCount", 1);
  f.U8("ScaleUniform", 1).Vec("ScaleValue", 1, 1, 1).Vec("Color", 1, 1, 1).F32("Alpha", 1);
  return f;
}

// A root that plays for `frames` frames, with a title.
EffectFileWriter SampleRoot(std::uint32_t frames, const char16_t* title) {
  EffectFileWriter writer;
  MakeRootVisible(writer);
  writer.SetTotalLifetime(frames);
  writer.SetEffectUserData({UserDataItem::String(u"title", title)});
  return writer;
}

WrittenEffectFile WriteQuadSample() {
  EffectFileWriter writer = SampleRoot(120, u"quads");
  writer.AddTextureName(u"glow");
  writer.AddTextureName(u"tiles");
  // A fountain of glowing billboards.
  NodeFields f = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kQuad), u"fountain", 3, 50);
  f.U32("TranslateType", 1).Vec("TranslateSpeed", 0, 0.09f, 0).Vec("TranslateSpeedRange", 0.04f, 0.02f, 0.04f);
  f.Vec("TranslateAcceleration", 0, -0.003f, 0);
  f.U8("ScaleUniform", 1).Vec("ScaleValue", 1, 1, 1).Vec("Size", 0.25f, 0.25f, 0);
  f.Vec4("Corner0Color", 1, 0.6f, 0.2f, 1);
  f.U8("CornerColorShared", 1);
  Glowing(f, 4);
  ShowTexture(f, 0, u"glow");
  // Turning tiles on a ring around it, masked by the glow's alpha.
  NodeFields t = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kQuad), u"tiles", 1, 60);
  t.U32("GenerateShapeType", 3).F32("GenerateShapeHollowRatio", 1).Vec("GenerateShapeSize", 2, 0, 2);
  t.F32("GenerateShapeAngle1", 360).U32("QuadType", 1);
  t.U32("RotateType", 1).Vec("RotateSpeed", 0, 3, 2);
  t.U8("ScaleUniform", 1).Vec("ScaleValue", 1, 1, 1).Vec("Size", 0.4f, 0.4f, 0);
  t.Vec4("Corner0Color", 1, 1, 1, 1);
  t.U8("CornerColorShared", 1).U32("TextureDrawType", 1);
  Glowing(t, 1);
  t.U32("AlphaType", 0).F32("Alpha", 1);
  ShowTexture(t, 0, u"tiles");
  ShowTexture(t, 1, u"glow");
  return writer.Build();
}

WrittenEffectFile WriteFieldsSample() {
  EffectFileWriter writer = SampleRoot(120, u"fields");
  writer.AddTextureName(u"glow");
  // One instance for the whole run, turning about y, carrying a burst of
  // dust that gravity pulls down, a vortex swirls and a floor throws back.
  const NodeId spinner = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  NodeFields s = Lasting(writer, spinner, u"spinner");
  s.U32("RotateType", 1).Vec("RotateSpeed", 0, 1.5f, 0);
  const NodeId dust = writer.AddNode(spinner, kQuad);
  NodeFields d = Generating(writer, dust, u"dust", 4, 90);
  d.U32("GenerateShapeType", 2).Vec("GenerateShapeSize", 0.3f, 0.3f, 0.3f);
  d.F32("GenerateShapeAngle1", 360).F32("GenerateShapeAngle3", 180);
  d.U32("TranslateType", 1).Vec("TranslateSpeed", 0.04f, 0.04f, 0.04f).U8("TranslateSpeedAlongGenerateDirection", 1);
  d.U8("ScaleUniform", 1).Vec("ScaleValue", 1, 1, 1).Vec("Size", 0.12f, 0.12f, 0);
  d.Vec4("Corner0Color", 0.4f, 0.8f, 1, 1);
  d.U8("CornerColorShared", 1);
  Glowing(d, 4);
  ShowTexture(d, 0, u"glow");
  const auto field = [&](std::uint32_t kind) {
    const NodeId node = writer.AddNode(dust, kind);
    writer.SetU8(node, kEnabledAt, 1);
    writer.SetU8(node, kFieldActiveAt, 1);
    return NodeFields(writer, node);
  };
  field(9).F32("Magnitude", 0.002f).Vec("Direction", 0, -1, 0);
  field(11).Vec("Axis", 0, 1, 0).F32("RotationSpeed", 0.04f).U32("AreaType", 1).F32("AreaRadius", 4);
  field(14).U32("ShapeType", 0).U32("PlaneType", 2).Vec("Size", 4, 4, 4).Vec("Position", 0, -1.2f, 0)
      .Vec("Reflection", 0.7f, 0.7f, 0.7f);
  return writer.Build();
}

WrittenEffectFile WriteDepthSortedSample() {
  EffectFileWriter writer = SampleRoot(120, u"depth sorted");
  writer.SetDepthSort(1);
  writer.AddTextureName(u"glow");
  // Red and blue half-transparent quads sharing one tilted, turning ring:
  // drawn back to front, whichever emitter each belongs to.
  const NodeId ring = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  NodeFields r = Lasting(writer, ring, u"ring");
  r.U32("RotateType", 1).Vec("RotateValue", 20, 0, 0).Vec("RotateSpeed", 0, 2, 0);
  const float colours[2][3] = {{1, 0.2f, 0.2f}, {0.2f, 0.4f, 1}};
  for (int i = 0; i < 2; ++i) {
    // Lives of their own give each emitter its own random places.
    NodeFields q = Generating(writer, writer.AddNode(ring, kQuad), i == 0 ? u"red" : u"blue", 1, 40 + 7 * i);
    q.U32("GenerateShapeType", 3).F32("GenerateShapeHollowRatio", 1).Vec("GenerateShapeSize", 1.5f, 0, 1.5f);
    q.F32("GenerateShapeAngle1", 360);
    q.U8("ScaleUniform", 1).Vec("ScaleValue", 1, 1, 1).Vec("Size", 0.5f, 0.5f, 0);
    q.Vec4("Corner0Color", colours[i][0], colours[i][1], colours[i][2], 0.8f);
    q.U8("CornerColorShared", 1);
    Glowing(q, 1);
    q.U32("AlphaType", 0).F32("Alpha", 1);
    ShowTexture(q, 0, u"glow");
  }
  return writer.Build();
}

WrittenEffectFile WriteModelSample() {
  EffectFileWriter writer = SampleRoot(120, u"models");
  writer.AddModelName(u"cube");
  // Lit cubes appearing one by one on a ring, each turning its own way.
  NodeFields c = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kModel), u"cubes", 1, 60);
  c.U32("GenerationInterval", 8).Text("ModelName", u"cube").U32("ModelType", 1).U8("Lighting", 1);
  c.U32("GenerateShapeType", 3).F32("GenerateShapeHollowRatio", 1).Vec("GenerateShapeSize", 1.5f, 0, 1.5f);
  c.F32("GenerateShapeAngle1", 360);
  c.U32("RotateType", 1).Vec("RotateSpeed", 2, 3, 1).Vec("RotateSpeedRange", 1, 1, 1);
  c.U8("ScaleUniform", 1).Vec("ScaleValue", 0.3f, 0.3f, 0.3f).Vec("Color", 1, 1, 1).F32("Alpha", 1);
  c.U32("BlendType", 0).U32("AlphaTestType", 7).U32("DepthTestType", 1).U8("DepthWrite", 1);
  return writer.Build();
}

WrittenEffectFile WriteRibbonSample() {
  EffectFileWriter writer = SampleRoot(120, u"ribbon");
  writer.AddTextureName(u"band");
  // A head circling the origin leaves an upright ribbon behind it.
  const NodeId spinner = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  NodeFields s = Lasting(writer, spinner, u"spinner");
  s.U32("RotateType", 1).Vec("RotateSpeed", 0, 5, 0);
  const NodeId head = writer.AddNode(spinner, kControlNull);
  NodeFields h = Lasting(writer, head, u"head");
  h.Vec("TranslateValue", 1.4f, -0.6f, 0).U32("RotateParentInfluenceType", 1);
  NodeFields t = Generating(writer, writer.AddNode(head, kStripe), u"trail", 1, 40);
  // Each point stays where the head was when it was made.
  t.U32("LifeRange", 0).U32("TranslateParentInfluenceType", 1).U32("RotateParentInfluenceType", 2);
  t.U32("TranslateType", 1).Vec("TranslateSpeed", 0, 0.03f, 0);
  // Upright: the width along the point's own y, a quarter turn about z.
  t.Vec("ScaleValue", 0.4f, 0.4f, 0.4f).F32("WidthScale", 1).U32("StripeType", 1);
  t.Vec("RotateValue", 0, 0, 90);
  t.Vec4("Color0", 0.3f, 1, 0.4f, 1).Vec4("Color1", 0.3f, 1, 0.4f, 1).U8("ColorShared", 1);
  // The oldest points fade out; the band, stretched along the ribbon,
  // softens its edges.
  Glowing(t, 4);
  t.U32("Layer0AnimationType", 4).U32("Layer0FilterType", 1).Text("Layer0TextureName", u"band");
  return writer.Build();
}

WrittenEffectFile WriteParticleSample() {
  EffectFileWriter writer = SampleRoot(120, u"particles");
  writer.AddTextureName(u"spark");
  // Star-shaped sparks bursting up and out, turning as they fall.
  NodeFields p = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kParticle), u"stars", 2, 45);
  p.U32("GenerateShapeType", 2).Vec("GenerateShapeSize", 0.2f, 0.2f, 0.2f);
  p.F32("GenerateShapeAngle1", 360).F32("GenerateShapeAngle3", 90);
  p.U32("TranslateType", 1).Vec("TranslateSpeed", 0.05f, 0.05f, 0.05f).U8("TranslateSpeedAlongGenerateDirection", 1);
  p.Vec("TranslateAcceleration", 0, -0.002f, 0);
  p.U32("RotateType", 1).Vec("RotateSpeed", 0, 0, 6);
  p.U8("ScaleUniform", 1).Vec("ScaleValue", 0.35f, 0.35f, 0.35f);
  p.Vec4("Color", 1, 0.85f, 0.3f, 1);
  Glowing(p, 4);
  ShowTexture(p, 0, u"spark");
  return writer.Build();
}

WrittenEffectFile WritePointSample() {
  EffectFileWriter writer = SampleRoot(120, u"points");
  writer.AddTextureName(u"glow");
  // A slow snowfall of soft points over a square.
  NodeFields s = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kSimpleParticle), u"snow", 3, 80);
  s.U32("GenerateShapeType", 1).Vec("GenerateShapeSize", 3, 0, 3).Vec("TranslateValue", 0, 1.5f, 0);
  s.U32("TranslateType", 1).Vec("TranslateSpeed", 0, -0.03f, 0).Vec("TranslateSpeedRange", 0.01f, 0.01f, 0.01f);
  s.U32("ScaleType", 0).F32("Scale", 0.15f);
  s.Vec4("Color", 0.6f, 0.8f, 1, 1).U32("BlendType", 4).U32("AlphaTestType", 7).U32("DepthTestType", 1);
  s.U32("AlphaType", 1).Ramp("AlphaCurve", 1, 0);
  s.Text("TextureName", u"glow").U32("FilterType", 1);
  return writer.Build();
}

WrittenEffectFile WriteMassParticleSample() {
  EffectFileWriter writer = SampleRoot(120, u"mass particles");
  // Sparks that live on the graphics card: born over a second on a small
  // sphere, flying out, falling and fading, and born again at the end of
  // their lives; drawn with the soft round sprite of an emitter that names
  // no texture.
  const NodeId sparks = writer.AddNode(EffectFileWriter::kRoot, kMassParticle);
  writer.SetString(sparks, kNameAt, u"sparks");
  writer.SetU8(sparks, kEnabledAt, 1);
  NodeFields m(writer, sparks);
  m.U32("Life", 60).U32("LifeRange", 20).U32("RandomSeedType", 1).U32("RandomSeed", 31);
  m.U32("ParticleCount", 400).U32("GenerationFrames", 60).U8("LifeRepeated", 1);
  m.U32("GenerateShapeType", 2).Vec("GenerateShapeSize", 0.3f, 0.3f, 0.3f);
  m.F32("GenerateShapeAngle1", 360).F32("GenerateShapeAngle3", 180);
  m.U8("TranslateSpeedAlongGenerateDirection", 1).Vec("VelocityValue", 0.05f, 0.05f, 0.05f);
  m.Vec("VelocityValueRange", 0.01f, 0.01f, 0.01f).Vec("Gravity", 0, -0.001f, 0);
  m.Vec4("ColorSizeValue", 1, 0.5f, 0.2f, 1).F32("ColorSizeRateX", 0.1f).F32("ColorSizeRateY", 0.03f);
  Glowing(m, 4);
  return writer.Build();
}

// What the demo camera sees: the origin from above and in front.
constexpr const char* kDemoCamera = "--perspective 0.9,1,0.1,100,0,2.5,-6";

}  // namespace

const std::vector<BundledSample>& BundledSamples() {
  static const std::vector<BundledSample> samples = {
      {"sample.lmb", WriteSampleEffect, kDemoCamera,
       {{"sparks", 0.2f, 0.2f, 0.8f, 0.8f, SampleTint::Warm},
        {"halo (through the reference)", 0.1f, 0.25f, 0.9f, 0.75f, SampleTint::Cool}}},
      {"halo.lmb", WriteSampleHaloEffect, kDemoCamera,
       {{"glow", 0.1f, 0.25f, 0.9f, 0.75f, SampleTint::Cool}}},
      {"quads.lmb", WriteQuadSample, kDemoCamera,
       {{"fountain", 0.35f, 0.2f, 0.65f, 0.6f, SampleTint::Warm},
        {"tiles", 0.0f, 0.4f, 1.0f, 0.9f, SampleTint::Cool}}},
      {"fields.lmb", WriteFieldsSample, kDemoCamera,
       {{"dust", 0.25f, 0.25f, 0.75f, 0.75f, SampleTint::Cool}}},
      {"depth_sorted.lmb", WriteDepthSortedSample, kDemoCamera,
       {{"red", 0.1f, 0.25f, 0.9f, 0.75f, SampleTint::Warm},
        {"blue", 0.1f, 0.25f, 0.9f, 0.75f, SampleTint::Cool}}},
      {"particles.lmb", WriteParticleSample, kDemoCamera,
       {{"stars", 0.2f, 0.1f, 0.8f, 0.7f, SampleTint::Warm}}},
      {"points.lmb", WritePointSample, kDemoCamera,
       {{"snow", 0.1f, 0.1f, 0.9f, 0.9f, SampleTint::Cool}}},
      {"models.lmb", WriteModelSample, kDemoCamera,
       {{"cubes", 0.1f, 0.25f, 0.9f, 0.75f, SampleTint::Warm}}},
      {"ribbon.lmb", WriteRibbonSample, kDemoCamera,
       {{"trail", 0.1f, 0.25f, 0.9f, 0.9f, SampleTint::Green}}},
      {"mass_particles.lmb", WriteMassParticleSample, kDemoCamera,
       {{"sparks", 0.2f, 0.2f, 0.8f, 0.8f, SampleTint::Warm}}},
  };
  return samples;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> WriteBundledSampleFiles() {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  std::string list =
      "# The bundled samples that `./run demo` plays, one a line: the effect file\n"
      "# in this folder, then the player's options for it. Each is drawn into\n"
      "# out/demo/NAME/ (NAME: the file name without .lmb), 60 looping frames and\n"
      "# their contact sheet. Written by write_effect_files with the samples.\n";
  for (const BundledSample& sample : BundledSamples()) {
    files.emplace_back(sample.file, sample.write().bytes);
    list += std::string(sample.file) + " " + sample.camera + "\n";
  }
  files.emplace_back("demo.txt", std::vector<std::uint8_t>(list.begin(), list.end()));
  for (auto& texture : WriteSampleTextures()) files.push_back(std::move(texture));
  return files;
}

}  // namespace lm3::tools
