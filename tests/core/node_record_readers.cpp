/*
 * Turns a node type into a list of named readers, each of which takes an untyped pointer to a
 * record and returns one of its fields through the accessor in res. RecordReadersOf picks a
 * builder function by type, and the builders put their lists together from shared groups of fields
 * plus the ones special to their record. A reader casts the pointer without a check, so it must
 * only be given a record of the type its list was made for. The lists keep the order in which the
 * fields are added.
 */
#include "node_record_readers.h"

#include <string>

#include "core/node_records.h"

namespace lm3::testing {
namespace {

// GetLife reads Life; IsDepthSorted reads DepthSorted.
std::string FieldNameOf(const std::string& accessor) {
  // Searching backwards from position 0 can match only at the very front, so this is a test for
  // the prefix. Anything that does not start with Get loses two characters, which suits Is but
  // would turn HasLife into sLife.
  return accessor.substr(accessor.rfind("Get", 0) == 0 ? 3 : 2);
}

// Takes the field name from the accessor's spelling, so renaming an accessor renames the field. A
// type called Record must be in scope wherever the macro is used, as a template parameter or a
// local alias; it selects the overload in res. Because the call is qualified with res::, templates
// find only overloads declared before them, which the include of core/node_records.h provides.
#define READ(Accessor)                                                                   \
  FieldReader {                                                                          \
    FieldNameOf(#Accessor),                                                              \
        [](const void* v) { return Read(res::Accessor(static_cast<const Record*>(v))); } \
  }
// A field read by an expression of the record `r`.
#define READ_AS(field, expression)                   \
  FieldReader {                                      \
    field, [=](const void* v) {                      \
      const auto* r = static_cast<const Record*>(v); \
      return Read(expression);                       \
    }                                                \
  }

// Adds the fields that begin an emitter's record. Stripe passes false for kDepthSorted, and the
// discarded branch is then never instantiated, so a record without an IsDepthSorted accessor still
// compiles. An ordinary if would not allow that.
template <typename Record, bool kDepthSorted>
void AddEmitterCommonPart(FieldReaders& f) {
  f.push_back(READ(GetEmitterType));
  f.push_back(READ(GetStartDelay));
  f.push_back(READ(GetStartDelayRange));
  f.push_back(READ(GetLife));
  f.push_back(READ(GetLifeRange));
  f.push_back(READ(GetDrawOrder));
  if constexpr (kDepthSorted) f.push_back(READ(IsDepthSorted));
  f.push_back(READ(GetUserData));
  f.push_back(READ(GetTranslateParentInfluenceType));
  f.push_back(READ(GetRotateParentInfluenceType));
  f.push_back(READ(GetScaleParentInfluenceType));
  f.push_back(READ(GetAlphaParentInfluenceType));
  f.push_back(READ(GetAlphaParentInfluenceRate));
  f.push_back(READ(GetColorParentInfluenceRate));
}

// Adds twelve fields on when and how many children are generated, including the random seed.
// MassParticle has no use for this group and lists its own generation fields, of which only the
// two seed fields are the same.
template <typename Record>
void AddGeneration(FieldReaders& f) {
  f.push_back(READ(GetGenerateType));
  f.push_back(READ(GetRandomSeedType));
  f.push_back(READ(GetRandomSeed));
  f.push_back(READ(GetGenerateCount));
  f.push_back(READ(GetConstantGenerationFrames));
  f.push_back(READ(IsConstantGenerationEndless));
  f.push_back(READ(GetBurstCount));
  f.push_back(READ(GetGenerationInterval));
  f.push_back(READ(GetGenerationIntervalRange));
  f.push_back(READ(IsTimingGenerationEndless));
  f.push_back(READ(GetTimingRepeatCount));
  f.push_back(READ(GetTimingTable));
}

// The shape fields every shape block has, read from the record.
template <typename Record>
void AddShapeWithoutRotation(FieldReaders& f) {
  // The shape's type and rotation are missing here because the callers differ in them:
  // MassParticle adds a type but no rotation, and FieldGoal reads its type through
  // GetGoalShapeType. Each caller adds what its record has.
  f.push_back(READ(GetShapeAuxName));
  f.push_back(READ(GetShapeModelName));
  f.push_back(READ(GetGenerateShapeHollowRatio));
  f.push_back(READ(GetGenerateShapeSize));
  f.push_back(READ(GetGenerateShapeModelScale));
  f.push_back(READ(GetGenerateShapeAngle0));
  f.push_back(READ(GetGenerateShapeAngle1));
  f.push_back(READ(GetGenerateShapeAngle2));
  f.push_back(READ(GetGenerateShapeAngle3));
}

// Adds the type, the direction flag and the rotation, then the nine shared shape fields, twelve in
// all.
template <typename Record>
void AddGenerateShape(FieldReaders& f) {
  f.push_back(READ(GetGenerateShapeType));
  f.push_back(READ(IsTranslateSpeedAlongGenerateDirection));
  f.push_back(READ(GetGenerateShapeRotation));
  AddShapeWithoutRotation<Record>(f);
}

// Value and speed each come with a range and a curve, but acceleration has only a range. AddRotate
// and AddScale follow the same pattern, so a change to one of the three may be needed in the
// others.
template <typename Record>
void AddTranslate(FieldReaders& f) {
  f.push_back(READ(GetTranslateType));
  f.push_back(READ(GetTranslateValue));
  f.push_back(READ(GetTranslateValueRange));
  f.push_back(READ(GetTranslateValueCurve));
  f.push_back(READ(GetTranslateSpeed));
  f.push_back(READ(GetTranslateSpeedRange));
  f.push_back(READ(GetTranslateSpeedCurve));
  f.push_back(READ(GetTranslateAcceleration));
  f.push_back(READ(GetTranslateAccelerationRange));
}

template <typename Record>
void AddRotate(FieldReaders& f) {
  f.push_back(READ(GetRotateType));
  f.push_back(READ(GetRotateValue));
  f.push_back(READ(GetRotateValueRange));
  f.push_back(READ(GetRotateValueCurve));
  f.push_back(READ(GetRotateSpeed));
  f.push_back(READ(GetRotateSpeedRange));
  f.push_back(READ(GetRotateSpeedCurve));
  f.push_back(READ(GetRotateAcceleration));
  f.push_back(READ(GetRotateAccelerationRange));
}

// Stripe passes false for kUniformFlag, which keeps IsScaleUniform from being instantiated for it.
// The other callers get ten fields, Stripe nine.
template <typename Record, bool kUniformFlag>
void AddScale(FieldReaders& f) {
  f.push_back(READ(GetScaleType));
  if constexpr (kUniformFlag) f.push_back(READ(IsScaleUniform));
  f.push_back(READ(GetScaleValue));
  f.push_back(READ(GetScaleValueRange));
  f.push_back(READ(GetScaleValueCurve));
  f.push_back(READ(GetScaleSpeed));
  f.push_back(READ(GetScaleSpeedRange));
  f.push_back(READ(GetScaleSpeedCurve));
  f.push_back(READ(GetScaleAcceleration));
  f.push_back(READ(GetScaleAccelerationRange));
}

// Leaves out GetColorType, which callers add themselves. Quad and Stripe have that field too but
// take their colors from AddNumberedColor, so it cannot be part of this group.
template <typename Record>
void AddColor(FieldReaders& f) {
  f.push_back(READ(GetColor));
  f.push_back(READ(GetColorRange));
  f.push_back(READ(IsColorRandomShared));
  f.push_back(READ(GetColorCurve));
}

// Quad corners ("Corner2Color") and Stripe edges ("Color1").
template <typename Record>
void AddNumberedColor(FieldReaders& f, const std::string& color, std::uint32_t n) {
  // The accessors take an index, so the field name cannot come from their spelling and is put
  // together here: Corner2Color gives Corner2Color, Corner2ColorRange, Corner2ColorRandomShared
  // and Corner2ColorCurve. The reader keeps its own copy of n, since it is called after this
  // function has returned. A FieldReader must therefore be able to hold a lambda with captures,
  // not just a plain function pointer.
  f.push_back(READ_AS(color, res::GetColor(r, n)));
  f.push_back(READ_AS(color + "Range", res::GetColorRange(r, n)));
  f.push_back(READ_AS(color + "RandomShared", res::IsColorRandomShared(r, n)));
  f.push_back(READ_AS(color + "Curve", res::GetColorCurve(r, n)));
}

// MassParticle does not use this group, because its list has an alpha type, value and curve but no
// range.
template <typename Record>
void AddAlpha(FieldReaders& f) {
  f.push_back(READ(GetAlphaType));
  f.push_back(READ(GetAlpha));
  f.push_back(READ(GetAlphaRange));
  f.push_back(READ(GetAlphaCurve));
}

// Six fields for alpha test, culling and depth. MassParticle lists five of them itself and leaves
// out IsBackFaceCulling.
template <typename Record>
void AddDrawState(FieldReaders& f) {
  f.push_back(READ(IsAlphaTestEnabled));
  f.push_back(READ(GetAlphaTestType));
  f.push_back(READ(GetAlphaTestReference));
  f.push_back(READ(IsBackFaceCulling));
  f.push_back(READ(IsDepthWrite));
  f.push_back(READ(GetDepthTestType));
}

template <typename Record>
void AddTextureLayer(FieldReaders& f, std::uint32_t n) {
  // The number keeps the fields of the two layers apart: layer 1 gives Layer1TextureName where
  // layer 0 gives Layer0TextureName. Records with a single texture use the plain accessors and get
  // names without a prefix.
  const std::string layer = "Layer" + std::to_string(n);
  f.push_back(READ_AS(layer + "AuxName", res::GetAuxName(r, n)));
  f.push_back(READ_AS(layer + "TextureName", res::GetTextureName(r, n)));
  f.push_back(READ_AS(layer + "AddressType", res::GetAddressType(r, n)));
  f.push_back(READ_AS(layer + "FilterType", res::GetFilterType(r, n)));
  f.push_back(READ_AS(layer + "AnimationType", res::GetAnimationType(r, n)));
  f.push_back(READ_AS(layer + "FrameLength", res::GetFrameLength(r, n)));
  f.push_back(READ_AS(layer + "PatternDivision", res::GetPatternDivision(r, n)));
  f.push_back(READ_AS(layer + "FrameRandom", res::IsFrameRandom(r, n)));
  f.push_back(READ_AS(layer + "CropRandomRange", res::GetCropRandomRange(r, n)));
  f.push_back(READ_AS(layer + "ScrollSpeedU", res::GetScrollSpeedU(r, n)));
  f.push_back(READ_AS(layer + "ScrollSpeedV", res::GetScrollSpeedV(r, n)));
  f.push_back(READ_AS(layer + "PatternTable", res::GetPatternTable(r, n)));
}

// Does not use AddEmitterCommonPart, although many fields agree: this list has no emitter type,
// draw order or user data, reads only the rate of the alpha influence and not its type, and adds
// an expiration type.
FieldReaders ControlNullReaders() {
  using Record = res::ControlNull;
  FieldReaders f;
  f.push_back(READ(GetStartDelay));
  f.push_back(READ(GetStartDelayRange));
  f.push_back(READ(GetLife));
  f.push_back(READ(GetLifeRange));
  f.push_back(READ(GetExpirationType));
  f.push_back(READ(GetTranslateParentInfluenceType));
  f.push_back(READ(GetRotateParentInfluenceType));
  f.push_back(READ(GetScaleParentInfluenceType));
  f.push_back(READ(GetAlphaParentInfluenceRate));
  f.push_back(READ(GetColorParentInfluenceRate));
  AddGeneration<Record>(f);
  AddGenerateShape<Record>(f);
  AddTranslate<Record>(f);
  AddRotate<Record>(f);
  AddScale<Record, true>(f);
  f.push_back(READ(GetColorType));
  AddColor<Record>(f);
  AddAlpha<Record>(f);
  return f;
}

FieldReaders ObjectReferenceReaders() {
  using Record = res::ObjectReference;
  return {READ(GetReferenceAuxName), READ(GetReferenceName)};
}

// The longest mix of shared groups and own fields. Colors and vertices are held per corner, so
// both are added in loops with the corner number in the field name.
FieldReaders QuadReaders() {
  using Record = res::Quad;
  FieldReaders f;
  f.push_back(READ(GetDrawFlags));
  AddEmitterCommonPart<Record, true>(f);
  AddGeneration<Record>(f);
  AddGenerateShape<Record>(f);
  AddTranslate<Record>(f);
  AddRotate<Record>(f);
  AddScale<Record, true>(f);
  f.push_back(READ(GetColorType));
  f.push_back(READ(IsCornerColorShared));
  // Four corners with four fields each add 16 readers, from Corner0Color to Corner3ColorCurve.
  for (std::uint32_t corner = 0; corner < 4; ++corner) {
    AddNumberedColor<Record>(f, "Corner" + std::to_string(corner) + "Color", corner);
  }
  f.push_back(READ(GetBlendType));
  AddAlpha<Record>(f);
  AddDrawState<Record>(f);
  f.push_back(READ(GetFogStrength));
  f.push_back(READ(GetTextureDrawType));
  f.push_back(READ(GetSpecularPower));
  f.push_back(READ(GetSpecularColor));
  AddTextureLayer<Record>(f, 0);
  AddTextureLayer<Record>(f, 1);
  f.push_back(READ(GetTransformType));
  f.push_back(READ(GetOffsetPosition));
  f.push_back(READ(GetSize));
  f.push_back(READ(GetSizeCurve));
  // Another eight readers, a vertex and its range for each corner, named from Vertex0 to
  // Vertex3Range.
  for (std::uint32_t corner = 0; corner < 4; ++corner) {
    const std::string vertex = "Vertex" + std::to_string(corner);
    f.push_back(READ_AS(vertex, res::GetVertex(r, corner)));
    f.push_back(READ_AS(vertex + "Range", res::GetVertexRange(r, corner)));
  }
  f.push_back(READ(GetQuadType));
  f.push_back(READ(GetFacingType));
  f.push_back(READ(IsSoftParticleEnabled));
  f.push_back(READ(GetSoftThreshold));
  return f;
}

// Shares its groups with Quad up to the texture layers, but has one color for the whole particle,
// so AddColor takes the place of the numbered corners. The fields for size, vertices and facing
// are absent.
FieldReaders ParticleReaders() {
  using Record = res::Particle;
  FieldReaders f;
  f.push_back(READ(GetDrawFlags));
  AddEmitterCommonPart<Record, true>(f);
  AddGeneration<Record>(f);
  AddGenerateShape<Record>(f);
  AddTranslate<Record>(f);
  AddRotate<Record>(f);
  AddScale<Record, true>(f);
  f.push_back(READ(GetColorType));
  AddColor<Record>(f);
  f.push_back(READ(GetBlendType));
  AddAlpha<Record>(f);
  AddDrawState<Record>(f);
  f.push_back(READ(GetFogStrength));
  f.push_back(READ(GetTextureDrawType));
  f.push_back(READ(GetSpecularPower));
  f.push_back(READ(GetSpecularColor));
  AddTextureLayer<Record>(f, 0);
  AddTextureLayer<Record>(f, 1);
  f.push_back(READ(IsSoftParticleEnabled));
  f.push_back(READ(GetSoftThreshold));
  return f;
}

// A reduced particle: no draw flags, no rotation group and one texture instead of two layers.
FieldReaders SimpleParticleReaders() {
  using Record = res::SimpleParticle;
  FieldReaders f;
  AddEmitterCommonPart<Record, true>(f);
  AddGeneration<Record>(f);
  AddGenerateShape<Record>(f);
  AddTranslate<Record>(f);
  // The scale fields are written out because this record's accessor is GetScale and not
  // GetScaleValue, so AddScale does not fit. The fields are accordingly named Scale, ScaleRange
  // and ScaleCurve.
  f.push_back(READ(GetScaleType));
  f.push_back(READ(GetScale));
  f.push_back(READ(GetScaleRange));
  f.push_back(READ(GetScaleCurve));
  f.push_back(READ(GetScaleSpeed));
  f.push_back(READ(GetScaleSpeedRange));
  f.push_back(READ(GetScaleSpeedCurve));
  f.push_back(READ(GetScaleAcceleration));
  f.push_back(READ(GetScaleAccelerationRange));
  f.push_back(READ(GetColorType));
  AddColor<Record>(f);
  f.push_back(READ(GetBlendType));
  AddAlpha<Record>(f);
  AddDrawState<Record>(f);
  f.push_back(READ(GetFogStrength));
  f.push_back(READ(GetAuxName));
  f.push_back(READ(GetTextureName));
  f.push_back(READ(GetFilterType));
  return f;
}

// Written out almost in full, since this record shares few whole groups with the other emitters.
// It has one influence type for the whole matrix, for example, where the others have separate ones
// for translation, rotation and scale.
FieldReaders MassParticleReaders() {
  using Record = res::MassParticle;
  FieldReaders f;
  f.push_back(READ(GetEmitterType));
  f.push_back(READ(GetStartDelay));
  f.push_back(READ(GetStartDelayRange));
  f.push_back(READ(GetLife));
  f.push_back(READ(GetLifeRange));
  f.push_back(READ(GetDrawOrder));
  f.push_back(READ(GetUserData));
  f.push_back(READ(GetMatrixParentInfluenceType));
  f.push_back(READ(GetAlphaParentInfluenceType));
  f.push_back(READ(GetAlphaParentInfluenceRate));
  f.push_back(READ(GetColorParentInfluenceRate));
  f.push_back(READ(GetRandomSeedType));
  f.push_back(READ(GetRandomSeed));
  f.push_back(READ(GetParticleCount));
  f.push_back(READ(GetGenerationFrames));
  f.push_back(READ(IsLifeRepeated));
  f.push_back(READ(GetGenerateShapeType));
  f.push_back(READ(IsTranslateSpeedAlongGenerateDirection));
  // Reads the shape at which particles are generated, directly from the record. The goal shape
  // further down has the same nine fields in a block of its own.
  AddShapeWithoutRotation<Record>(f);
  f.push_back(READ(GetPositionValue));
  f.push_back(READ(GetPositionValueRange));
  f.push_back(READ(GetVelocityValue));
  f.push_back(READ(GetVelocityValueRange));
  f.push_back(READ(GetGravity));
  f.push_back(READ(GetDeceleration));
  f.push_back(READ(GetNoiseParamZ));
  f.push_back(READ(GetNoiseParamW));
  f.push_back(READ(GetNoiseParamY));
  f.push_back(READ(GetColorSizeRateX));
  f.push_back(READ(GetColorSizeRateY));
  f.push_back(READ(GetColorSizeValue));
  f.push_back(READ(GetColorSizeValueRange));
  f.push_back(READ(IsColorSizeVariant));
  f.push_back(READ(GetBlendType));
  f.push_back(READ(GetAlphaType));
  f.push_back(READ(GetAlpha));
  f.push_back(READ(GetAlphaCurve));
  f.push_back(READ(IsAlphaTestEnabled));
  f.push_back(READ(GetAlphaTestType));
  f.push_back(READ(GetAlphaTestReference));
  f.push_back(READ(IsDepthWrite));
  f.push_back(READ(GetDepthTestType));
  f.push_back(READ(GetAuxName));
  f.push_back(READ(GetTextureName));
  f.push_back(READ(GetAddressType));
  f.push_back(READ(GetFilterType));
  f.push_back(READ(GetAnimationType));
  f.push_back(READ(GetFrameLength));
  f.push_back(READ(GetPatternDivision));
  f.push_back(READ(GetPatternTable));
  f.push_back(READ(GetGoalShapeType));
  // The same accessors as in AddShapeWithoutRotation, now applied to the goal block instead of the
  // record. The names are given by hand because derived ones would repeat those of the generation
  // shape: GenerateShapeSize is the first shape's size, GoalShapeSize the second's.
  f.push_back(READ_AS("GoalShapeAuxName", res::GetShapeAuxName(res::GetGoalShapeBlock(r))));
  f.push_back(READ_AS("GoalShapeModelName", res::GetShapeModelName(res::GetGoalShapeBlock(r))));
  f.push_back(
      READ_AS("GoalShapeHollowRatio", res::GetGenerateShapeHollowRatio(res::GetGoalShapeBlock(r))));
  f.push_back(READ_AS("GoalShapeSize", res::GetGenerateShapeSize(res::GetGoalShapeBlock(r))));
  f.push_back(
      READ_AS("GoalShapeModelScale", res::GetGenerateShapeModelScale(res::GetGoalShapeBlock(r))));
  f.push_back(READ_AS("GoalShapeAngle0", res::GetGenerateShapeAngle0(res::GetGoalShapeBlock(r))));
  f.push_back(READ_AS("GoalShapeAngle1", res::GetGenerateShapeAngle1(res::GetGoalShapeBlock(r))));
  f.push_back(READ_AS("GoalShapeAngle2", res::GetGenerateShapeAngle2(res::GetGoalShapeBlock(r))));
  f.push_back(READ_AS("GoalShapeAngle3", res::GetGenerateShapeAngle3(res::GetGoalShapeBlock(r))));
  f.push_back(READ(GetStart));
  f.push_back(READ(GetEnd));
  f.push_back(READ(GetPosition));
  return f;
}

// Uses the same groups as Particle for motion, color and draw state. The texture is described by a
// few fields without a layer number, so AddTextureLayer is not used, and fog, specular and soft
// particle fields are absent.
FieldReaders ModelReaders() {
  using Record = res::Model;
  FieldReaders f;
  AddEmitterCommonPart<Record, true>(f);
  AddGeneration<Record>(f);
  AddGenerateShape<Record>(f);
  AddTranslate<Record>(f);
  AddRotate<Record>(f);
  AddScale<Record, true>(f);
  f.push_back(READ(GetColorType));
  AddColor<Record>(f);
  f.push_back(READ(GetBlendType));
  AddAlpha<Record>(f);
  AddDrawState<Record>(f);
  f.push_back(READ(GetModelParameter));
  f.push_back(READ(IsLighting));
  f.push_back(READ(GetAuxName));
  f.push_back(READ(GetModelName));
  f.push_back(READ(GetTextureScrollStepU));
  f.push_back(READ(GetTextureScrollStepV));
  f.push_back(READ(GetAddressType));
  f.push_back(READ(GetFilterType));
  f.push_back(READ(GetModelType));
  f.push_back(READ(GetFacingType));
  return f;
}

// The one record that passes false to both AddEmitterCommonPart and AddScale, so its list has
// neither DepthSorted nor ScaleUniform.
FieldReaders StripeReaders() {
  using Record = res::Stripe;
  FieldReaders f;
  AddEmitterCommonPart<Record, false>(f);
  AddGeneration<Record>(f);
  AddGenerateShape<Record>(f);
  AddTranslate<Record>(f);
  AddRotate<Record>(f);
  AddScale<Record, false>(f);
  f.push_back(READ(GetColorType));
  f.push_back(READ(IsColorShared));
  f.push_back(READ(IsColorRandomReseeded));
  // One color for each edge, with index and name kept in step by hand: index 1 goes with Color1,
  // Color1Range and so on, eight readers for the two edges.
  AddNumberedColor<Record>(f, "Color0", 0);
  AddNumberedColor<Record>(f, "Color1", 1);
  f.push_back(READ(GetBlendType));
  AddAlpha<Record>(f);
  AddDrawState<Record>(f);
  f.push_back(READ(GetFogStrength));
  f.push_back(READ(GetTextureDrawType));
  f.push_back(READ(GetSpecularPower));
  f.push_back(READ(GetSpecularColor));
  AddTextureLayer<Record>(f, 0);
  AddTextureLayer<Record>(f, 1);
  f.push_back(READ(GetWidthScale));
  f.push_back(READ(GetStripeType));
  f.push_back(READ(GetFacingType));
  f.push_back(READ(IsSoftParticleEnabled));
  f.push_back(READ(GetSoftThreshold));
  return f;
}

// The field records are short and share few groups, so most of these builders return a plain list.
// The alias Record is still needed, as READ refers to it.
FieldReaders FieldGravityReaders() {
  using Record = res::FieldGravity;
  return {READ(GetMagnitudeType), READ(GetMagnitude), READ(GetMagnitudeCurve),
          READ(GetDirectionType), READ(GetDirection), READ(GetDirectionCurve)};
}

FieldReaders FieldWindReaders() {
  using Record = res::FieldWind;
  // MagnitudeRange stands at the end and not beside Magnitude, so code that goes through the list
  // must find a range by its name and not by its position.
  return {READ(GetPositionType),
          READ(GetPosition),
          READ(GetPositionCurve),
          READ(GetMagnitudeType),
          READ(IsMagnitudeDividedByScale),
          READ(GetMagnitude),
          READ(GetMagnitudeCurve),
          READ(GetAreaType),
          READ(GetAreaSize),
          READ(GetAreaSizeCurve),
          READ(GetDirectionType),
          READ(GetDirection),
          READ(GetDirectionCurve),
          READ(GetMagnitudeRange)};
}

FieldReaders FieldVortexReaders() {
  using Record = res::FieldVortex;
  // As with wind, the range is listed last, here RotationSpeedRange, apart from the speed and
  // curve it belongs to.
  return {READ(GetPositionType),
          READ(GetPosition),
          READ(GetPositionCurve),
          READ(GetAxisType),
          READ(GetAxis),
          READ(GetAxisCurve),
          READ(GetRotationSpeedType),
          READ(IsMagnitudeDividedByScale),
          READ(IsRotationSpeedAccumulated),
          READ(GetRotationSpeed),
          READ(GetRotationSpeedCurve),
          READ(GetAttenuation),
          READ(GetAreaType),
          READ(GetAreaRadius),
          READ(GetAreaRadiusCurve),
          READ(GetRotationSpeedRange)};
}

FieldReaders FieldRadialpowerReaders() {
  using Record = res::FieldRadialpower;
  return {READ(GetMagnitudeType),   READ(GetMagnitude),    READ(GetMagnitudeCurve),
          READ(GetAttenuation),     READ(GetAreaType),     READ(GetAreaRadius),
          READ(GetAreaRadiusCurve), READ(GetPositionType), READ(GetPosition),
          READ(GetPositionCurve),   READ(GetInfluenceType)};
}

FieldReaders FieldDecelerationReaders() {
  using Record = res::FieldDeceleration;
  return {READ(GetDecelerationType), READ(GetDeceleration), READ(GetDecelerationCurve)};
}

FieldReaders FieldCollisionReaders() {
  using Record = res::FieldCollision;
  return {READ(GetShapeType),    READ(GetPlaneType), READ(GetPlaneShapeType),
          READ(GetSizeType),     READ(GetSize),      READ(GetSizeCurve),
          READ(GetPositionType), READ(GetPosition),  READ(GetPositionCurve),
          READ(GetRotationType), READ(GetRotation),  READ(GetRotationCurve),
          READ(GetReflection)};
}

FieldReaders FieldGoalReaders() {
  using Record = res::FieldGoal;
  FieldReaders f;
  f.push_back(READ(GetGoalShapeType));
  f.push_back(READ(GetGenerateShapeRotation));
  // Here the goal's shape is read from the record itself, so its fields get the general names,
  // such as GenerateShapeSize, and not the GoalShape names that MassParticle uses for its second
  // shape. Type and rotation are added above because the group leaves them out.
  AddShapeWithoutRotation<Record>(f);
  f.push_back(READ(GetStart));
  f.push_back(READ(GetEnd));
  f.push_back(READ(GetPositionType));
  f.push_back(READ(GetPosition));
  f.push_back(READ(GetPositionCurve));
  return f;
}

#undef READ
#undef READ_AS

}  // namespace

// Builds a new list on each call and returns it by value, so callers may keep or change it. An
// unknown type gives an empty list and no error; a loop over the result would then check nothing,
// so callers that expect fields should test for this. A new record type needs a builder above and
// a case here.
FieldReaders RecordReadersOf(std::uint32_t nodeType) {
  switch (nodeType) {
    case NodeTypeConst_ControlNull: return ControlNullReaders();
    case NodeTypeConst_EmitterQuad: return QuadReaders();
    case NodeTypeConst_EmitterParticle: return ParticleReaders();
    case NodeTypeConst_EmitterSimpleParticle: return SimpleParticleReaders();
    case NodeTypeConst_EmitterMassParticle: return MassParticleReaders();
    case NodeTypeConst_EmitterModel: return ModelReaders();
    case NodeTypeConst_EmitterStripe: return StripeReaders();
    case NodeTypeConst_FieldGravity: return FieldGravityReaders();
    case NodeTypeConst_FieldWind: return FieldWindReaders();
    case NodeTypeConst_FieldVortex: return FieldVortexReaders();
    case NodeTypeConst_FieldRadialpower: return FieldRadialpowerReaders();
    case NodeTypeConst_FieldDeceleration: return FieldDecelerationReaders();
    case NodeTypeConst_FieldCollision: return FieldCollisionReaders();
    case NodeTypeConst_FieldGoal: return FieldGoalReaders();
    case NodeTypeConst_ObjectReference: return ObjectReferenceReaders();
    default: return {};
  }
}

}  // namespace lm3::testing
