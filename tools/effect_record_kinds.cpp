#include "tools/effect_record_kinds.h"

namespace lm3::tools {
namespace {

constexpr auto F = DataMemberEncoding::FloatCurve;
constexpr auto V = DataMemberEncoding::VectorCurve;
constexpr auto P = DataMemberEncoding::PatternTable;

std::vector<RecordKind> MakeKinds() {
  return {
      {0, "ControlNull", 0x28c,
       {{"ShapeAuxName", 0x9c}, {"ShapeModelName", 0xa0}},
       {{"TimingTable", 0x8c, F}, {"TranslateValueCurve", 0x10c, V}, {"TranslateSpeedCurve", 0x134, V},
        {"RotateValueCurve", 0x180, V}, {"RotateSpeedCurve", 0x1a8, V}, {"ScaleValueCurve", 0x1f8, V},
        {"ScaleSpeedCurve", 0x220, V}, {"ColorCurve", 0x270, V}, {"AlphaCurve", 0x284, F}},
       0},
      {2, "Quad", 0x488,
       {{"ShapeAuxName", 0xb0}, {"ShapeModelName", 0xb4}, {"Layer0AuxName", 0x35c}, {"Layer0TextureName", 0x360},
        {"Layer1AuxName", 0x394}, {"Layer1TextureName", 0x398}},
       {{"TimingTable", 0xa0, F}, {"TranslateValueCurve", 0x120, V}, {"TranslateSpeedCurve", 0x148, V},
        {"RotateValueCurve", 0x194, V}, {"RotateSpeedCurve", 0x1bc, V}, {"ScaleValueCurve", 0x20c, V},
        {"ScaleSpeedCurve", 0x234, V}, {"Corner0ColorCurve", 0x288, V}, {"Corner1ColorCurve", 0x2b4, V},
        {"Corner2ColorCurve", 0x2e0, V}, {"Corner3ColorCurve", 0x30c, V}, {"AlphaCurve", 0x324, F},
        {"Layer0PatternTable", 0x388, P}, {"Layer1PatternTable", 0x3c0, P}, {"SizeCurve", 0x3f0, V}},
       0x54},
      {3, "Particle", 0x34c,
       {{"ShapeAuxName", 0xb0}, {"ShapeModelName", 0xb4}, {"Layer0AuxName", 0x2d4}, {"Layer0TextureName", 0x2d8},
        {"Layer1AuxName", 0x30c}, {"Layer1TextureName", 0x310}},
       {{"TimingTable", 0xa0, F}, {"TranslateValueCurve", 0x120, V}, {"TranslateSpeedCurve", 0x148, V},
        {"RotateValueCurve", 0x194, V}, {"RotateSpeedCurve", 0x1bc, V}, {"ScaleValueCurve", 0x20c, V},
        {"ScaleSpeedCurve", 0x234, V}, {"ColorCurve", 0x284, V}, {"AlphaCurve", 0x29c, F},
        {"Layer0PatternTable", 0x300, P}, {"Layer1PatternTable", 0x338, P}},
       0x54},
      {4, "SimpleParticle", 0x208,
       {{"ShapeAuxName", 0xb0}, {"ShapeModelName", 0xb4}, {"AuxName", 0x1fc}, {"TextureName", 0x200}},
       {{"TimingTable", 0xa0, F}, {"TranslateValueCurve", 0x120, V}, {"TranslateSpeedCurve", 0x148, V},
        {"ScaleCurve", 0x17c, F}, {"ScaleSpeedCurve", 0x18c, F}, {"ColorCurve", 0x1c4, V}, {"AlphaCurve", 0x1dc, F}},
       0x54},
      {5, "MassParticle", 0x1f8,
       {{"ShapeAuxName", 0x84}, {"ShapeModelName", 0x88}, {"AuxName", 0x178}, {"TextureName", 0x17c},
        {"GoalShapeAuxName", 0x1a4}, {"GoalShapeModelName", 0x1a8}},
       {{"AlphaCurve", 0x158, F}, {"PatternTable", 0x194, P}},
       0x50},
      {6, "Model", 0x2f4,
       {{"ShapeAuxName", 0xb0}, {"ShapeModelName", 0xb4}, {"AuxName", 0x2d4}, {"ModelName", 0x2d8}},
       {{"TimingTable", 0xa0, F}, {"TranslateValueCurve", 0x120, V}, {"TranslateSpeedCurve", 0x148, V},
        {"RotateValueCurve", 0x194, V}, {"RotateSpeedCurve", 0x1bc, V}, {"ScaleValueCurve", 0x20c, V},
        {"ScaleSpeedCurve", 0x234, V}, {"ColorCurve", 0x284, V}, {"AlphaCurve", 0x29c, F}},
       0x54},
      {7, "Stripe", 0x380,
       {{"ShapeAuxName", 0xac}, {"ShapeModelName", 0xb0}, {"Layer0AuxName", 0x2fc}, {"Layer0TextureName", 0x300},
        {"Layer1AuxName", 0x334}, {"Layer1TextureName", 0x338}},
       {{"TimingTable", 0x9c, F}, {"TranslateValueCurve", 0x11c, V}, {"TranslateSpeedCurve", 0x144, V},
        {"RotateValueCurve", 0x190, V}, {"RotateSpeedCurve", 0x1b8, V}, {"ScaleValueCurve", 0x204, V},
        {"ScaleSpeedCurve", 0x22c, V}, {"Color0Curve", 0x280, V}, {"Color1Curve", 0x2ac, V},
        {"AlphaCurve", 0x2c4, F}, {"Layer0PatternTable", 0x328, P}, {"Layer1PatternTable", 0x360, P}},
       0x50},
      {9, "FieldGravity", 0x68, {}, {{"MagnitudeCurve", 0x44, F}, {"DirectionCurve", 0x60, V}}, 0},
      {10, "FieldWind", 0xbc, {},
       {{"PositionCurve", 0x54, V}, {"MagnitudeCurve", 0x68, F}, {"AreaSizeCurve", 0x84, V},
        {"DirectionCurve", 0xb0, V}},
       0},
      {11, "FieldVortex", 0xa4, {},
       {{"PositionCurve", 0x54, V}, {"AxisCurve", 0x70, V}, {"RotationSpeedCurve", 0x84, F},
        {"AreaRadiusCurve", 0x98, F}},
       0},
      {12, "FieldRadialpower", 0x84, {},
       {{"MagnitudeCurve", 0x48, F}, {"AreaRadiusCurve", 0x5c, F}, {"PositionCurve", 0x78, V}}, 0},
      {13, "FieldDeceleration", 0x4c, {}, {{"DecelerationCurve", 0x44, F}}, 0},
      {14, "FieldCollision", 0xb4, {},
       {{"SizeCurve", 0x64, V}, {"PositionCurve", 0x80, V}, {"RotationCurve", 0x9c, V}}, 0},
      {15, "FieldGoal", 0xb4, {{"ShapeAuxName", 0x44}, {"ShapeModelName", 0x48}}, {{"PositionCurve", 0xac, V}}, 0},
      {17, "ObjectReference", 0x44, {{"ReferenceAuxName", 0x3c}, {"ReferenceName", 0x40}}, {}, 0},
  };
}

}  // namespace

const std::vector<RecordKind>& RecordKinds() {
  static const std::vector<RecordKind> kinds = MakeKinds();
  return kinds;
}

const RecordKind* FindRecordKind(std::uint32_t nodeType) {
  for (const RecordKind& kind : RecordKinds()) {
    if (kind.nodeType == nodeType) return &kind;
  }
  return nullptr;
}

std::uint32_t PointerWordOf(const DataMember& member) {
  return member.at + (member.encoding == DataMemberEncoding::PatternTable ? 8 : 4);
}

std::uint32_t ElementSizeOf(DataMemberEncoding encoding) {
  switch (encoding) {
    case DataMemberEncoding::FloatCurve: return 20;
    case DataMemberEncoding::VectorCurve: return 56;
    case DataMemberEncoding::PatternTable: return 20;
  }
  return 0;
}

}  // namespace lm3::tools
