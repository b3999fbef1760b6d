/*
 * Builds one-Quad effects in layers, each workload adding to the one before. WriteSteady writes
 * the base, AddRanges adds random ranges, and WriteCycling then writes several of the same fields
 * again, so the order of the three calls decides which values end up in the file. All of them go
 * through one QuadUpdateWriter, which owns the file writer and the id of its single Quad and finds
 * fields by name. Build hands back the finished file together with that id.
 */
#include "tools/quad_update_effects.h"

#include <string>
#include <vector>

#include "core/enumerations.h"

namespace lm3::tools {
namespace {

using Writer = EffectFileWriter;

constexpr std::uint32_t kConstant = KeyframeTypeConst_Constant;
constexpr std::uint32_t kLinear = KeyframeTypeConst_Linear;
constexpr std::uint32_t kSpline = KeyframeTypeConst_Spline;
constexpr std::uint32_t kBezier = KeyframeTypeConst_Bezier;

// Time comes first here, although it is the last member of the key, so that a list of keys reads
// in time order. Without further arguments the key is linear.
FloatKeyData AlphaKey(float time, float value, std::uint32_t kind = kLinear, float a = 0.0f,
                      float b = 0.0f) {
  FloatKeyData key;
  key.kind = kind;
  key.a = a;
  key.b = b;
  key.value = value;
  key.time = time;
  return key;
}

// Leaves the kind, a and b members at the defaults of VectorKeyData. It also serves for size keys,
// where r, g and b stand for x, y and z.
VectorKeyData ColorKey(float time, float r, float g, float b, float a) {
  VectorKeyData key;
  key.value = {r, g, b, a};
  key.time = time;
  return key;
}

// The same key with its own interpolation per component.
VectorKeyData Shaped(VectorKeyData key, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
  // The key came in by value, so only the returned copy changes. Kinds are given for three
  // components and none for the fourth.
  key.kind = {x, y, z};
  key.a = {0.5f, -0.25f, 1.0f};
  key.b = {-0.5f, 0.75f, 0.0f};
  return key;
}

// Must match the names AddColorBlock makes: corner 2 with "Curve" gives "Corner2ColorCurve", and
// an empty field would give the colour itself.
std::string CornerField(int corner, const char* field) {
  return "Corner" + std::to_string(corner) + "Color" + field;
}

class QuadUpdateWriter {
 public:
  // The initialiser of quad_ calls writer_, so writer_ has to stay declared before quad_.
  QuadUpdateWriter() : quad_(writer_.AddNode(Writer::kRoot, NodeTypeConst_EmitterQuad)) {}

  // The setters take std::string because corner names are put together at run time. The caller
  // picks the setter that fits the encoding QuadFields gives the name.
  void U32(const std::string& field, std::uint32_t value) {
    writer_.SetU32(quad_, writer_.FieldAt(quad_, field), value);
  }
  void F32(const std::string& field, float value) {
    writer_.SetF32(quad_, writer_.FieldAt(quad_, field), value);
  }
  void Flag(const std::string& field) { writer_.SetU8(quad_, writer_.FieldAt(quad_, field), 1); }
  void Vec4(const std::string& field, float x, float y, float z, float w) {
    writer_.SetVec4(quad_, writer_.FieldAt(quad_, field), x, y, z, w);
  }
  void FloatCurve(const std::string& field, const std::vector<FloatKeyData>& keys) {
    writer_.SetFloatCurve(quad_, writer_.FieldAt(quad_, field), keys);
  }
  void VectorCurve(const std::string& field, const std::vector<VectorKeyData>& keys) {
    writer_.SetVectorCurve(quad_, writer_.FieldAt(quad_, field), keys);
  }

  QuadUpdateEffect Build() const { return {writer_.Build(), quad_}; }

 private:
  Writer writer_;
  Writer::NodeId quad_;
};

// Parent influence all On, so the parents' matrices cost nothing per frame.
void WriteSteady(QuadUpdateWriter& w, std::uint32_t primitives) {
  w.U32("Life", 32767);
  w.U32("GenerateType", GenerateTypeConst_Constant);
  // The endless flag is not set here, so the count is made in a single generation of one frame.
  w.U32("GenerateCount", primitives);
  w.U32("ConstantGenerationFrames", 1);
  w.U32("BurstCount", 1);
  w.U32("TranslateParentInfluenceType", TranslateParentNodeInfluenceTypeConst_On);
  w.U32("RotateParentInfluenceType", RotateParentNodeInfluenceTypeConst_On);
  w.U32("ScaleParentInfluenceType", ScaleParentNodeInfluenceTypeConst_On);
  w.U32("TranslateType", TranslateTypeConst_NewtonDynamics);
  w.Vec4("TranslateSpeed", 0.01f, 0.02f, 0.0f, 1.0f);
  w.Vec4("TranslateAcceleration", 0.0f, -0.001f, 0.0f, 1.0f);
  w.U32("ColorType", ColorTypeConst_Curve);
  for (int corner = 0; corner < 4; ++corner) {
    w.VectorCurve(CornerField(corner, "Curve"),
                  {ColorKey(0.0f, 1, 1, 1, 1), ColorKey(1.0f, 1, 0, 0, 1)});
  }
  w.U32("AlphaType", BlendAlphaTypeConst_Curve);
  w.FloatCurve("AlphaCurve", {AlphaKey(0.0f, 1.0f), AlphaKey(1.0f, 0.0f)});
}

void AddRanges(QuadUpdateWriter& w) {
  w.Vec4("TranslateSpeedRange", 0.005f, 0.0075f, 0.0025f, 0.0f);
  w.F32("AlphaRange", 0.25f);
  for (int corner = 0; corner < 4; ++corner) {
    // Gives each corner a range of its own: corner 0 gets (0.3, 0.2, 0.1) and corner 3, with step
    // 0.15, gets (0.15, 0.35, 0.25).
    const float step = 0.05f * static_cast<float>(corner);
    w.Vec4(CornerField(corner, "Range"), 0.3f - step, 0.2f + step, 0.1f + step, 0.5f);
  }
}

void WriteCycling(QuadUpdateWriter& w, std::uint32_t primitives) {
  w.U32("Life", 60);
  w.U32("LifeRange", 20);
  // Leaving LifeRange aside, a primitive lives 60 frames and new ones come after 30, so two
  // generations overlap.
  w.U32("ConstantGenerationFrames", 30);
  w.U32("GenerateCount", primitives);
  w.Flag("ConstantGenerationEndless");
  // The keys cover only 0.1 to 0.8, so times before the first key and after the last are evaluated
  // too.
  w.FloatCurve("AlphaCurve", {AlphaKey(0.1f, 0.2f, kSpline, 0.5f, -1.0f),
                              AlphaKey(0.4f, 0.9f, kBezier, 0.3f, 1.2f),
                              AlphaKey(0.6f, 0.7f, kConstant), AlphaKey(0.8f, 0.0f, kLinear)});
  w.VectorCurve(CornerField(0, "Curve"),
                {Shaped(ColorKey(0.0f, 0.2f, 0.4f, 0.6f, 1.0f), kSpline, kBezier, kLinear),
                 Shaped(ColorKey(0.3f, 0.9f, 0.1f, 0.5f, 1.0f), kConstant, kSpline, kBezier),
                 Shaped(ColorKey(0.7f, 0.5f, 0.8f, 0.0f, 1.0f), kLinear, kLinear, kSpline)});
  // The range that AddRanges gave corner 1 stays, so variation meets a curve without keys.
  w.VectorCurve(CornerField(1, "Curve"), {});
  w.Flag(CornerField(2, "RandomShared"));
  w.VectorCurve(CornerField(2, "Curve"),
                {Shaped(ColorKey(0.2f, 1.0f, 0.5f, 0.0f, 1.0f), kBezier, kSpline, kConstant),
                 ColorKey(0.5f, 0.3f, 0.6f, 0.9f, 1.0f), ColorKey(0.9f, 0.0f, 1.0f, 0.5f, 1.0f)});
  w.Flag(CornerField(3, "RandomShared"));
  // Signs of zero matter in a bitwise comparison: -0.0f + 0.0f is +0.0f, so adding a zero
  // variation and skipping it give different bits for the negative-zero keys.
  w.Vec4(CornerField(3, "Range"), 0.0f, -0.0f, 0.0f, 0.0f);
  w.VectorCurve(CornerField(3, "Curve"), {ColorKey(0.0f, -0.0f, 0.5f, -0.0f, 1.0f),
                                          ColorKey(0.5f, -0.0f, -0.0f, 1.0f, 1.0f)});
  w.U32("TransformType", TransformTypeConst_Curve);
  w.VectorCurve("SizeCurve",
                {Shaped(ColorKey(0.0f, 1.0f, 2.0f, 0.0f, 1.0f), kSpline, kBezier, kLinear),
                 ColorKey(1.0f, 3.0f, 0.5f, 0.0f, 1.0f)});
}

}  // namespace

QuadUpdateEffect WriteQuadUpdateEffect(QuadUpdateWorkload workload, std::uint32_t primitives) {
  // Steady stops after the first step, Varied takes two and Cycling takes all three.
  QuadUpdateWriter w;
  WriteSteady(w, primitives);
  if (workload != QuadUpdateWorkload::Steady) {
    AddRanges(w);
  }
  if (workload == QuadUpdateWorkload::Cycling) {
    WriteCycling(w, primitives);
  }
  return w.Build();
}

}  // namespace lm3::tools
