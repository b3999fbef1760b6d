/*
 * Checks the narrow and the UTF-16 text of the program's enumerations against a table with one row
 * per enumeration. A macro builds each row from the enumeration's type, its number of values and
 * its first and last names, and wraps the two text functions so that they accept plain integers.
 * One test walks the values inside each range and another probes values beyond it; between them
 * they fix the count exactly. A last test ties chosen numbers to names, which the walk over the
 * table cannot do for values in the middle.
 */
#include "core/enumerations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace lm3 {
namespace {

// Converts character by character, which is right only for ASCII; the names compared here are C++
// identifiers written in ASCII.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// One enumeration seen through its two text forms.
struct EnumCase {
  // Includes the trailing underscore, so what follows it is the value's own part of the name.
  const char* prefix;
  // Values are taken to run from 0 to count - 1 without gaps. The count must be at least 1,
  // because the last value is looked up as count - 1 and would wrap round for 0.
  std::uint32_t count;
  const char* first;
  const char* last;
  // Takes an integer instead of the enumeration, so rows of different types share one struct and
  // values without an enumerator can be passed.
  const char* (*narrow)(std::uint32_t);
  const char16_t* (*utf16)(std::uint32_t);
};

// The casts to E choose the overload, so both closures belong to the enumeration whose name forms
// the prefix. They capture nothing, which is what lets them convert to the plain function pointers
// in the struct.
#define CASES(E, count, first, last)                                                \
  EnumCase {                                                                        \
    #E "_", count, first, last,                                                     \
        [](std::uint32_t v) { return ToText(static_cast<E>(v)); },                  \
        [](std::uint32_t v) { return ToTextUtf16(static_cast<E>(v)); }              \
  }

// When an enumeration gains a value, its count and last name have to change here. With a count too
// low, the first value past it has a name where "UNKNOWN" is expected; with one too high,
// "UNKNOWN" turns up inside the range and lacks the prefix. A value whose own part begins with an
// underscore shows two in a row, as in the crop animation names.
const EnumCase kEnumerations[] = {
    CASES(NodeTypeConst, 26, "NodeTypeConst_ControlNull", "NodeTypeConst_Image2dXXX"),
    CASES(EmitterTypeConst, 6, "EmitterTypeConst_Quad", "EmitterTypeConst_Stripe"),
    CASES(GenerateTypeConst, 2, "GenerateTypeConst_Constant", "GenerateTypeConst_Timing"),
    CASES(GenerateShapeTypeConst, 5, "GenerateShapeTypeConst_Point", "GenerateShapeTypeConst_Model"),
    CASES(FieldGoalShapeTypeConst, 5, "FieldGoalShapeTypeConst_Point", "FieldGoalShapeTypeConst_Model"),
    CASES(ExpirationTypeConst, 2, "ExpirationTypeConst_Life", "ExpirationTypeConst_AllChildExpired"),
    CASES(RandomSeedTypeConst, 2, "RandomSeedTypeConst_RootNode", "RandomSeedTypeConst_RootNodeSeedAssign"),
    CASES(TranslateTypeConst, 4, "TranslateTypeConst_Constant", "TranslateTypeConst_CurveSpeed"),
    CASES(RotateTypeConst, 4, "RotateTypeConst_Constant", "RotateTypeConst_CurveSpeed"),
    CASES(ScaleTypeConst, 4, "ScaleTypeConst_Constant", "ScaleTypeConst_CurveSpeed"),
    CASES(ColorTypeConst, 2, "ColorTypeConst_Constant", "ColorTypeConst_Curve"),
    CASES(TranslateParentNodeInfluenceTypeConst, 2, "TranslateParentNodeInfluenceTypeConst_On", "TranslateParentNodeInfluenceTypeConst_OnGenerateTime"),
    CASES(RotateParentNodeInfluenceTypeConst, 3, "RotateParentNodeInfluenceTypeConst_Off", "RotateParentNodeInfluenceTypeConst_OnGenerateTime"),
    CASES(ScaleParentNodeInfluenceTypeConst, 3, "ScaleParentNodeInfluenceTypeConst_Off", "ScaleParentNodeInfluenceTypeConst_OnGenerateTime"),
    CASES(AlphaParentNodeInfluenceTypeConst, 2, "AlphaParentNodeInfluenceTypeConst_Off", "AlphaParentNodeInfluenceTypeConst_On"),
    CASES(MatrixParentNodeInfluenceTypeConst, 3, "MatrixParentNodeInfluenceTypeConst_Off", "MatrixParentNodeInfluenceTypeConst_OnGenerateTime"),
    CASES(KeyframeTypeConst, 5, "KeyframeTypeConst_Constant", "KeyframeTypeConst_Bezier"),
    CASES(TransformTypeConst, 3, "TransformTypeConst_Constant", "TransformTypeConst_Vertex"),
    CASES(QuadTypeConst, 6, "QuadTypeConst_Billboard", "QuadTypeConst_DirectionalPolyline"),
    CASES(ModelTypeConst, 5, "ModelTypeConst_Billboard", "ModelTypeConst_DirectionalPolyline"),
    CASES(StripeTypeConst, 3, "StripeTypeConst_Billboard", "StripeTypeConst_Facing"),
    CASES(FacingTypeConst, 3, "FacingTypeConst_Root", "FacingTypeConst_User"),
    CASES(BlendTypeConst, 7, "BlendTypeConst_Non", "BlendTypeConst_Reverse"),
    CASES(TextureDrawTypeConst, 6, "TextureDrawTypeConst_Basic", "TextureDrawTypeConst_Normalmapping"),
    CASES(TextureAnimationTypeConst, 5, "TextureAnimationTypeConst_Nothing", "TextureAnimationTypeConst_Transform"),
    CASES(TextureCropAnimationTypeConst, 6, "TextureCropAnimationTypeConst__1x1", "TextureCropAnimationTypeConst__8x8"),
    CASES(TextureAddressTypeConst, 3, "TextureAddressTypeConst_Clamp", "TextureAddressTypeConst_Mirror"),
    CASES(TextureFilterTypeConst, 2, "TextureFilterTypeConst_Nearest", "TextureFilterTypeConst_Linear"),
    CASES(AlphaTestTypeConst, 8, "AlphaTestTypeConst_Less", "AlphaTestTypeConst_Always"),
    CASES(DepthTestTypeConst, 8, "DepthTestTypeConst_Less", "DepthTestTypeConst_Always"),
    CASES(FieldMagnitudeTypeConst, 2, "FieldMagnitudeTypeConst_Constant", "FieldMagnitudeTypeConst_Curve"),
    CASES(FieldDirectionTypeConst, 2, "FieldDirectionTypeConst_Constant", "FieldDirectionTypeConst_Curve"),
    CASES(FieldAxisTypeConst, 2, "FieldAxisTypeConst_Constant", "FieldAxisTypeConst_Curve"),
    CASES(FieldAreaTypeConst, 3, "FieldAreaTypeConst_Infinit", "FieldAreaTypeConst_Curve"),
    CASES(FieldInfluenceTypeConst, 2, "FieldInfluenceTypeConst_Position", "FieldInfluenceTypeConst_Speed"),
    CASES(FieldCollisionShapeTypeConst, 3, "FieldCollisionShapeTypeConst_Plane", "FieldCollisionShapeTypeConst_Cube"),
    CASES(FieldPlaneTypeConst, 3, "FieldPlaneTypeConst_PlaneXY", "FieldPlaneTypeConst_PlaneZX"),
    CASES(FieldPlaneShapeTypeConst, 3, "FieldPlaneShapeTypeConst_Infinit", "FieldPlaneShapeTypeConst_Square"),
    CASES(FieldCollisionSizeTypeConst, 2, "FieldCollisionSizeTypeConst_Constant", "FieldCollisionSizeTypeConst_Curve"),
    CASES(FieldPositionTypeConst, 2, "FieldPositionTypeConst_Constant", "FieldPositionTypeConst_Curve"),
    CASES(FieldPosTypeConst, 2, "FieldPosTypeConst_Constant", "FieldPosTypeConst_Curve"),
    CASES(UserDataElementTypeConst, 6, "UserDataElementTypeConst_Int", "UserDataElementTypeConst_Bool"),
    CASES(ResourceTypeConst, 4, "ResourceTypeConst_Texture", "ResourceTypeConst_Undefined"),
    CASES(FieldTypeConst, 7, "FieldTypeConst_Gravity", "FieldTypeConst_Goal"),
    CASES(ObjectTypeConst, 1, "ObjectTypeConst_Reference", "ObjectTypeConst_Reference"),
    CASES(Image2dTypeConst, 1, "Image2dTypeConst_BackGround", "Image2dTypeConst_BackGround"),
    CASES(CameraTypeConst, 4, "CameraTypeConst_Lookat", "CameraTypeConst_FileReference"),
    CASES(BlendAlphaTypeConst, 2, "BlendAlphaTypeConst_Constant", "BlendAlphaTypeConst_Curve"),
    CASES(DrawPhaseTypeConst, 2, "DrawPhaseTypeConst_Opacity", "DrawPhaseTypeConst_Translucence"),
    CASES(NormalTypeConst, 2, "NormalTypeConst_Standard", "NormalTypeConst_CameraDirectory"),
    CASES(TexturePictureTypeConst, 3, "TexturePictureTypeConst_Generate", "TexturePictureTypeConst_FrameBuffer"),
    CASES(CoordinateSystemConvertTypeConst, 7, "CoordinateSystemConvertTypeConst_Scale", "CoordinateSystemConvertTypeConst_InverseAngleHalf"),
    CASES(FieldJudgeTypeConst, 3, "FieldJudgeTypeConst_Touch", "FieldJudgeTypeConst_Outside"),
    CASES(FieldCollisionSlopeTypeConst, 2, "FieldCollisionSlopeTypeConst_Constant", "FieldCollisionSlopeTypeConst_Curve"),
};

#undef CASES

TEST(EnumerationsTest, EveryValueHasItsOwnNameInBothForms) {
  for (const EnumCase& e : kEnumerations) {
    SCOPED_TRACE(e.prefix);
    // Starts empty for each enumeration, so names need to be distinct only within their own.
    std::set<std::string> seen;
    for (std::uint32_t v = 0; v < e.count; ++v) {
      const std::string text = e.narrow(v);
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // starts-with check that does not scan the rest of the text.
      EXPECT_EQ(text.rfind(e.prefix, 0), 0u) << text;
      // Strictly longer, so a bare prefix with no value name behind it fails.
      EXPECT_GT(text.size(), std::string(e.prefix).size()) << text;
      // The insertion reports false when the text is already in the set, that is, when two values
      // share a name.
      EXPECT_TRUE(seen.insert(text).second) << "duplicate " << text;
      // Both sides are string objects, so the characters are compared and not the pointers.
      EXPECT_EQ(std::u16string(e.utf16(v)), Widen(text));
    }
    // The loop would accept names in a wrong order; the two ends are pinned here. For an
    // enumeration with one value both checks look at value 0.
    EXPECT_STREQ(e.narrow(0), e.first);
    EXPECT_STREQ(e.narrow(e.count - 1), e.last);
  }
}

TEST(EnumerationsTest, ValuesOutsideEachEnumerationAreUnknown) {
  for (const EnumCase& e : kEnumerations) {
    SCOPED_TRACE(e.prefix);
    // The two values just past the end catch a bound that is off by one; for the node types they
    // are 26 and 27. The other two are negative when read as signed 32-bit numbers, so a signed
    // comparison against the upper bound alone would let them through to the table.
    for (std::uint32_t v : {e.count, e.count + 1, 0x80000000u, 0xFFFFFFFFu}) {
      EXPECT_STREQ(e.narrow(v), "UNKNOWN") << v;
      EXPECT_EQ(std::u16string(e.utf16(v)), u"UNKNOWN") << v;
    }
  }
}

TEST(EnumerationsTest, TextsNameTheValuesTheRecordsStore) {
  EXPECT_STREQ(ToText(NodeTypeConst_EmitterQuad), "NodeTypeConst_EmitterQuad");
  // Casting a literal ties the number itself to the name. With the enumerator on both sides, a
  // renumbered enumeration could still pass.
  EXPECT_STREQ(ToText(static_cast<NodeTypeConst>(17)), "NodeTypeConst_ObjectReference");
  EXPECT_STREQ(ToText(static_cast<NodeTypeConst>(19)), "NodeTypeConst_CameraLookat");
  EXPECT_STREQ(ToText(UserDataElementTypeConst_Bool), "UserDataElementTypeConst_Bool");
  // Values 4 and 5 are neighbours in the middle of seven. If their names were swapped, the table
  // test would still pass, as both would be distinct and the ends unchanged.
  EXPECT_STREQ(ToText(static_cast<BlendTypeConst>(4)), "BlendTypeConst_Add");
  EXPECT_STREQ(ToText(static_cast<BlendTypeConst>(5)), "BlendTypeConst_Sub");
  EXPECT_STREQ(ToText(static_cast<TextureDrawTypeConst>(5)), "TextureDrawTypeConst_Normalmapping");
  EXPECT_STREQ(ToText(TextureCropAnimationTypeConst_8x8), "TextureCropAnimationTypeConst__8x8");
  // The field area enumeration has three values, 0 to 2, so 9 has no name.
  EXPECT_STREQ(ToText(static_cast<FieldAreaTypeConst>(9)), "UNKNOWN");
  EXPECT_EQ(std::u16string(ToTextUtf16(ResourceTypeConst_Lmsln)), u"ResourceTypeConst_Lmsln");
}

}  // namespace
}  // namespace lm3
