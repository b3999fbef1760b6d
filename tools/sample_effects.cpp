/*
 * Builds complete effect files in memory: two samples that work as a pair, a list of named seeds
 * for fuzzing, and a large effect of a chosen size. Each builder creates its own EffectFileWriter,
 * adds nodes, writes their fields by offset or by name and ends with Build. Generating makes an
 * emitter produce children, Animate gives them motion and colour, and AddEveryField hangs field
 * nodes below a parent. FillEveryMember works from a RecordKind instead and needs no field names.
 * Parents are added before their children, since AddNode takes the parent's id.
 */
#include "tools/sample_effects.h"

#include "tools/effect_record_kinds.h"
#include "tools/node_fields.h"

namespace lm3::tools {
namespace {

// Every member of the record filled, with one or two elements each.
void FillEveryMember(EffectFileWriter& writer, EffectFileWriter::NodeId node, const RecordKind& kind) {
  // The letter follows from the type number, so kinds can be told apart in the file: type 0 gives
  // "node A" and type 17 gives "node R".
  writer.SetString(node, kNameAt, std::u16string(u"node ") + char16_t(u'A' + kind.nodeType));
  for (const StringMember& member : kind.strings) writer.SetString(node, member.at, u"name");
  for (const DataMember& member : kind.data) {
    switch (member.encoding) {
      case DataMemberEncoding::FloatCurve:
        // The braces read kind, a, b, value, time. The two keys differ in kind, and only the
        // second has nonzero a and b.
        writer.SetFloatCurve(node, member.at, {{1, 0, 0, 0.0f, 0.0f}, {2, 0.5f, 0.5f, 1.0f, 1.0f}});
        break;
      case DataMemberEncoding::VectorCurve:
        writer.SetVectorCurve(node, member.at, {VectorKeyData{}});
        break;
      case DataMemberEncoding::PatternTable:
        writer.SetPatternTable(node, member.at, true, {{2, {0, 0, 0.5f, 0.5f}}, {3, {0.5f, 0, 1, 0.5f}}});
        break;
    }
  }
  // An offset of zero means that the kind has no user data, so nothing is written for it.
  if (kind.userDataAt != 0) {
    // 0x100 is not zero although its low byte is, so reading one byte of it and reading the whole
    // word give different truth values.
    writer.SetUserData(node, {UserDataItem::Float(u"f", 0.5f), UserDataItem::Bool(u"b", 0x100)});
  }
}

// Moving, turning and growing by every channel type, shaped and coloured:
// what an instance or a Quad-like primitive animates. SimpleParticle has no
// rotation and a scale of its own, and only moves.
void Animate(NodeFields& f, std::uint32_t kind) {
  // Names are looked up in the table of the node's own kind, so kind must be the type the node was
  // added with. The early returns below keep a kind away from names meant for others.
  f.U32("GenerateShapeType", 2).Vec("GenerateShapeSize", 0.5f, 0.5f, 0.5f);
  f.F32("GenerateShapeAngle1", 360).F32("GenerateShapeAngle3", 180);
  f.U32("TranslateType", 1).Vec("TranslateSpeed", 0.02f, 0.05f, 0).Vec("TranslateSpeedRange", 0.02f, 0.02f, 0.02f);
  f.Vec("TranslateAcceleration", 0, -0.002f, 0).U8("TranslateSpeedAlongGenerateDirection", 1);
  if (kind == kSimpleParticle) {
    // These names are the SimpleParticle's own, a single float each, where the other kinds use the
    // ScaleValue vectors.
    f.U32("ScaleType", 1).F32("Scale", 0.2f).F32("ScaleSpeed", -0.01f);
    return;
  }
  // Path takes a, b and c, so the rotation speed goes from (10, 10, 10) to (0, 30, 0), and the
  // scale below from (0.5, 0.5, 0.5) to (1.5, 0.25, 1.5).
  f.U32("RotateType", 3).Path("RotateSpeedCurve", 10, 0, 30);
  f.U32("ScaleType", 2).Path("ScaleValueCurve", 0.5f, 1.5f, 0.25f);
  // A ribbon gets movement, rotation and scale but keeps the alpha settings its caller or the
  // writer gave it.
  if (kind == kStripe) {
    return;
  }
  f.U32("AlphaType", 1).Ramp("AlphaCurve", 1, 0);
  if (kind == kControlNull) {
    // Only a ControlNull gets a colour curve here, from white to (0.2, 0.8, 0.2), with part of its
    // colour and alpha influence rates set for what lies below it.
    f.U32("ColorType", 1).Path("ColorCurve", 1, 0.2f, 0.8f).F32("ColorParentInfluenceRate", 0.5f);
    f.F32("AlphaParentInfluenceRate", 0.25f);
  }
}

// One field child of every kind under parent, each acting: with constant
// values, or with every value that can be a curve given as one. The
// collision has the given shape.
void AddEveryField(EffectFileWriter& writer, NodeId parent, std::uint32_t collisionShape, bool curves) {
  // Fields have an Active flag besides Enabled, and both are set so that the node acts. The
  // returned NodeFields refers to the writer, so copying it still writes to the same node.
  const auto add = [&](std::uint32_t kind) {
    const NodeId node = writer.AddNode(parent, kind);
    writer.SetU8(node, kEnabledAt, 1);
    writer.SetU8(node, kFieldActiveAt, 1);
    return NodeFields(writer, node);
  };
  // Constants and curves are both written in either mode, and the type fields alone choose between
  // them. A file with constants therefore still carries curve data.
  const std::uint32_t type = curves ? 1 : 0;
  NodeFields gravity = add(9);
  gravity.U32("MagnitudeType", type).F32("Magnitude", 0.004f).Ramp("MagnitudeCurve", 0.002f, 0.01f);
  gravity.U32("DirectionType", type).Vec("Direction", 0, -1, 0).Path("DirectionCurve", 0, 1, -1);
  NodeFields wind = add(10);
  wind.U32("PositionType", type).Path("PositionCurve", 0, 1, 0).U32("MagnitudeType", type);
  wind.F32("Magnitude", 0.01f).Ramp("MagnitudeCurve", 0, 0.02f).F32("MagnitudeRange", 0.005f);
  // The area type changes with the mode as well, 1 with constants and 2 with curves, so the two
  // modes also differ in how the wind is bounded.
  wind.U8("MagnitudeDividedByScale", curves ? 1 : 0).U32("AreaType", curves ? 2 : 1);
  wind.Vec("AreaSize", 2, 2, 2).Path("AreaSizeCurve", 1, 3, 2).U32("DirectionType", type);
  wind.Vec("Direction", 1, 0, 0).Path("DirectionCurve", 1, 0, 1);
  NodeFields vortex = add(11);
  vortex.U32("PositionType", type).Path("PositionCurve", 0, 0.5f, 0).U32("AxisType", type);
  vortex.Vec("Axis", 0, 1, 0).Path("AxisCurve", 0, 1, 1).U32("RotationSpeedType", type);
  // The two flags are opposed: constants go with an accumulated rotation speed, and curves with a
  // magnitude divided by scale.
  vortex.U8("MagnitudeDividedByScale", curves ? 1 : 0).U8("RotationSpeedAccumulated", curves ? 0 : 1);
  vortex.F32("RotationSpeed", 0.05f).Ramp("RotationSpeedCurve", 0.1f, -0.1f).F32("Attenuation", 0.5f);
  vortex.U32("AreaType", curves ? 2 : 1).F32("AreaRadius", 3).Ramp("AreaRadiusCurve", 1, 4);
  vortex.F32("RotationSpeedRange", 0.02f);
  NodeFields radial = add(12);
  // The constant is negative and the curve runs from 0.01 to -0.01, so its sign changes halfway,
  // where a linear curve passes through zero.
  radial.U32("MagnitudeType", type).F32("Magnitude", -0.002f).Ramp("MagnitudeCurve", 0.01f, -0.01f);
  radial.F32("Attenuation", curves ? 0 : 1).U32("AreaType", curves ? 2 : 1).F32("AreaRadius", 4);
  radial.Ramp("AreaRadiusCurve", 2, 5).U32("PositionType", type).Vec("Position", 0, 1, 0);
  radial.Path("PositionCurve", 0, 1, -1).U32("InfluenceType", type);
  NodeFields deceleration = add(13);
  deceleration.U32("DecelerationType", type).F32("Deceleration", 0.05f).Ramp("DecelerationCurve", 0, 0.2f);
  NodeFields collision = add(14);
  collision.U32("ShapeType", collisionShape).U32("PlaneType", 2).U32("PlaneShapeType", 1);
  collision.U32("SizeType", type).Vec("Size", 1, 1, 1).Path("SizeCurve", 1, 2, 1);
  collision.U32("PositionType", type).Vec("Position", 0, -1, 0).Path("PositionCurve", -1, 0, -1);
  collision.U32("RotationType", type).Vec("Rotation", 10, 0, 5).Path("RotationCurve", 0, 20, 0);
  collision.Vec("Reflection", 0.8f, 0.6f, 0.8f);
  NodeFields goal = add(15);
  goal.U32("GoalShapeType", curves ? 3 : 2).Vec("GenerateShapeSize", 1, 1, 1);
  goal.F32("GenerateShapeAngle1", 360).F32("GenerateShapeAngle3", 180);
  // With curves, Start and End are both 0.5, a span of zero length; with constants the span runs
  // from 0.5 to 0.9.
  goal.F32("Start", 0.5f).F32("End", curves ? 0.5f : 0.9f).U32("PositionType", type);
  goal.Vec("Position", 0, 2, 0).Path("PositionCurve", 0, 2, 1);
}

}  // namespace

WrittenEffectFile WriteSampleEffect() {
  EffectFileWriter writer;
  MakeRootVisible(writer);
  const auto sparks = writer.AddNode(EffectFileWriter::kRoot, kParticle);
  writer.SetString(sparks, kNameAt, u"sparks");
  writer.SetU8(sparks, kEnabledAt, 1);
  writer.SetU32(sparks, writer.FieldAt(sparks, "Life"), 60);
  writer.SetU32(sparks, writer.FieldAt(sparks, "LifeRange"), 10);
  writer.SetU32(sparks, writer.FieldAt(sparks, "RandomSeedType"), 1);
  // A fixed seed with RandomSeedType 1, so the random choices written into the sample do not
  // depend on when it is built.
  writer.SetU32(sparks, writer.FieldAt(sparks, "RandomSeed"), 12345);
  writer.SetU32(sparks, writer.FieldAt(sparks, "GenerateCount"), 2);
  writer.SetU32(sparks, writer.FieldAt(sparks, "ConstantGenerationFrames"), 1);
  writer.SetU8(sparks, writer.FieldAt(sparks, "ConstantGenerationEndless"), 1);
  writer.SetU32(sparks, writer.FieldAt(sparks, "BurstCount"), 1);
  writer.SetU32(sparks, writer.FieldAt(sparks, "GenerationInterval"), 1);
  writer.SetU32(sparks, writer.FieldAt(sparks, "GenerateShapeType"), 2);  // Sphere
  writer.SetVec4(sparks, writer.FieldAt(sparks, "GenerateShapeSize"), 0.5f, 0.5f, 0.5f, 1);
  writer.SetF32(sparks, writer.FieldAt(sparks, "GenerateShapeAngle1"), 360);
  writer.SetF32(sparks, writer.FieldAt(sparks, "GenerateShapeAngle3"), 180);
  writer.SetU32(sparks, writer.FieldAt(sparks, "TranslateType"), 1);  // NewtonDynamics
  writer.SetVec4(sparks, writer.FieldAt(sparks, "TranslateSpeed"), 0, 0.05f, 0, 1);
  // The fourth component is 0 in the ranges and 1 in the values, which is why SetVec4 is called
  // directly: NodeFields::Vec would fill in 1.
  writer.SetVec4(sparks, writer.FieldAt(sparks, "TranslateSpeedRange"), 0.03f, 0.02f, 0.03f, 0);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "TranslateAcceleration"), 0, -0.001f, 0, 1);
  writer.SetU8(sparks, writer.FieldAt(sparks, "ScaleUniform"), 1);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "ScaleValue"), 0.1f, 0.1f, 0.1f, 1);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "ScaleValueRange"), 0.03f, 0.03f, 0.03f, 0);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "Color"), 1, 0.6f, 0.2f, 1);
  writer.SetVec4(sparks, writer.FieldAt(sparks, "ColorRange"), 0, 0.2f, 0.2f, 0);
  writer.SetU32(sparks, writer.FieldAt(sparks, "BlendType"), 4);  // Add
  writer.SetF32(sparks, writer.FieldAt(sparks, "Alpha"), 1);
  writer.SetFloatCurve(sparks, writer.FieldAt(sparks, "AlphaCurve"), {{1, 0, 0, 1.0f, 0.0f}, {1, 0, 0, 0.0f, 1.0f}});
  writer.SetU32(sparks, writer.FieldAt(sparks, "AlphaTestType"), 7);  // Always
  writer.SetU32(sparks, writer.FieldAt(sparks, "DepthTestType"), 1);  // LessEqual
  writer.SetU32(sparks, writer.FieldAt(sparks, "Layer0FilterType"), 1);  // Linear
  const auto halo = writer.AddNode(EffectFileWriter::kRoot, kObjectReference);
  writer.SetString(halo, kNameAt, u"halo");
  writer.SetU8(halo, kEnabledAt, 1);
  writer.SetString(halo, writer.FieldAt(halo, "ReferenceName"), kSampleHaloName);
  // The name the halo node refers to is also entered in the effect's own table of referenced
  // effects. Both uses take kSampleHaloName, so they cannot drift apart.
  writer.AddSolutionName(kSampleHaloName);
  // Equal to the lifetime of the halo effect and to the Life of its ring, so the two files run for
  // the same 120 frames.
  writer.SetTotalLifetime(120);
  writer.SetEffectUserData({UserDataItem::String(u"title", u"sample sparks")});
  return writer.Build();
}

WrittenEffectFile WriteSampleHaloEffect() {
  EffectFileWriter writer;
  MakeRootVisible(writer);
  // One instance for the sample's whole run, turning about Y.
  const NodeId ring = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
  writer.SetString(ring, kNameAt, u"ring");
  writer.SetU8(ring, kEnabledAt, 1);
  NodeFields r(writer, ring);
  // Written out instead of calling Generating, which would switch on ConstantGenerationEndless and
  // so add another ring in each frame.
  r.U32("Life", 120).U32("GenerateCount", 1).U32("ConstantGenerationFrames", 1);
  r.U32("BurstCount", 1);
  r.U32("RotateType", 1).Vec("RotateSpeed", 0, 3, 0);
  r.U8("ScaleUniform", 1).Vec("ScaleValue", 1, 1, 1);
  r.Vec("Color", 1, 1, 1).F32("Alpha", 1);
  // Glowing quads on a circle around it, fading out.
  const NodeId glow = writer.AddNode(ring, kQuad);
  // A child of ring, so the quads belong to the turning instance. Count 1 and life 40 give one new
  // quad per frame, a LifeRange of 20 and seed 47.
  NodeFields g = Generating(writer, glow, u"glow", 1, 40);
  g.U32("GenerateShapeType", 3).F32("GenerateShapeHollowRatio", 1);
  // A height of zero keeps the shape flat in the XZ plane, the plane that a turn about Y maps onto
  // itself.
  g.Vec("GenerateShapeSize", 1.5f, 0, 1.5f).F32("GenerateShapeAngle1", 360);
  g.U8("ScaleUniform", 1).Vec("ScaleValue", 1, 1, 1).Vec("Size", 0.15f, 0.15f, 0);
  writer.SetVec4(glow, writer.FieldAt(glow, "Corner0Color"), 0.5f, 0.8f, 1, 1);
  // Only Corner0Color is written, and the shared flag makes it serve for all four corners. The
  // numbers for blend, tests and filter are those explained in WriteSampleEffect.
  g.U8("CornerColorShared", 1).U32("BlendType", 4).U32("AlphaType", 1).Ramp("AlphaCurve", 1, 0);
  g.U32("AlphaTestType", 7).U32("DepthTestType", 1).U32("Layer0FilterType", 1);
  writer.SetTotalLifetime(120);
  writer.SetEffectUserData({UserDataItem::String(u"title", u"sample halo")});
  return writer.Build();
}

std::vector<std::pair<std::string, WrittenEffectFile>> WriteFuzzSeeds() {
  // The string is the seed's name. Where a loop builds two files, the one for mode flag 1 gets the
  // suffix _xyz, which keeps the names distinct.
  std::vector<std::pair<std::string, WrittenEffectFile>> seeds;
  seeds.emplace_back("sample", WriteSampleEffect());
  seeds.emplace_back("sample_halo", WriteSampleHaloEffect());
  // A writer that nothing was added to, so the file has the root and no other node.
  seeds.emplace_back("root_only", EffectFileWriter().Build());

  for (const RecordKind& kind : RecordKinds()) {
    EffectFileWriter writer;
    // One file per kind, so an input that fails points to a single record layout. The node is
    // added before the function body runs, and its type and the RecordKind come from the same
    // entry.
    FillEveryMember(writer, writer.AddNode(EffectFileWriter::kRoot, kind.nodeType), kind);
    seeds.emplace_back(std::string("kind_") + kind.name, writer.Build());
  }

  {
    // Nesting, a field under a ControlNull, and kinds without a layout.
    EffectFileWriter writer;
    // Under the root are a, b and a node of type 19. Below a are a Quad with a gravity child (9)
    // and a deceleration (13); below b is a ControlNull that holds a Stripe (7). No fields are set
    // on these nodes.
    const auto a = writer.AddNode(EffectFileWriter::kRoot, 0);
    const auto quad = writer.AddNode(a, 2);
    writer.AddNode(quad, 9);
    writer.AddNode(a, 13);
    const auto b = writer.AddNode(EffectFileWriter::kRoot, 0);
    writer.AddNode(writer.AddNode(b, 0), 7);
    writer.AddNode(EffectFileWriter::kRoot, 19);
    seeds.emplace_back("tree", writer.Build());
  }

  {
    // Every emitter kind that fields act on, each under every field kind,
    // the collisions against each shape, half of them with curves.
    EffectFileWriter writer;
    const std::uint32_t kinds[] = {kQuad, kParticle, kSimpleParticle, kModel, kStripe};
    // The bound has to equal the length of kinds.
    for (std::uint32_t i = 0; i < 5; ++i) {
      const NodeId emitter = writer.AddNode(EffectFileWriter::kRoot, kinds[i]);
      NodeFields f = Generating(writer, emitter, 2, 12);
      Animate(f, kinds[i]);
      // The index picks both settings: Quad gets shape 0 with constants, Particle shape 1 with
      // curves, SimpleParticle shape 2 with constants, Model shape 0 with curves and Stripe shape
      // 1 with constants.
      AddEveryField(writer, emitter, i % 3, i % 2 == 1);
    }
    seeds.emplace_back("fields_on_emitters", writer.Build());
  }

  for (const std::uint8_t modeFlag : {0, 1}) {
    // ControlNull nodes that generate, animate and colour instances, with
    // every field kind on them and on the root, one expiring by life with
    // a nested node that waits for its children; both rotation orders.
    EffectFileWriter writer;
    writer.SetModeFlag(modeFlag);
    const NodeId outer = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
    // The lives are short because nesting multiplies. Leaving LifeRange aside, one new instance
    // per frame means about 6 of outer, each with about 3 of inner, each with about 3 particles,
    // or some 54 particles at once.
    NodeFields o = Generating(writer, outer, 1, 6);
    Animate(o, kControlNull);
    // Curves go to outer when the mode flag is 1 and to inner when it is 0, so each of the two
    // files holds fields of both sorts on its ControlNull nodes.
    AddEveryField(writer, outer, modeFlag == 0 ? 0 : 2, modeFlag == 1);
    const NodeId quad = writer.AddNode(outer, kQuad);
    NodeFields q = Generating(writer, quad, 1, 4);
    Animate(q, kQuad);
    const NodeId inner = writer.AddNode(outer, kControlNull);
    NodeFields i = Generating(writer, inner, 1, 3);
    Animate(i, kControlNull);
    // Only inner departs from the default expiration and parent influences; outer keeps what the
    // writer gives it, so both behaviours meet in one tree.
    i.U32("ExpirationType", 1).U32("TranslateParentInfluenceType", 1).U32("RotateParentInfluenceType", 2);
    i.U32("ScaleParentInfluenceType", 1);
    AddEveryField(writer, inner, 1, modeFlag == 0);
    NodeFields p = Generating(writer, writer.AddNode(inner, kParticle), 1, 3);
    Animate(p, kParticle);
    // Fields directly under the root have no emitter as their parent, unlike those added above.
    AddEveryField(writer, EffectFileWriter::kRoot, 1, false);
    seeds.emplace_back(modeFlag == 0 ? "control_null_tree" : "control_null_tree_xyz", writer.Build());
  }

  for (const std::uint8_t modeFlag : {0, 1}) {
    // Quads of every orientation type (and one the runtime does not know)
    // in every corner variant, with draw types, scale influences, offset
    // positions and colour blends varied among them, a Facing quad per
    // facing type and a Polygon that a collision watches; both fill sets,
    // the second depth-sorted.
    EffectFileWriter writer;
    writer.SetModeFlag(modeFlag);
    // Depth sorting follows the mode flag, so this pair of files covers both off and both on, not
    // the mixed cases.
    writer.SetDepthSort(modeFlag);
    // Indexed by v below, so the array needs as many entries as v has values.
    const std::uint32_t drawFlags[] = {0, 1, 8, 9, 0x18, 0x19};
    for (std::uint32_t type = 0; type < 7; ++type) {
      for (std::uint32_t v = 0; v < 6; ++v) {
        NodeFields f = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kQuad), 1, 8);
        Animate(f, kQuad);
        // Sums taken modulo different counts spread the settings over the 42 quads. Type 6 with v
        // 5 sums to 11, which gives draw type 5, scale influence 2, layer 0 animation 1 and blend
        // 4.
        f.U32("QuadType", type).U32("FacingType", v % 3).U32("TextureDrawType", (type + v) % 6);
        f.U32("DrawFlags", drawFlags[v]).U32("ScaleParentInfluenceType", (type + v) % 3);
        f.U32("Layer0AnimationType", (type + v) % 5).U32("Layer1AnimationType", (type + 2) % 5);
        f.U32("BlendType", (type + v) % 7).F32("ColorParentInfluenceRate", 0.5f);
        f.U32("AlphaParentInfluenceType", v % 2).F32("AlphaParentInfluenceRate", 0.5f);
        // Odd variants get an offset, so each quad type occurs both with and without one.
        if (v % 2 == 1) {
          f.Vec("OffsetPosition", 0.25f, 0.5f, 0);
        }
      }
    }
    for (std::uint32_t facing = 0; facing < 3; ++facing) {
      NodeFields f = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kQuad), 1, 6);
      Animate(f, kQuad);
      // These leave DrawFlags and TextureDrawType at their defaults, so the facing type is the one
      // setting that differs between the three.
      f.U32("QuadType", 2).U32("FacingType", facing);
    }
    const NodeId watched = writer.AddNode(EffectFileWriter::kRoot, kQuad);
    // Two primitives per frame and a longer life than the quads above, so that the collision and
    // the other fields have several moving primitives to act on.
    NodeFields w = Generating(writer, watched, 2, 10);
    Animate(w, kQuad);
    w.U32("QuadType", 1);
    AddEveryField(writer, watched, 0, false);
    seeds.emplace_back(modeFlag == 0 ? "quad_fills" : "quad_fills_xyz", writer.Build());
  }

  for (const std::uint8_t modeFlag : {0, 1}) {
    // Models of every ModelType (and one the runtime does not know) under
    // every FacingType, with blends and parent influences varied, and one
    // that a collision watches; ribbons of every StripeType (and an
    // unknown one) in every draw type with every layer animation (and an
    // unknown one), a Facing ribbon per facing type, ribbons of two
    // parents at once and one that a collision watches; both fill sets,
    // the second depth-sorted.
    EffectFileWriter writer;
    writer.SetModeFlag(modeFlag);
    writer.SetDepthSort(modeFlag);
    for (std::uint32_t type = 0; type < 6; ++type) {
      for (std::uint32_t facing = 0; facing < 3; ++facing) {
        NodeFields f = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kModel), 1, 8);
        Animate(f, kModel);
        // The sum of type and facing runs from 0 to 7, so the 18 models cover all seven blend
        // values, with type 5 and facing 2 coming round to 0.
        f.U32("ModelType", type).U32("FacingType", facing).U32("BlendType", (type + facing) % 7);
        f.F32("ColorParentInfluenceRate", 0.5f).U32("AlphaParentInfluenceType", facing % 2);
        f.F32("AlphaParentInfluenceRate", 0.5f).F32("TextureScrollStepU", 0.01f);
      }
    }
    const NodeId watchedModel = writer.AddNode(EffectFileWriter::kRoot, kModel);
    NodeFields m = Generating(writer, watchedModel, 2, 10);
    Animate(m, kModel);
    // The watched model gets constant fields with collision shape 1, while the watched ribbon
    // below gets curves with shape 2, in both files.
    AddEveryField(writer, watchedModel, 1, false);
    for (std::uint32_t type = 0; type < 4; ++type) {
      for (std::uint32_t drawType = 0; drawType < 6; ++drawType) {
        NodeFields f = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kStripe), 1, 8);
        Animate(f, kStripe);
        f.U32("StripeType", type).U32("FacingType", drawType % 3).U32("TextureDrawType", drawType);
        f.U32("BlendType", (type + drawType) % 7).F32("ColorParentInfluenceRate", 0.5f);
        f.F32("WidthScale", 0.5f).U32("Layer0AnimationType", (type + drawType) % 6);
        // Adding 3 before the modulo keeps the two layers on different animation types: a sum of 4
        // gives 4 for layer 0 and 1 for layer 1.
        f.U32("Layer1AnimationType", (type + drawType + 3) % 6);
        // The divisions run in opposite directions and add up to 5, so each layer meets a division
        // of zero: layer 0 at draw type 0 and layer 1 at draw type 5.
        f.U32("Layer0PatternDivision", drawType).U32("Layer1PatternDivision", 5 - drawType);
      }
    }
    const NodeId parents = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
    // A new parent instance comes in each frame and lives for several, so instances overlap and
    // the Stripe below has more than one parent at a time.
    NodeFields p = Generating(writer, parents, 1, 5);
    Animate(p, kControlNull);
    NodeFields r = Generating(writer, writer.AddNode(parents, kStripe), 1, 6);
    Animate(r, kStripe);
    const NodeId watchedStripe = writer.AddNode(EffectFileWriter::kRoot, kStripe);
    NodeFields w = Generating(writer, watchedStripe, 2, 10);
    Animate(w, kStripe);
    AddEveryField(writer, watchedStripe, 2, true);
    seeds.emplace_back(modeFlag == 0 ? "model_stripe_fills" : "model_stripe_fills_xyz",
                       writer.Build());
  }

  for (const std::uint8_t modeFlag : {0, 1}) {
    // Particles of every draw type (and one the runtime does not know)
    // under every hint word, with blends, parent influences and layer
    // animations varied among them, points of every blend type, a particle
    // and a point that a collision watches, and MassParticle elements under
    // the root and under each instance of a generating ControlNull; both
    // fill sets, the second depth-sorted with some emitters sorting
    // themselves.
    EffectFileWriter writer;
    writer.SetModeFlag(modeFlag);
    writer.SetDepthSort(modeFlag);
    const std::uint32_t drawFlags[] = {0, 1, 4, 5, 0x11, 0x14};
    for (std::uint32_t type = 0; type < 7; ++type) {
      for (std::uint32_t v = 0; v < 6; ++v) {
        NodeFields f = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kParticle), 1, 8);
        Animate(f, kParticle);
        // The flag is set for odd v only, so sorting and plain emitters occur side by side under
        // each draw type.
        f.U32("TextureDrawType", type).U32("DrawFlags", drawFlags[v]).U8("DepthSorted", v % 2);
        f.U32("Layer0AnimationType", (type + v) % 6).U32("Layer1AnimationType", (type + 3) % 6);
        // Both divisions start at zero; layer 0 goes up to 5 with v, and layer 1 up to 6 with
        // type.
        f.U32("Layer0PatternDivision", v).U32("Layer1PatternDivision", type);
        f.U32("BlendType", (type + v) % 7).F32("ColorParentInfluenceRate", 0.5f);
        // v % 2 and v % 3 together take each of their six pairs once while v runs from 0 to 5, so
        // both influence types meet the rates 0, 0.5 and 1.
        f.U32("AlphaParentInfluenceType", v % 2).F32("AlphaParentInfluenceRate", 0.5f * (v % 3));
      }
    }
    for (std::uint32_t blend = 0; blend < 7; ++blend) {
      NodeFields f = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kSimpleParticle), 2, 6);
      Animate(f, kSimpleParticle);
      f.U32("BlendType", blend).U8("DepthSorted", blend % 2);
    }
    for (const std::uint32_t kind : {kParticle, kSimpleParticle}) {
      const NodeId watched = writer.AddNode(EffectFileWriter::kRoot, kind);
      NodeFields w = Generating(writer, watched, 2, 10);
      Animate(w, kind);
      // Shape 1 for the particle and 2 for the point, so the two collisions in a file differ in
      // shape.
      AddEveryField(writer, watched, kind == kParticle ? 1 : 2, false);
    }
    // Does not use Generating: a MassParticle is set up through its own ParticleCount and
    // LifeRepeated fields. The lambda holds the writer by reference and so is of use only within
    // this block.
    const auto massParticle = [&writer](NodeId parent) {
      const NodeId node = writer.AddNode(parent, kMassParticle);
      writer.SetU8(node, kEnabledAt, 1);
      NodeFields f(writer, node);
      f.U32("Life", 20).U8("LifeRepeated", 1).U32("ParticleCount", 16);
    };
    massParticle(EffectFileWriter::kRoot);
    const NodeId control = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
    NodeFields c = Generating(writer, control, 1, 5);
    Animate(c, kControlNull);
    // The same set-up as under the root, but the parent now generates instances, so the elements
    // occur once for each of them.
    massParticle(control);
    seeds.emplace_back(modeFlag == 0 ? "particle_fills" : "particle_fills_xyz", writer.Build());
  }

  {
    // References to a file of the name of its own, enabled and disabled,
    // at the top and below a generating ControlNull, in a depth-sorted
    // effect; the name is in the file's referenced-effect table.
    EffectFileWriter writer;
    writer.AddSolutionName(u"references");
    writer.SetDepthSort(1);
    // The name is written whether or not the node is enabled, so the disabled reference is
    // complete and differs from the other only in its flag.
    const auto reference = [&writer](NodeId parent, std::uint8_t enabled) {
      const NodeId node = writer.AddNode(parent, kObjectReference);
      writer.SetU8(node, kEnabledAt, enabled);
      writer.SetString(node, writer.FieldAt(node, "ReferenceName"), u"references");
    };
    NodeFields q = Generating(writer, writer.AddNode(EffectFileWriter::kRoot, kQuad), 2, 5);
    Animate(q, kQuad);
    reference(EffectFileWriter::kRoot, 1);
    reference(EffectFileWriter::kRoot, 0);
    const NodeId control = writer.AddNode(EffectFileWriter::kRoot, kControlNull);
    NodeFields c = Generating(writer, control, 1, 4);
    Animate(c, kControlNull);
    // The result can be dropped, since Generating has already written the fields to the node.
    Generating(writer, writer.AddNode(control, kParticle), 1, 3);
    reference(control, 1);
    // This name has to stay the same as the ReferenceName and the solution name above; changing
    // one alone would end the reference to itself.
    seeds.emplace_back("references", writer.Build());
  }

  {
    EffectFileWriter writer;
    // No node below uses these names, so the tables are filled independently of the tree.
    writer.AddTextureName(u"smoke");
    writer.AddTextureName(u"spark");
    writer.AddModelName(u"rock");
    writer.AddTextureName2(u"glow");
    writer.AddSolutionName(u"burst");
    writer.SetPrerollFrames(3);
    writer.SetDepthSort(1);
    writer.SetModeFlag(1);
    writer.SetFrameLimit(90);
    // One item of each sort that this code can build, among them a Color without a name and a Raw
    // item whose type number and value are given directly.
    writer.SetEffectUserData({UserDataItem::Int(u"i", -1), UserDataItem::Float(u"f", 2.5f),
                              UserDataItem::String(u"s", u"text"), UserDataItem::Vector(u"v", 1, 2, 3),
                              UserDataItem::Color(std::nullopt, 1, 0, 0, 1), UserDataItem::Bool(u"b", 0x100),
                              UserDataItem::Raw(u"unknown", 77, 5)});
    // The inner call adds an ObjectReference under the root, and its id becomes the parent of a
    // ControlNull, so a reference has a child here.
    writer.AddNode(writer.AddNode(EffectFileWriter::kRoot, 17), 0);
    seeds.emplace_back("header_tables", writer.Build());
  }
  return seeds;
}

// Makes groups * (1 + perGroup) nodes besides the root. With groups 0 only the root is left, and
// with perGroup 0 each group stays without children.
WrittenEffectFile WriteLargeEffect(std::size_t groups, std::size_t perGroup) {
  const std::vector<RecordKind>& kinds = RecordKinds();
  EffectFileWriter writer;
  for (std::size_t g = 0; g < groups; ++g) {
    const auto group = writer.AddNode(EffectFileWriter::kRoot, 0);
    // The pointer is dereferenced without a test, so type 0 must have an entry in the record
    // kinds.
    FillEveryMember(writer, group, *FindRecordKind(0));
    for (std::size_t i = 0; i < perGroup; ++i) {
      // Skips entry 0 and shifts the start by one per group. With 4 entries, group 1 takes entries
      // 2, 3 and 1 for i = 0, 1 and 2. The modulo needs at least two entries, or it would divide
      // by zero.
      const RecordKind& kind = kinds[1 + (g + i) % (kinds.size() - 1)];
      FillEveryMember(writer, writer.AddNode(group, kind.nodeType), kind);
    }
  }
  return writer.Build();
}

}  // namespace lm3::tools
