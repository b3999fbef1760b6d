/*
 * Maps enumeration values to their names, as narrow or UTF-16 text. Each enumeration has one
 * constant table, indexed by the enumeration value, and two public overloads that send the value
 * through a shared bounds-checked lookup and take one of the two pointers from the entry found. A
 * value past the end of its table gives a fixed fallback name, so the result is not null. Nothing
 * is allocated or changed at run time: the pointers handed out refer to string literals, so
 * callers may keep them for the life of the program and must not free them.
 */
#include "core/enumerations.h"

#include <cstddef>

namespace lm3 {
namespace {

// One name in both forms, written once: a narrow literal concatenated with
// u"" becomes a UTF-16 literal of the same text.
struct EnumText {
  // Zero-terminated like its UTF-16 partner; no length is stored, so a reader has to scan for the
  // end.
  const char* narrow;
  // The names are plain ASCII, so each character takes one UTF-16 code unit and both forms have
  // the same length, for example 7 units for UNKNOWN before the terminator.
  const char16_t* utf16;
};
// The argument has to be a string literal, because adjacent literals are joined at compile time
// and a variable could not be. An unprefixed literal next to a u"" one takes over its prefix, so
// "AB" gives "AB" and u"AB". Macros ignore namespaces, hence the #undef after the last table.
#define LM3_ENUM_TEXT(text) EnumText{text, u"" text}

// Shared fallback for every table. It has static storage, which lets TextOf return a reference to
// it just as it does for a table entry.
constexpr EnumText kUnknown = LM3_ENUM_TEXT("UNKNOWN");

// N is deduced from the array passed in, so adding an entry to a table widens its accepted range
// with no count to update. The array must be taken by reference for this: as a pointer it would
// lose its size.
template <std::size_t N>
constexpr const EnumText& TextOf(const EnumText (&texts)[N], std::uint32_t value) {
  // The comparison is unsigned, so a negative value arrives as a very large number and fails the
  // same single test. With a table of 6 entries, 5 returns the last one and 6 returns the
  // fallback. Both branches are lvalues of the same type, so the reference binds to the stored
  // entry and not to a temporary.
  return value < N ? texts[value] : kUnknown;
}

// Position is meaning in this and the following tables: entry 0 is the text of value 0, so
// inserting or reordering entries renames every value after that point. Here the kinds are
// grouped, and each group ends with an XXX entry: control at 1, emitter at 8, field at 16, object
// at 18, camera at 23 and image at 25. The XXX entries are returned like any other name.
constexpr EnumText kNodeTypeConstTexts[] = {
    LM3_ENUM_TEXT("NodeTypeConst_ControlNull"),
    LM3_ENUM_TEXT("NodeTypeConst_ControlXXX"),
    LM3_ENUM_TEXT("NodeTypeConst_EmitterQuad"),
    LM3_ENUM_TEXT("NodeTypeConst_EmitterParticle"),
    LM3_ENUM_TEXT("NodeTypeConst_EmitterSimpleParticle"),
    LM3_ENUM_TEXT("NodeTypeConst_EmitterMassParticle"),
    LM3_ENUM_TEXT("NodeTypeConst_EmitterModel"),
    LM3_ENUM_TEXT("NodeTypeConst_EmitterStripe"),
    LM3_ENUM_TEXT("NodeTypeConst_EmitterXXX"),
    LM3_ENUM_TEXT("NodeTypeConst_FieldGravity"),
    LM3_ENUM_TEXT("NodeTypeConst_FieldWind"),
    LM3_ENUM_TEXT("NodeTypeConst_FieldVortex"),
    LM3_ENUM_TEXT("NodeTypeConst_FieldRadialpower"),
    LM3_ENUM_TEXT("NodeTypeConst_FieldDeceleration"),
    LM3_ENUM_TEXT("NodeTypeConst_FieldCollision"),
    LM3_ENUM_TEXT("NodeTypeConst_FieldGoal"),
    LM3_ENUM_TEXT("NodeTypeConst_FieldXXX"),
    LM3_ENUM_TEXT("NodeTypeConst_ObjectReference"),
    LM3_ENUM_TEXT("NodeTypeConst_ObjectXXX"),
    LM3_ENUM_TEXT("NodeTypeConst_CameraLookat"),
    LM3_ENUM_TEXT("NodeTypeConst_CameraHandy"),
    LM3_ENUM_TEXT("NodeTypeConst_CameraDriving"),
    LM3_ENUM_TEXT("NodeTypeConst_CameraFileReference"),
    LM3_ENUM_TEXT("NodeTypeConst_CameraXXX"),
    LM3_ENUM_TEXT("NodeTypeConst_Image2dBackGround"),
    LM3_ENUM_TEXT("NodeTypeConst_Image2dXXX"),
};
// Same order as the emitter group of the node type table, but counted from 0 instead of 2.
// MassParticle is 3 here and 5 there, so a value has to be looked up with its own enumeration.
constexpr EnumText kEmitterTypeConstTexts[] = {
    LM3_ENUM_TEXT("EmitterTypeConst_Quad"),
    LM3_ENUM_TEXT("EmitterTypeConst_Particle"),
    LM3_ENUM_TEXT("EmitterTypeConst_SimpleParticle"),
    LM3_ENUM_TEXT("EmitterTypeConst_MassParticle"),
    LM3_ENUM_TEXT("EmitterTypeConst_Model"),
    LM3_ENUM_TEXT("EmitterTypeConst_Stripe"),
};
// Two entries, so 0 and 1 have names and 2 already gives the fallback.
constexpr EnumText kGenerateTypeConstTexts[] = {
    LM3_ENUM_TEXT("GenerateTypeConst_Constant"),
    LM3_ENUM_TEXT("GenerateTypeConst_Timing"),
};
// Cube is 1 and Sphere is 2 here. The collision shape table has them the other way round, so shape
// numbers do not carry over between the two.
constexpr EnumText kGenerateShapeTypeConstTexts[] = {
    LM3_ENUM_TEXT("GenerateShapeTypeConst_Point"),
    LM3_ENUM_TEXT("GenerateShapeTypeConst_Cube"),
    LM3_ENUM_TEXT("GenerateShapeTypeConst_Sphere"),
    LM3_ENUM_TEXT("GenerateShapeTypeConst_Cylinder"),
    LM3_ENUM_TEXT("GenerateShapeTypeConst_Model"),
};
// The same five shapes in the same order as the generate shapes. The table is still separate
// because the returned text includes the enumeration's own prefix.
constexpr EnumText kFieldGoalShapeTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldGoalShapeTypeConst_Point"),
    LM3_ENUM_TEXT("FieldGoalShapeTypeConst_Cube"),
    LM3_ENUM_TEXT("FieldGoalShapeTypeConst_Sphere"),
    LM3_ENUM_TEXT("FieldGoalShapeTypeConst_Cylinder"),
    LM3_ENUM_TEXT("FieldGoalShapeTypeConst_Model"),
};
// Life is the zero value, so a zero-filled field reads as Life rather than as unknown.
constexpr EnumText kExpirationTypeConstTexts[] = {
    LM3_ENUM_TEXT("ExpirationTypeConst_Life"),
    LM3_ENUM_TEXT("ExpirationTypeConst_AllChildExpired"),
};
// The first name is a prefix of the second, so code that matches these texts must compare the
// whole string.
constexpr EnumText kRandomSeedTypeConstTexts[] = {
    LM3_ENUM_TEXT("RandomSeedTypeConst_RootNode"),
    LM3_ENUM_TEXT("RandomSeedTypeConst_RootNodeSeedAssign"),
};
// The translate, rotate and scale tables use one order: Constant 0, NewtonDynamics 1, CurveValue
// 2, CurveSpeed 3. A change to the order in one of them would end that match.
constexpr EnumText kTranslateTypeConstTexts[] = {
    LM3_ENUM_TEXT("TranslateTypeConst_Constant"),
    LM3_ENUM_TEXT("TranslateTypeConst_NewtonDynamics"),
    LM3_ENUM_TEXT("TranslateTypeConst_CurveValue"),
    LM3_ENUM_TEXT("TranslateTypeConst_CurveSpeed"),
};
constexpr EnumText kRotateTypeConstTexts[] = {
    LM3_ENUM_TEXT("RotateTypeConst_Constant"),
    LM3_ENUM_TEXT("RotateTypeConst_NewtonDynamics"),
    LM3_ENUM_TEXT("RotateTypeConst_CurveValue"),
    LM3_ENUM_TEXT("RotateTypeConst_CurveSpeed"),
};
constexpr EnumText kScaleTypeConstTexts[] = {
    LM3_ENUM_TEXT("ScaleTypeConst_Constant"),
    LM3_ENUM_TEXT("ScaleTypeConst_NewtonDynamics"),
    LM3_ENUM_TEXT("ScaleTypeConst_CurveValue"),
    LM3_ENUM_TEXT("ScaleTypeConst_CurveSpeed"),
};
// There is no dynamics entry here, so Curve is 1, whereas value 1 of the translate, rotate and
// scale types is NewtonDynamics.
constexpr EnumText kColorTypeConstTexts[] = {
    LM3_ENUM_TEXT("ColorTypeConst_Constant"),
    LM3_ENUM_TEXT("ColorTypeConst_Curve"),
};
// This table has no Off entry, which shifts it by one against the other parent influence tables:
// On is 0 here and 1 in those. Value 1 therefore reads OnGenerateTime for translation but On for
// rotation, scale, alpha and matrix.
constexpr EnumText kTranslateParentNodeInfluenceTypeConstTexts[] = {
    LM3_ENUM_TEXT("TranslateParentNodeInfluenceTypeConst_On"),
    LM3_ENUM_TEXT("TranslateParentNodeInfluenceTypeConst_OnGenerateTime"),
};
// Off comes first, so zero means no influence here, while zero in the translate table means On.
constexpr EnumText kRotateParentNodeInfluenceTypeConstTexts[] = {
    LM3_ENUM_TEXT("RotateParentNodeInfluenceTypeConst_Off"),
    LM3_ENUM_TEXT("RotateParentNodeInfluenceTypeConst_On"),
    LM3_ENUM_TEXT("RotateParentNodeInfluenceTypeConst_OnGenerateTime"),
};
constexpr EnumText kScaleParentNodeInfluenceTypeConstTexts[] = {
    LM3_ENUM_TEXT("ScaleParentNodeInfluenceTypeConst_Off"),
    LM3_ENUM_TEXT("ScaleParentNodeInfluenceTypeConst_On"),
    LM3_ENUM_TEXT("ScaleParentNodeInfluenceTypeConst_OnGenerateTime"),
};
// Off and On have the same numbers as in the rotate table, but there is no OnGenerateTime, so 2
// gives the fallback.
constexpr EnumText kAlphaParentNodeInfluenceTypeConstTexts[] = {
    LM3_ENUM_TEXT("AlphaParentNodeInfluenceTypeConst_Off"),
    LM3_ENUM_TEXT("AlphaParentNodeInfluenceTypeConst_On"),
};
// Matches the rotate and scale influence tables entry for entry: 0 Off, 1 On, 2 OnGenerateTime.
constexpr EnumText kMatrixParentNodeInfluenceTypeConstTexts[] = {
    LM3_ENUM_TEXT("MatrixParentNodeInfluenceTypeConst_Off"),
    LM3_ENUM_TEXT("MatrixParentNodeInfluenceTypeConst_On"),
    LM3_ENUM_TEXT("MatrixParentNodeInfluenceTypeConst_OnGenerateTime"),
};
// Constant and Linear take 0 and 1, and the curved kinds follow: Spline 2, BreakSpline 3 and
// Bezier 4.
constexpr EnumText kKeyframeTypeConstTexts[] = {
    LM3_ENUM_TEXT("KeyframeTypeConst_Constant"),
    LM3_ENUM_TEXT("KeyframeTypeConst_Linear"),
    LM3_ENUM_TEXT("KeyframeTypeConst_Spline"),
    LM3_ENUM_TEXT("KeyframeTypeConst_BreakSpline"),
    LM3_ENUM_TEXT("KeyframeTypeConst_Bezier"),
};
// The first two entries agree with the plain Constant and Curve tables; Vertex is added behind
// them as 2, so those numbers stay the same.
constexpr EnumText kTransformTypeConstTexts[] = {
    LM3_ENUM_TEXT("TransformTypeConst_Constant"),
    LM3_ENUM_TEXT("TransformTypeConst_Curve"),
    LM3_ENUM_TEXT("TransformTypeConst_Vertex"),
};
// The first three entries have the same numbers as the stripe types. Polyline at 3 pushes
// Directional to 4 and DirectionalPolyline to 5.
constexpr EnumText kQuadTypeConstTexts[] = {
    LM3_ENUM_TEXT("QuadTypeConst_Billboard"),
    LM3_ENUM_TEXT("QuadTypeConst_Polygon"),
    LM3_ENUM_TEXT("QuadTypeConst_Facing"),
    LM3_ENUM_TEXT("QuadTypeConst_Polyline"),
    LM3_ENUM_TEXT("QuadTypeConst_Directional"),
    LM3_ENUM_TEXT("QuadTypeConst_DirectionalPolyline"),
};
// Close to the quad list but not interchangeable with it: value 1 is Standard instead of Polygon,
// and without a plain Polyline the directional kinds are 3 and 4 rather than 4 and 5.
constexpr EnumText kModelTypeConstTexts[] = {
    LM3_ENUM_TEXT("ModelTypeConst_Billboard"),
    LM3_ENUM_TEXT("ModelTypeConst_Standard"),
    LM3_ENUM_TEXT("ModelTypeConst_Facing"),
    LM3_ENUM_TEXT("ModelTypeConst_Directional"),
    LM3_ENUM_TEXT("ModelTypeConst_DirectionalPolyline"),
};
// Ends after Facing, so value 3, which is Polyline for a quad, is out of range for a stripe.
constexpr EnumText kStripeTypeConstTexts[] = {
    LM3_ENUM_TEXT("StripeTypeConst_Billboard"),
    LM3_ENUM_TEXT("StripeTypeConst_Polygon"),
    LM3_ENUM_TEXT("StripeTypeConst_Facing"),
};
// These values are separate from the Facing entry of the quad, model and stripe tables, which is
// value 2 in each of them; here 2 is User.
constexpr EnumText kFacingTypeConstTexts[] = {
    LM3_ENUM_TEXT("FacingTypeConst_Root"),
    LM3_ENUM_TEXT("FacingTypeConst_Camera"),
    LM3_ENUM_TEXT("FacingTypeConst_User"),
};
// The Semi kinds come before the plain ones, so Add is 4, Sub is 5 and Reverse is 6. In the
// texture draw table the same words stand for 2, 3 and 4.
constexpr EnumText kBlendTypeConstTexts[] = {
    LM3_ENUM_TEXT("BlendTypeConst_Non"),
    LM3_ENUM_TEXT("BlendTypeConst_Semitrans"),
    LM3_ENUM_TEXT("BlendTypeConst_SemiAdd"),
    LM3_ENUM_TEXT("BlendTypeConst_SemiSub"),
    LM3_ENUM_TEXT("BlendTypeConst_Add"),
    LM3_ENUM_TEXT("BlendTypeConst_Sub"),
    LM3_ENUM_TEXT("BlendTypeConst_Reverse"),
};
// Shares the words Add, Sub and Reverse with the blend types but not their numbers. Value 4 is
// Reverse here and Add there.
constexpr EnumText kTextureDrawTypeConstTexts[] = {
    LM3_ENUM_TEXT("TextureDrawTypeConst_Basic"),
    LM3_ENUM_TEXT("TextureDrawTypeConst_Alpha"),
    LM3_ENUM_TEXT("TextureDrawTypeConst_Add"),
    LM3_ENUM_TEXT("TextureDrawTypeConst_Sub"),
    LM3_ENUM_TEXT("TextureDrawTypeConst_Reverse"),
    LM3_ENUM_TEXT("TextureDrawTypeConst_Normalmapping"),
};
// Nothing is an ordinary named value at 0 and differs from the fallback, which appears only from 5
// upward.
constexpr EnumText kTextureAnimationTypeConstTexts[] = {
    LM3_ENUM_TEXT("TextureAnimationTypeConst_Nothing"),
    LM3_ENUM_TEXT("TextureAnimationTypeConst_Crop"),
    LM3_ENUM_TEXT("TextureAnimationTypeConst_Scroll"),
    LM3_ENUM_TEXT("TextureAnimationTypeConst_Pattern"),
    LM3_ENUM_TEXT("TextureAnimationTypeConst_Transform"),
};
// The double underscore is part of the returned text: one ends the prefix and the other stands
// before the digit. The grid cannot be computed from the value, since 2 is 4x1 and 3 is 2x2, both
// with four cells, and the next entry jumps to sixteen.
constexpr EnumText kTextureCropAnimationTypeConstTexts[] = {
    LM3_ENUM_TEXT("TextureCropAnimationTypeConst__1x1"),
    LM3_ENUM_TEXT("TextureCropAnimationTypeConst__2x1"),
    LM3_ENUM_TEXT("TextureCropAnimationTypeConst__4x1"),
    LM3_ENUM_TEXT("TextureCropAnimationTypeConst__2x2"),
    LM3_ENUM_TEXT("TextureCropAnimationTypeConst__4x4"),
    LM3_ENUM_TEXT("TextureCropAnimationTypeConst__8x8"),
};
// Clamp is 0, Repeat 1 and Mirror 2. These are the enumeration's own numbers, not the constants of
// a graphics API.
constexpr EnumText kTextureAddressTypeConstTexts[] = {
    LM3_ENUM_TEXT("TextureAddressTypeConst_Clamp"),
    LM3_ENUM_TEXT("TextureAddressTypeConst_Repeat"),
    LM3_ENUM_TEXT("TextureAddressTypeConst_Mirror"),
};
constexpr EnumText kTextureFilterTypeConstTexts[] = {
    LM3_ENUM_TEXT("TextureFilterTypeConst_Nearest"),
    LM3_ENUM_TEXT("TextureFilterTypeConst_Linear"),
};
// The order differs from the OpenGL comparison constants, which begin Never, Less, Equal. A value
// therefore needs a real mapping to reach such an API; adding a base would turn LessEqual, 1 here,
// into Less.
constexpr EnumText kAlphaTestTypeConstTexts[] = {
    LM3_ENUM_TEXT("AlphaTestTypeConst_Less"),
    LM3_ENUM_TEXT("AlphaTestTypeConst_LessEqual"),
    LM3_ENUM_TEXT("AlphaTestTypeConst_Greater"),
    LM3_ENUM_TEXT("AlphaTestTypeConst_GreaterEqual"),
    LM3_ENUM_TEXT("AlphaTestTypeConst_Equal"),
    LM3_ENUM_TEXT("AlphaTestTypeConst_NotEqual"),
    LM3_ENUM_TEXT("AlphaTestTypeConst_Never"),
    LM3_ENUM_TEXT("AlphaTestTypeConst_Always"),
};
// Repeats the alpha test order entry by entry, with Never at 6 and Always at 7. Only the prefix in
// the text differs.
constexpr EnumText kDepthTestTypeConstTexts[] = {
    LM3_ENUM_TEXT("DepthTestTypeConst_Less"),
    LM3_ENUM_TEXT("DepthTestTypeConst_LessEqual"),
    LM3_ENUM_TEXT("DepthTestTypeConst_Greater"),
    LM3_ENUM_TEXT("DepthTestTypeConst_GreaterEqual"),
    LM3_ENUM_TEXT("DepthTestTypeConst_Equal"),
    LM3_ENUM_TEXT("DepthTestTypeConst_NotEqual"),
    LM3_ENUM_TEXT("DepthTestTypeConst_Never"),
    LM3_ENUM_TEXT("DepthTestTypeConst_Always"),
};
// This and the direction and axis tables are plain pairs, Constant 0 and Curve 1. Each keeps its
// own table so that the text names the right enumeration.
constexpr EnumText kFieldMagnitudeTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldMagnitudeTypeConst_Constant"),
    LM3_ENUM_TEXT("FieldMagnitudeTypeConst_Curve"),
};
constexpr EnumText kFieldDirectionTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldDirectionTypeConst_Constant"),
    LM3_ENUM_TEXT("FieldDirectionTypeConst_Curve"),
};
constexpr EnumText kFieldAxisTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldAxisTypeConst_Constant"),
    LM3_ENUM_TEXT("FieldAxisTypeConst_Curve"),
};
// Infinit comes first and moves the usual pair up by one: Constant is 1 and Curve is 2. A 1 that
// means Curve for magnitude, direction or axis means Constant here.
constexpr EnumText kFieldAreaTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldAreaTypeConst_Infinit"),
    LM3_ENUM_TEXT("FieldAreaTypeConst_Constant"),
    LM3_ENUM_TEXT("FieldAreaTypeConst_Curve"),
};
constexpr EnumText kFieldInfluenceTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldInfluenceTypeConst_Position"),
    LM3_ENUM_TEXT("FieldInfluenceTypeConst_Speed"),
};
// Sphere is 1 and Cube is 2, the reverse of the generate and goal shape tables, where Plane does
// not occur and Point is 0.
constexpr EnumText kFieldCollisionShapeTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldCollisionShapeTypeConst_Plane"),
    LM3_ENUM_TEXT("FieldCollisionShapeTypeConst_Sphere"),
    LM3_ENUM_TEXT("FieldCollisionShapeTypeConst_Cube"),
};
// The planes run in cyclic order, so with X, Y, Z as 0, 1, 2 the value is the plane's first axis
// and the next axis, wrapping round, is its second. Value 2 starts at Z and wraps to X, which
// gives ZX and not XZ.
constexpr EnumText kFieldPlaneTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldPlaneTypeConst_PlaneXY"),
    LM3_ENUM_TEXT("FieldPlaneTypeConst_PlaneYZ"),
    LM3_ENUM_TEXT("FieldPlaneTypeConst_PlaneZX"),
};
constexpr EnumText kFieldPlaneShapeTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldPlaneShapeTypeConst_Infinit"),
    LM3_ENUM_TEXT("FieldPlaneShapeTypeConst_Circle"),
    LM3_ENUM_TEXT("FieldPlaneShapeTypeConst_Square"),
};
constexpr EnumText kFieldCollisionSizeTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldCollisionSizeTypeConst_Constant"),
    LM3_ENUM_TEXT("FieldCollisionSizeTypeConst_Curve"),
};
// Position and Pos below are two distinct enumerations with the same two entries. Their texts
// differ only in the prefix, so the tables cannot be merged without changing what one of them
// returns.
constexpr EnumText kFieldPositionTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldPositionTypeConst_Constant"),
    LM3_ENUM_TEXT("FieldPositionTypeConst_Curve"),
};
constexpr EnumText kFieldPosTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldPosTypeConst_Constant"),
    LM3_ENUM_TEXT("FieldPosTypeConst_Curve"),
};
// Bool comes last at 5, not beside the numeric kinds Int and Float at 0 and 1.
constexpr EnumText kUserDataElementTypeConstTexts[] = {
    LM3_ENUM_TEXT("UserDataElementTypeConst_Int"),
    LM3_ENUM_TEXT("UserDataElementTypeConst_Float"),
    LM3_ENUM_TEXT("UserDataElementTypeConst_String"),
    LM3_ENUM_TEXT("UserDataElementTypeConst_Vector"),
    LM3_ENUM_TEXT("UserDataElementTypeConst_Color"),
    LM3_ENUM_TEXT("UserDataElementTypeConst_Bool"),
};
// Undefined is a real value, 3, with a full name of its own. It must not be confused with UNKNOWN,
// which is returned from 4 upward.
constexpr EnumText kResourceTypeConstTexts[] = {
    LM3_ENUM_TEXT("ResourceTypeConst_Texture"),
    LM3_ENUM_TEXT("ResourceTypeConst_Model"),
    LM3_ENUM_TEXT("ResourceTypeConst_Lmsln"),
    LM3_ENUM_TEXT("ResourceTypeConst_Undefined"),
};
// Follows the field group of the node type table, less its XXX entry and starting from 0 instead
// of 9. Collision is 5 here and 14 there.
constexpr EnumText kFieldTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldTypeConst_Gravity"),
    LM3_ENUM_TEXT("FieldTypeConst_Wind"),
    LM3_ENUM_TEXT("FieldTypeConst_Vortex"),
    LM3_ENUM_TEXT("FieldTypeConst_Radialpower"),
    LM3_ENUM_TEXT("FieldTypeConst_Deceleration"),
    LM3_ENUM_TEXT("FieldTypeConst_Collision"),
    LM3_ENUM_TEXT("FieldTypeConst_Goal"),
};
// With a single entry N is 1, so 0 is the only value that has a name.
constexpr EnumText kObjectTypeConstTexts[] = {
    LM3_ENUM_TEXT("ObjectTypeConst_Reference"),
};
constexpr EnumText kImage2dTypeConstTexts[] = {
    LM3_ENUM_TEXT("Image2dTypeConst_BackGround"),
};
// The camera group of the node type table starts at 19, so FileReference is 3 here and 22 there.
constexpr EnumText kCameraTypeConstTexts[] = {
    LM3_ENUM_TEXT("CameraTypeConst_Lookat"),
    LM3_ENUM_TEXT("CameraTypeConst_Handy"),
    LM3_ENUM_TEXT("CameraTypeConst_Driving"),
    LM3_ENUM_TEXT("CameraTypeConst_FileReference"),
};
constexpr EnumText kBlendAlphaTypeConstTexts[] = {
    LM3_ENUM_TEXT("BlendAlphaTypeConst_Constant"),
    LM3_ENUM_TEXT("BlendAlphaTypeConst_Curve"),
};
constexpr EnumText kDrawPhaseTypeConstTexts[] = {
    LM3_ENUM_TEXT("DrawPhaseTypeConst_Opacity"),
    LM3_ENUM_TEXT("DrawPhaseTypeConst_Translucence"),
};
constexpr EnumText kNormalTypeConstTexts[] = {
    LM3_ENUM_TEXT("NormalTypeConst_Standard"),
    LM3_ENUM_TEXT("NormalTypeConst_CameraDirectory"),
};
// Zero is Generate, not File, so a zero-filled field does not read as a picture loaded from a
// file.
constexpr EnumText kTexturePictureTypeConstTexts[] = {
    LM3_ENUM_TEXT("TexturePictureTypeConst_Generate"),
    LM3_ENUM_TEXT("TexturePictureTypeConst_File"),
    LM3_ENUM_TEXT("TexturePictureTypeConst_FrameBuffer"),
};
// The three Inverse names begin alike, at 4, 5 and 6, so a search by prefix would match the wrong
// one; compare the full text.
constexpr EnumText kCoordinateSystemConvertTypeConstTexts[] = {
    LM3_ENUM_TEXT("CoordinateSystemConvertTypeConst_Scale"),
    LM3_ENUM_TEXT("CoordinateSystemConvertTypeConst_Rotate"),
    LM3_ENUM_TEXT("CoordinateSystemConvertTypeConst_Translate"),
    LM3_ENUM_TEXT("CoordinateSystemConvertTypeConst_Vertex"),
    LM3_ENUM_TEXT("CoordinateSystemConvertTypeConst_Inverse"),
    LM3_ENUM_TEXT("CoordinateSystemConvertTypeConst_InverseAngle"),
    LM3_ENUM_TEXT("CoordinateSystemConvertTypeConst_InverseAngleHalf"),
};
// Touch takes 0, so Inside and Outside are 1 and 2 and cannot be treated as a false and true pair.
constexpr EnumText kFieldJudgeTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldJudgeTypeConst_Touch"),
    LM3_ENUM_TEXT("FieldJudgeTypeConst_Inside"),
    LM3_ENUM_TEXT("FieldJudgeTypeConst_Outside"),
};
constexpr EnumText kFieldCollisionSlopeTypeConstTexts[] = {
    LM3_ENUM_TEXT("FieldCollisionSlopeTypeConst_Constant"),
    LM3_ENUM_TEXT("FieldCollisionSlopeTypeConst_Curve"),
};

#undef LM3_ENUM_TEXT

}  // namespace

// The enumeration converts to the lookup's unsigned parameter implicitly, which works for an
// unscoped enum. Turning one into an enum class would need a cast in both of its functions.
const char* ToText(NodeTypeConst value) { return TextOf(kNodeTypeConstTexts, value).narrow; }
// The UTF-16 form needs a name of its own because C++ cannot overload on the return type alone.
const char16_t* ToTextUtf16(NodeTypeConst value) { return TextOf(kNodeTypeConstTexts, value).utf16; }
const char* ToText(EmitterTypeConst value) { return TextOf(kEmitterTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(EmitterTypeConst value) { return TextOf(kEmitterTypeConstTexts, value).utf16; }
const char* ToText(GenerateTypeConst value) { return TextOf(kGenerateTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(GenerateTypeConst value) { return TextOf(kGenerateTypeConstTexts, value).utf16; }
const char* ToText(GenerateShapeTypeConst value) { return TextOf(kGenerateShapeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(GenerateShapeTypeConst value) { return TextOf(kGenerateShapeTypeConstTexts, value).utf16; }
// The lookup sees only a number, so naming the generate shape table here would still compile and
// return texts with the wrong prefix. When adding a pair, check that the parameter type and the
// table agree in both functions.
const char* ToText(FieldGoalShapeTypeConst value) { return TextOf(kFieldGoalShapeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldGoalShapeTypeConst value) { return TextOf(kFieldGoalShapeTypeConstTexts, value).utf16; }
const char* ToText(ExpirationTypeConst value) { return TextOf(kExpirationTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(ExpirationTypeConst value) { return TextOf(kExpirationTypeConstTexts, value).utf16; }
const char* ToText(RandomSeedTypeConst value) { return TextOf(kRandomSeedTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(RandomSeedTypeConst value) { return TextOf(kRandomSeedTypeConstTexts, value).utf16; }
const char* ToText(TranslateTypeConst value) { return TextOf(kTranslateTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(TranslateTypeConst value) { return TextOf(kTranslateTypeConstTexts, value).utf16; }
const char* ToText(RotateTypeConst value) { return TextOf(kRotateTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(RotateTypeConst value) { return TextOf(kRotateTypeConstTexts, value).utf16; }
const char* ToText(ScaleTypeConst value) { return TextOf(kScaleTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(ScaleTypeConst value) { return TextOf(kScaleTypeConstTexts, value).utf16; }
const char* ToText(ColorTypeConst value) { return TextOf(kColorTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(ColorTypeConst value) { return TextOf(kColorTypeConstTexts, value).utf16; }
// Value 1 gives OnGenerateTime here; the rotate overload gives On for the same number.
const char* ToText(TranslateParentNodeInfluenceTypeConst value) { return TextOf(kTranslateParentNodeInfluenceTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(TranslateParentNodeInfluenceTypeConst value) { return TextOf(kTranslateParentNodeInfluenceTypeConstTexts, value).utf16; }
const char* ToText(RotateParentNodeInfluenceTypeConst value) { return TextOf(kRotateParentNodeInfluenceTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(RotateParentNodeInfluenceTypeConst value) { return TextOf(kRotateParentNodeInfluenceTypeConstTexts, value).utf16; }
const char* ToText(ScaleParentNodeInfluenceTypeConst value) { return TextOf(kScaleParentNodeInfluenceTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(ScaleParentNodeInfluenceTypeConst value) { return TextOf(kScaleParentNodeInfluenceTypeConstTexts, value).utf16; }
const char* ToText(AlphaParentNodeInfluenceTypeConst value) { return TextOf(kAlphaParentNodeInfluenceTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(AlphaParentNodeInfluenceTypeConst value) { return TextOf(kAlphaParentNodeInfluenceTypeConstTexts, value).utf16; }
const char* ToText(MatrixParentNodeInfluenceTypeConst value) { return TextOf(kMatrixParentNodeInfluenceTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(MatrixParentNodeInfluenceTypeConst value) { return TextOf(kMatrixParentNodeInfluenceTypeConstTexts, value).utf16; }
const char* ToText(KeyframeTypeConst value) { return TextOf(kKeyframeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(KeyframeTypeConst value) { return TextOf(kKeyframeTypeConstTexts, value).utf16; }
const char* ToText(TransformTypeConst value) { return TextOf(kTransformTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(TransformTypeConst value) { return TextOf(kTransformTypeConstTexts, value).utf16; }
const char* ToText(QuadTypeConst value) { return TextOf(kQuadTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(QuadTypeConst value) { return TextOf(kQuadTypeConstTexts, value).utf16; }
// Value 3 gives Directional, while the quad overload gives Polyline for it.
const char* ToText(ModelTypeConst value) { return TextOf(kModelTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(ModelTypeConst value) { return TextOf(kModelTypeConstTexts, value).utf16; }
const char* ToText(StripeTypeConst value) { return TextOf(kStripeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(StripeTypeConst value) { return TextOf(kStripeTypeConstTexts, value).utf16; }
const char* ToText(FacingTypeConst value) { return TextOf(kFacingTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FacingTypeConst value) { return TextOf(kFacingTypeConstTexts, value).utf16; }
const char* ToText(BlendTypeConst value) { return TextOf(kBlendTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(BlendTypeConst value) { return TextOf(kBlendTypeConstTexts, value).utf16; }
const char* ToText(TextureDrawTypeConst value) { return TextOf(kTextureDrawTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(TextureDrawTypeConst value) { return TextOf(kTextureDrawTypeConstTexts, value).utf16; }
const char* ToText(TextureAnimationTypeConst value) { return TextOf(kTextureAnimationTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(TextureAnimationTypeConst value) { return TextOf(kTextureAnimationTypeConstTexts, value).utf16; }
const char* ToText(TextureCropAnimationTypeConst value) { return TextOf(kTextureCropAnimationTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(TextureCropAnimationTypeConst value) { return TextOf(kTextureCropAnimationTypeConstTexts, value).utf16; }
const char* ToText(TextureAddressTypeConst value) { return TextOf(kTextureAddressTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(TextureAddressTypeConst value) { return TextOf(kTextureAddressTypeConstTexts, value).utf16; }
const char* ToText(TextureFilterTypeConst value) { return TextOf(kTextureFilterTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(TextureFilterTypeConst value) { return TextOf(kTextureFilterTypeConstTexts, value).utf16; }
const char* ToText(AlphaTestTypeConst value) { return TextOf(kAlphaTestTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(AlphaTestTypeConst value) { return TextOf(kAlphaTestTypeConstTexts, value).utf16; }
const char* ToText(DepthTestTypeConst value) { return TextOf(kDepthTestTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(DepthTestTypeConst value) { return TextOf(kDepthTestTypeConstTexts, value).utf16; }
const char* ToText(FieldMagnitudeTypeConst value) { return TextOf(kFieldMagnitudeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldMagnitudeTypeConst value) { return TextOf(kFieldMagnitudeTypeConstTexts, value).utf16; }
const char* ToText(FieldDirectionTypeConst value) { return TextOf(kFieldDirectionTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldDirectionTypeConst value) { return TextOf(kFieldDirectionTypeConstTexts, value).utf16; }
const char* ToText(FieldAxisTypeConst value) { return TextOf(kFieldAxisTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldAxisTypeConst value) { return TextOf(kFieldAxisTypeConstTexts, value).utf16; }
// Of the values 0 to 3, the first gives Infinit and the last is one past the table, so it gives
// UNKNOWN.
const char* ToText(FieldAreaTypeConst value) { return TextOf(kFieldAreaTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldAreaTypeConst value) { return TextOf(kFieldAreaTypeConstTexts, value).utf16; }
const char* ToText(FieldInfluenceTypeConst value) { return TextOf(kFieldInfluenceTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldInfluenceTypeConst value) { return TextOf(kFieldInfluenceTypeConstTexts, value).utf16; }
const char* ToText(FieldCollisionShapeTypeConst value) { return TextOf(kFieldCollisionShapeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldCollisionShapeTypeConst value) { return TextOf(kFieldCollisionShapeTypeConstTexts, value).utf16; }
const char* ToText(FieldPlaneTypeConst value) { return TextOf(kFieldPlaneTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldPlaneTypeConst value) { return TextOf(kFieldPlaneTypeConstTexts, value).utf16; }
const char* ToText(FieldPlaneShapeTypeConst value) { return TextOf(kFieldPlaneShapeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldPlaneShapeTypeConst value) { return TextOf(kFieldPlaneShapeTypeConstTexts, value).utf16; }
const char* ToText(FieldCollisionSizeTypeConst value) { return TextOf(kFieldCollisionSizeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldCollisionSizeTypeConst value) { return TextOf(kFieldCollisionSizeTypeConstTexts, value).utf16; }
const char* ToText(FieldPositionTypeConst value) { return TextOf(kFieldPositionTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldPositionTypeConst value) { return TextOf(kFieldPositionTypeConstTexts, value).utf16; }
const char* ToText(FieldPosTypeConst value) { return TextOf(kFieldPosTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldPosTypeConst value) { return TextOf(kFieldPosTypeConstTexts, value).utf16; }
const char* ToText(UserDataElementTypeConst value) { return TextOf(kUserDataElementTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(UserDataElementTypeConst value) { return TextOf(kUserDataElementTypeConstTexts, value).utf16; }
// A result of ResourceTypeConst_Undefined means the value was 3; plain UNKNOWN means it was out of
// range.
const char* ToText(ResourceTypeConst value) { return TextOf(kResourceTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(ResourceTypeConst value) { return TextOf(kResourceTypeConstTexts, value).utf16; }
// Expects the field's own type number. A node type value such as 9 for FieldGravity is past the
// seven entries here and gives UNKNOWN.
const char* ToText(FieldTypeConst value) { return TextOf(kFieldTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldTypeConst value) { return TextOf(kFieldTypeConstTexts, value).utf16; }
const char* ToText(ObjectTypeConst value) { return TextOf(kObjectTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(ObjectTypeConst value) { return TextOf(kObjectTypeConstTexts, value).utf16; }
const char* ToText(Image2dTypeConst value) { return TextOf(kImage2dTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(Image2dTypeConst value) { return TextOf(kImage2dTypeConstTexts, value).utf16; }
const char* ToText(CameraTypeConst value) { return TextOf(kCameraTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(CameraTypeConst value) { return TextOf(kCameraTypeConstTexts, value).utf16; }
const char* ToText(BlendAlphaTypeConst value) { return TextOf(kBlendAlphaTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(BlendAlphaTypeConst value) { return TextOf(kBlendAlphaTypeConstTexts, value).utf16; }
const char* ToText(DrawPhaseTypeConst value) { return TextOf(kDrawPhaseTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(DrawPhaseTypeConst value) { return TextOf(kDrawPhaseTypeConstTexts, value).utf16; }
const char* ToText(NormalTypeConst value) { return TextOf(kNormalTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(NormalTypeConst value) { return TextOf(kNormalTypeConstTexts, value).utf16; }
const char* ToText(TexturePictureTypeConst value) { return TextOf(kTexturePictureTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(TexturePictureTypeConst value) { return TextOf(kTexturePictureTypeConstTexts, value).utf16; }
const char* ToText(CoordinateSystemConvertTypeConst value) { return TextOf(kCoordinateSystemConvertTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(CoordinateSystemConvertTypeConst value) { return TextOf(kCoordinateSystemConvertTypeConstTexts, value).utf16; }
const char* ToText(FieldJudgeTypeConst value) { return TextOf(kFieldJudgeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldJudgeTypeConst value) { return TextOf(kFieldJudgeTypeConstTexts, value).utf16; }
// Both functions of a pair read the same entry, so the narrow and UTF-16 results agree for every
// input, the fallback included.
const char* ToText(FieldCollisionSlopeTypeConst value) { return TextOf(kFieldCollisionSlopeTypeConstTexts, value).narrow; }
const char16_t* ToTextUtf16(FieldCollisionSlopeTypeConst value) { return TextOf(kFieldCollisionSlopeTypeConstTexts, value).utf16; }

}  // namespace lm3
