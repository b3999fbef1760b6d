/*
 * Gives names to the stored words that select a variant in an effect record: the kind of a node, a
 * constant or a curve, a shape, a blend. A record accessor loads the word and casts it to one of
 * these types, and that static type then picks the ToText overload, so the same number prints
 * differently per enumeration. The cast checks nothing, so code that switches on a value must also
 * cope with numbers that have no enumerator. The enumerators are unscoped and share namespace lm3,
 * hence the type name in front of each. The numbers are file format: renumbering one changes how
 * existing records are read.
 */
#pragma once

// The enumerations stored in effect-file records. Every one is stored as a
// u32, so each has u32 as its underlying type: any stored word converts to
// the enumeration without loss, including values outside it.
//
// ToText gives the value's name ("NodeTypeConst_EmitterQuad") or "UNKNOWN"
// for a value outside the enumeration; ToTextUtf16 gives the same text as
// zero-terminated UTF-16.

#include <cstdint>

namespace lm3 {

// Kinds 1, 8, 16 and 18 close their families; they and the camera and image
// kinds from 19 on have no record layout and are neither relocated nor run.
enum NodeTypeConst : std::uint32_t {
  // A zeroed word reads as this kind, so zero cannot serve as a mark for a missing node type.
  NodeTypeConst_ControlNull = 0,
  // A closing kind is one past the last real member of its family, so it works as an exclusive
  // bound. For fields, kind >= 9 && kind < 16 accepts Gravity (9) through Goal (15) and rejects
  // 16.
  NodeTypeConst_ControlXXX = 1,
  // Emitter kinds run without a gap from 2 to 7 in the order of EmitterTypeConst, so kind - 2
  // gives the emitter type: EmitterStripe is 7 - 2 = 5, EmitterTypeConst_Stripe. Inserting a kind
  // here would break that relation and shift the later families.
  NodeTypeConst_EmitterQuad = 2,
  NodeTypeConst_EmitterParticle = 3,
  NodeTypeConst_EmitterSimpleParticle = 4,
  NodeTypeConst_EmitterMassParticle = 5,
  NodeTypeConst_EmitterModel = 6,
  NodeTypeConst_EmitterStripe = 7,
  NodeTypeConst_EmitterXXX = 8,
  // The field kinds 9 to 15 follow the order of FieldTypeConst, offset by 9: FieldCollision is 14
  // - 9 = 5, FieldTypeConst_Collision.
  NodeTypeConst_FieldGravity = 9,
  NodeTypeConst_FieldWind = 10,
  NodeTypeConst_FieldVortex = 11,
  NodeTypeConst_FieldRadialpower = 12,
  NodeTypeConst_FieldDeceleration = 13,
  NodeTypeConst_FieldCollision = 14,
  NodeTypeConst_FieldGoal = 15,
  NodeTypeConst_FieldXXX = 16,
  NodeTypeConst_ObjectReference = 17,
  NodeTypeConst_ObjectXXX = 18,
  // Camera kinds keep the order of CameraTypeConst, offset by 19: CameraFileReference is 22 - 19 =
  // 3.
  NodeTypeConst_CameraLookat = 19,
  NodeTypeConst_CameraHandy = 20,
  NodeTypeConst_CameraDriving = 21,
  NodeTypeConst_CameraFileReference = 22,
  NodeTypeConst_CameraXXX = 23,
  NodeTypeConst_Image2dBackGround = 24,
  NodeTypeConst_Image2dXXX = 25,
};
// Overload resolution needs the enumeration type. A raw u32 does not convert to an enumeration
// implicitly, so it has to be cast first, and the chosen cast decides which set of names is
// searched.
const char* ToText(NodeTypeConst value);
// The text is char16_t, which is a type of its own even where wchar_t is also 16 bits wide, so
// passing it to a wchar_t interface takes a conversion.
const char16_t* ToTextUtf16(NodeTypeConst value);

// Not interchangeable with NodeTypeConst although both name emitters: 2 is SimpleParticle here but
// EmitterQuad there.
enum EmitterTypeConst : std::uint32_t {
  EmitterTypeConst_Quad = 0,
  EmitterTypeConst_Particle = 1,
  EmitterTypeConst_SimpleParticle = 2,
  EmitterTypeConst_MassParticle = 3,
  EmitterTypeConst_Model = 4,
  EmitterTypeConst_Stripe = 5,
};
const char* ToText(EmitterTypeConst value);
const char16_t* ToTextUtf16(EmitterTypeConst value);

// Value 1 is Timing, not Curve as in ColorTypeConst and the field magnitude types, so a shared "1
// means curve" test does not apply here.
enum GenerateTypeConst : std::uint32_t {
  GenerateTypeConst_Constant = 0,
  GenerateTypeConst_Timing = 1,
};
const char* ToText(GenerateTypeConst value);
const char16_t* ToTextUtf16(GenerateTypeConst value);

// Same names and numbers as FieldGoalShapeTypeConst, which suits the goal record's block being
// laid out like the generation-shape block. A shape added to one has to be weighed for the other.
enum GenerateShapeTypeConst : std::uint32_t {
  GenerateShapeTypeConst_Point = 0,
  GenerateShapeTypeConst_Cube = 1,
  GenerateShapeTypeConst_Sphere = 2,
  GenerateShapeTypeConst_Cylinder = 3,
  GenerateShapeTypeConst_Model = 4,
};
const char* ToText(GenerateShapeTypeConst value);
const char16_t* ToTextUtf16(GenerateShapeTypeConst value);

// Kept apart from GenerateShapeTypeConst so that ToText names the goal field's own enumeration;
// the numbers agree from Point (0) to Model (4).
enum FieldGoalShapeTypeConst : std::uint32_t {
  FieldGoalShapeTypeConst_Point = 0,
  FieldGoalShapeTypeConst_Cube = 1,
  FieldGoalShapeTypeConst_Sphere = 2,
  FieldGoalShapeTypeConst_Cylinder = 3,
  FieldGoalShapeTypeConst_Model = 4,
};
const char* ToText(FieldGoalShapeTypeConst value);
const char16_t* ToTextUtf16(FieldGoalShapeTypeConst value);

enum ExpirationTypeConst : std::uint32_t {
  ExpirationTypeConst_Life = 0,
  ExpirationTypeConst_AllChildExpired = 1,
};
const char* ToText(ExpirationTypeConst value);
const char16_t* ToTextUtf16(ExpirationTypeConst value);

enum RandomSeedTypeConst : std::uint32_t {
  RandomSeedTypeConst_RootNode = 0,
  RandomSeedTypeConst_RootNodeSeedAssign = 1,
};
const char* ToText(RandomSeedTypeConst value);
const char16_t* ToTextUtf16(RandomSeedTypeConst value);

// Translate, rotate and scale share one numbering, in which the curve forms are 2 and 3 and 1 is
// NewtonDynamics. A test for 1 borrowed from a Constant/Curve pair would therefore pick the wrong
// branch.
enum TranslateTypeConst : std::uint32_t {
  TranslateTypeConst_Constant = 0,
  TranslateTypeConst_NewtonDynamics = 1,
  TranslateTypeConst_CurveValue = 2,
  TranslateTypeConst_CurveSpeed = 3,
};
const char* ToText(TranslateTypeConst value);
const char16_t* ToTextUtf16(TranslateTypeConst value);

enum RotateTypeConst : std::uint32_t {
  RotateTypeConst_Constant = 0,
  RotateTypeConst_NewtonDynamics = 1,
  RotateTypeConst_CurveValue = 2,
  RotateTypeConst_CurveSpeed = 3,
};
const char* ToText(RotateTypeConst value);
const char16_t* ToTextUtf16(RotateTypeConst value);

enum ScaleTypeConst : std::uint32_t {
  ScaleTypeConst_Constant = 0,
  ScaleTypeConst_NewtonDynamics = 1,
  ScaleTypeConst_CurveValue = 2,
  ScaleTypeConst_CurveSpeed = 3,
};
const char* ToText(ScaleTypeConst value);
const char16_t* ToTextUtf16(ScaleTypeConst value);

// A plain Constant/Curve pair: 1 means Curve here, while the same number in TranslateTypeConst
// means NewtonDynamics.
enum ColorTypeConst : std::uint32_t {
  ColorTypeConst_Constant = 0,
  ColorTypeConst_Curve = 1,
};
const char* ToText(ColorTypeConst value);
const char16_t* ToTextUtf16(ColorTypeConst value);

// Has no Off, so its numbers sit one lower than those of the rotate, scale and matrix versions: 0
// is On here but Off there, and 1 is OnGenerateTime here but On there. Casting between these types
// changes the meaning, and a zeroed word leaves translation influence on.
enum TranslateParentNodeInfluenceTypeConst : std::uint32_t {
  TranslateParentNodeInfluenceTypeConst_On = 0,
  TranslateParentNodeInfluenceTypeConst_OnGenerateTime = 1,
};
const char* ToText(TranslateParentNodeInfluenceTypeConst value);
const char16_t* ToTextUtf16(TranslateParentNodeInfluenceTypeConst value);

// Off is 0, so a zeroed word means no influence, the opposite of the translate version. Scale and
// matrix influence use these same three numbers.
enum RotateParentNodeInfluenceTypeConst : std::uint32_t {
  RotateParentNodeInfluenceTypeConst_Off = 0,
  RotateParentNodeInfluenceTypeConst_On = 1,
  RotateParentNodeInfluenceTypeConst_OnGenerateTime = 2,
};
const char* ToText(RotateParentNodeInfluenceTypeConst value);
const char16_t* ToTextUtf16(RotateParentNodeInfluenceTypeConst value);

enum ScaleParentNodeInfluenceTypeConst : std::uint32_t {
  ScaleParentNodeInfluenceTypeConst_Off = 0,
  ScaleParentNodeInfluenceTypeConst_On = 1,
  ScaleParentNodeInfluenceTypeConst_OnGenerateTime = 2,
};
const char* ToText(ScaleParentNodeInfluenceTypeConst value);
const char16_t* ToTextUtf16(ScaleParentNodeInfluenceTypeConst value);

// Stops at On: there is no OnGenerateTime, so a stored 2 is outside this enumeration and its text
// is "UNKNOWN", though 2 is valid for rotate, scale and matrix.
enum AlphaParentNodeInfluenceTypeConst : std::uint32_t {
  AlphaParentNodeInfluenceTypeConst_Off = 0,
  AlphaParentNodeInfluenceTypeConst_On = 1,
};
const char* ToText(AlphaParentNodeInfluenceTypeConst value);
const char16_t* ToTextUtf16(AlphaParentNodeInfluenceTypeConst value);

enum MatrixParentNodeInfluenceTypeConst : std::uint32_t {
  MatrixParentNodeInfluenceTypeConst_Off = 0,
  MatrixParentNodeInfluenceTypeConst_On = 1,
  MatrixParentNodeInfluenceTypeConst_OnGenerateTime = 2,
};
const char* ToText(MatrixParentNodeInfluenceTypeConst value);
const char16_t* ToTextUtf16(MatrixParentNodeInfluenceTypeConst value);

enum KeyframeTypeConst : std::uint32_t {
  KeyframeTypeConst_Constant = 0,
  KeyframeTypeConst_Linear = 1,
  KeyframeTypeConst_Spline = 2,
  KeyframeTypeConst_BreakSpline = 3,
  KeyframeTypeConst_Bezier = 4,
};
const char* ToText(KeyframeTypeConst value);
const char16_t* ToTextUtf16(KeyframeTypeConst value);

// Shares 0 and 1 with the Constant/Curve pairs but adds Vertex as 2, so treating each non-zero
// value as a curve would misread it.
enum TransformTypeConst : std::uint32_t {
  TransformTypeConst_Constant = 0,
  TransformTypeConst_Curve = 1,
  TransformTypeConst_Vertex = 2,
};
const char* ToText(TransformTypeConst value);
const char16_t* ToTextUtf16(TransformTypeConst value);

// Agrees with ModelTypeConst on Billboard (0) and Facing (2) but not beyond: Directional is 4 here
// and 3 there.
enum QuadTypeConst : std::uint32_t {
  QuadTypeConst_Billboard = 0,
  QuadTypeConst_Polygon = 1,
  QuadTypeConst_Facing = 2,
  QuadTypeConst_Polyline = 3,
  QuadTypeConst_Directional = 4,
  QuadTypeConst_DirectionalPolyline = 5,
};
const char* ToText(QuadTypeConst value);
const char16_t* ToTextUtf16(QuadTypeConst value);

// Lacks a plain Polyline, which moves the directional forms down by one against QuadTypeConst:
// DirectionalPolyline is 4 here and 5 there. Code shared by quads and models has to compare the
// enumerators, not the numbers.
enum ModelTypeConst : std::uint32_t {
  ModelTypeConst_Billboard = 0,
  ModelTypeConst_Standard = 1,
  ModelTypeConst_Facing = 2,
  ModelTypeConst_Directional = 3,
  ModelTypeConst_DirectionalPolyline = 4,
};
const char* ToText(ModelTypeConst value);
const char16_t* ToTextUtf16(ModelTypeConst value);

// These values equal the first three of QuadTypeConst; 3 and above are outside the range for
// stripes.
enum StripeTypeConst : std::uint32_t {
  StripeTypeConst_Billboard = 0,
  StripeTypeConst_Polygon = 1,
  StripeTypeConst_Facing = 2,
};
const char* ToText(StripeTypeConst value);
const char16_t* ToTextUtf16(StripeTypeConst value);

enum FacingTypeConst : std::uint32_t {
  FacingTypeConst_Root = 0,
  FacingTypeConst_Camera = 1,
  FacingTypeConst_User = 2,
};
const char* ToText(FacingTypeConst value);
const char16_t* ToTextUtf16(FacingTypeConst value);

// SemiAdd and SemiSub come before Add and Sub, so the numbers differ from TextureDrawTypeConst:
// Add is 4 here and 2 there, Reverse is 6 here and 4 there.
enum BlendTypeConst : std::uint32_t {
  BlendTypeConst_Non = 0,
  BlendTypeConst_Semitrans = 1,
  BlendTypeConst_SemiAdd = 2,
  BlendTypeConst_SemiSub = 3,
  BlendTypeConst_Add = 4,
  BlendTypeConst_Sub = 5,
  BlendTypeConst_Reverse = 6,
};
const char* ToText(BlendTypeConst value);
const char16_t* ToTextUtf16(BlendTypeConst value);

// Numbered independently of BlendTypeConst: 2 is Add here but SemiAdd there.
enum TextureDrawTypeConst : std::uint32_t {
  TextureDrawTypeConst_Basic = 0,
  TextureDrawTypeConst_Alpha = 1,
  TextureDrawTypeConst_Add = 2,
  TextureDrawTypeConst_Sub = 3,
  TextureDrawTypeConst_Reverse = 4,
  TextureDrawTypeConst_Normalmapping = 5,
};
const char* ToText(TextureDrawTypeConst value);
const char16_t* ToTextUtf16(TextureDrawTypeConst value);

enum TextureAnimationTypeConst : std::uint32_t {
  TextureAnimationTypeConst_Nothing = 0,
  TextureAnimationTypeConst_Crop = 1,
  TextureAnimationTypeConst_Scroll = 2,
  TextureAnimationTypeConst_Pattern = 3,
  TextureAnimationTypeConst_Transform = 4,
};
const char* ToText(TextureAnimationTypeConst value);
const char16_t* ToTextUtf16(TextureAnimationTypeConst value);

// The stored names are "_1x1" and so on, so the texts read
// "TextureCropAnimationTypeConst__1x1"; the enumerators keep one underscore
// because identifiers with two are reserved.
enum TextureCropAnimationTypeConst : std::uint32_t {
  // The number is a position in this list, so the two factors have to be looked up rather than
  // computed: 2 stands for 4x1 and 3 for 2x2.
  TextureCropAnimationTypeConst_1x1 = 0,
  TextureCropAnimationTypeConst_2x1 = 1,
  TextureCropAnimationTypeConst_4x1 = 2,
  TextureCropAnimationTypeConst_2x2 = 3,
  TextureCropAnimationTypeConst_4x4 = 4,
  TextureCropAnimationTypeConst_8x8 = 5,
};
const char* ToText(TextureCropAnimationTypeConst value);
const char16_t* ToTextUtf16(TextureCropAnimationTypeConst value);

// Clamp comes first, so a zeroed word clamps. Vulkan numbers repeat 0, mirrored repeat 1 and clamp
// to edge 2, so the stored word needs a mapping before it reaches such an interface.
enum TextureAddressTypeConst : std::uint32_t {
  TextureAddressTypeConst_Clamp = 0,
  TextureAddressTypeConst_Repeat = 1,
  TextureAddressTypeConst_Mirror = 2,
};
const char* ToText(TextureAddressTypeConst value);
const char16_t* ToTextUtf16(TextureAddressTypeConst value);

enum TextureFilterTypeConst : std::uint32_t {
  TextureFilterTypeConst_Nearest = 0,
  TextureFilterTypeConst_Linear = 1,
};
const char* ToText(TextureFilterTypeConst value);
const char16_t* ToTextUtf16(TextureFilterTypeConst value);

// The order is not that of the common graphics interfaces, which start with Never and place Equal
// between Less and LessEqual. In Vulkan, for example, Equal is 2 and LessEqual 3, against 4 and 1
// here, so conversion takes a table and not an offset.
enum AlphaTestTypeConst : std::uint32_t {
  AlphaTestTypeConst_Less = 0,
  AlphaTestTypeConst_LessEqual = 1,
  AlphaTestTypeConst_Greater = 2,
  AlphaTestTypeConst_GreaterEqual = 3,
  AlphaTestTypeConst_Equal = 4,
  AlphaTestTypeConst_NotEqual = 5,
  AlphaTestTypeConst_Never = 6,
  AlphaTestTypeConst_Always = 7,
};
const char* ToText(AlphaTestTypeConst value);
const char16_t* ToTextUtf16(AlphaTestTypeConst value);

// Numbered exactly like AlphaTestTypeConst, so one conversion table can serve both, but a zeroed
// word means Less and not Always.
enum DepthTestTypeConst : std::uint32_t {
  DepthTestTypeConst_Less = 0,
  DepthTestTypeConst_LessEqual = 1,
  DepthTestTypeConst_Greater = 2,
  DepthTestTypeConst_GreaterEqual = 3,
  DepthTestTypeConst_Equal = 4,
  DepthTestTypeConst_NotEqual = 5,
  DepthTestTypeConst_Never = 6,
  DepthTestTypeConst_Always = 7,
};
const char* ToText(DepthTestTypeConst value);
const char16_t* ToTextUtf16(DepthTestTypeConst value);

// Also used for the deceleration record, whose type word at 0x3c selects between Deceleration at
// 0x40 and DecelerationCurve at 0x44.
enum FieldMagnitudeTypeConst : std::uint32_t {
  FieldMagnitudeTypeConst_Constant = 0,
  FieldMagnitudeTypeConst_Curve = 1,
};
const char* ToText(FieldMagnitudeTypeConst value);
const char16_t* ToTextUtf16(FieldMagnitudeTypeConst value);

enum FieldDirectionTypeConst : std::uint32_t {
  FieldDirectionTypeConst_Constant = 0,
  FieldDirectionTypeConst_Curve = 1,
};
const char* ToText(FieldDirectionTypeConst value);
const char16_t* ToTextUtf16(FieldDirectionTypeConst value);

enum FieldAxisTypeConst : std::uint32_t {
  FieldAxisTypeConst_Constant = 0,
  FieldAxisTypeConst_Curve = 1,
};
const char* ToText(FieldAxisTypeConst value);
const char16_t* ToTextUtf16(FieldAxisTypeConst value);

// Infinit takes 0 and pushes Constant to 1 and Curve to 2. Reading this word as a
// FieldMagnitudeTypeConst would turn a constant radius into a curve.
enum FieldAreaTypeConst : std::uint32_t {
  FieldAreaTypeConst_Infinit = 0,
  FieldAreaTypeConst_Constant = 1,
  FieldAreaTypeConst_Curve = 2,
};
const char* ToText(FieldAreaTypeConst value);
const char16_t* ToTextUtf16(FieldAreaTypeConst value);

enum FieldInfluenceTypeConst : std::uint32_t {
  FieldInfluenceTypeConst_Position = 0,
  FieldInfluenceTypeConst_Speed = 1,
};
const char* ToText(FieldInfluenceTypeConst value);
const char16_t* ToTextUtf16(FieldInfluenceTypeConst value);

// Sphere and Cube are swapped against the generation and goal shapes: here Sphere is 1 and Cube 2,
// there Cube is 1 and Sphere 2.
enum FieldCollisionShapeTypeConst : std::uint32_t {
  FieldCollisionShapeTypeConst_Plane = 0,
  FieldCollisionShapeTypeConst_Sphere = 1,
  FieldCollisionShapeTypeConst_Cube = 2,
};
const char* ToText(FieldCollisionShapeTypeConst value);
const char16_t* ToTextUtf16(FieldCollisionShapeTypeConst value);

// The named axes span the plane, so the unrotated normal is the remaining one: Z for PlaneXY, X
// for PlaneYZ, Y for PlaneZX.
enum FieldPlaneTypeConst : std::uint32_t {
  FieldPlaneTypeConst_PlaneXY = 0,
  FieldPlaneTypeConst_PlaneYZ = 1,
  FieldPlaneTypeConst_PlaneZX = 2,
};
const char* ToText(FieldPlaneTypeConst value);
const char16_t* ToTextUtf16(FieldPlaneTypeConst value);

enum FieldPlaneShapeTypeConst : std::uint32_t {
  FieldPlaneShapeTypeConst_Infinit = 0,
  FieldPlaneShapeTypeConst_Circle = 1,
  FieldPlaneShapeTypeConst_Square = 2,
};
const char* ToText(FieldPlaneShapeTypeConst value);
const char16_t* ToTextUtf16(FieldPlaneShapeTypeConst value);

enum FieldCollisionSizeTypeConst : std::uint32_t {
  FieldCollisionSizeTypeConst_Constant = 0,
  FieldCollisionSizeTypeConst_Curve = 1,
};
const char* ToText(FieldCollisionSizeTypeConst value);
const char16_t* ToTextUtf16(FieldCollisionSizeTypeConst value);

// Used by the radialpower, collision and goal records, each of which keeps the word at its own
// offset (0x64, 0x6c and 0x98).
enum FieldPositionTypeConst : std::uint32_t {
  FieldPositionTypeConst_Constant = 0,
  FieldPositionTypeConst_Curve = 1,
};
const char* ToText(FieldPositionTypeConst value);
const char16_t* ToTextUtf16(FieldPositionTypeConst value);

// Same values as FieldPositionTypeConst but a separate type with its own text, so the two cannot
// be assigned to each other without a cast.
enum FieldPosTypeConst : std::uint32_t {
  FieldPosTypeConst_Constant = 0,
  FieldPosTypeConst_Curve = 1,
};
const char* ToText(FieldPosTypeConst value);
const char16_t* ToTextUtf16(FieldPosTypeConst value);

enum UserDataElementTypeConst : std::uint32_t {
  UserDataElementTypeConst_Int = 0,
  UserDataElementTypeConst_Float = 1,
  UserDataElementTypeConst_String = 2,
  UserDataElementTypeConst_Vector = 3,
  UserDataElementTypeConst_Color = 4,
  UserDataElementTypeConst_Bool = 5,
};
const char* ToText(UserDataElementTypeConst value);
const char16_t* ToTextUtf16(UserDataElementTypeConst value);

enum ResourceTypeConst : std::uint32_t {
  ResourceTypeConst_Texture = 0,
  ResourceTypeConst_Model = 1,
  ResourceTypeConst_Lmsln = 2,
  // A named value, so 3 gives "ResourceTypeConst_Undefined" while 4 and above give "UNKNOWN".
  ResourceTypeConst_Undefined = 3,
};
const char* ToText(ResourceTypeConst value);
const char16_t* ToTextUtf16(ResourceTypeConst value);

// Enumerations of the effect-data vocabulary that no field read by the
// runtime holds; their values follow the order of their text tables.
enum FieldTypeConst : std::uint32_t {
  FieldTypeConst_Gravity = 0,
  FieldTypeConst_Wind = 1,
  FieldTypeConst_Vortex = 2,
  FieldTypeConst_Radialpower = 3,
  FieldTypeConst_Deceleration = 4,
  FieldTypeConst_Collision = 5,
  FieldTypeConst_Goal = 6,
};
const char* ToText(FieldTypeConst value);
const char16_t* ToTextUtf16(FieldTypeConst value);

enum ObjectTypeConst : std::uint32_t {
  ObjectTypeConst_Reference = 0,
};
const char* ToText(ObjectTypeConst value);
const char16_t* ToTextUtf16(ObjectTypeConst value);

enum Image2dTypeConst : std::uint32_t {
  Image2dTypeConst_BackGround = 0,
};
const char* ToText(Image2dTypeConst value);
const char16_t* ToTextUtf16(Image2dTypeConst value);

// Covers the four real camera kinds; NodeTypeConst_CameraXXX has no counterpart, so 23 - 19 = 4
// falls outside.
enum CameraTypeConst : std::uint32_t {
  CameraTypeConst_Lookat = 0,
  CameraTypeConst_Handy = 1,
  CameraTypeConst_Driving = 2,
  CameraTypeConst_FileReference = 3,
};
const char* ToText(CameraTypeConst value);
const char16_t* ToTextUtf16(CameraTypeConst value);

enum BlendAlphaTypeConst : std::uint32_t {
  BlendAlphaTypeConst_Constant = 0,
  BlendAlphaTypeConst_Curve = 1,
};
const char* ToText(BlendAlphaTypeConst value);
const char16_t* ToTextUtf16(BlendAlphaTypeConst value);

enum DrawPhaseTypeConst : std::uint32_t {
  DrawPhaseTypeConst_Opacity = 0,
  DrawPhaseTypeConst_Translucence = 1,
};
const char* ToText(DrawPhaseTypeConst value);
const char16_t* ToTextUtf16(DrawPhaseTypeConst value);

enum NormalTypeConst : std::uint32_t {
  NormalTypeConst_Standard = 0,
  NormalTypeConst_CameraDirectory = 1,
};
const char* ToText(NormalTypeConst value);
const char16_t* ToTextUtf16(NormalTypeConst value);

enum TexturePictureTypeConst : std::uint32_t {
  TexturePictureTypeConst_Generate = 0,
  TexturePictureTypeConst_File = 1,
  TexturePictureTypeConst_FrameBuffer = 2,
};
const char* ToText(TexturePictureTypeConst value);
const char16_t* ToTextUtf16(TexturePictureTypeConst value);

enum CoordinateSystemConvertTypeConst : std::uint32_t {
  CoordinateSystemConvertTypeConst_Scale = 0,
  CoordinateSystemConvertTypeConst_Rotate = 1,
  CoordinateSystemConvertTypeConst_Translate = 2,
  CoordinateSystemConvertTypeConst_Vertex = 3,
  CoordinateSystemConvertTypeConst_Inverse = 4,
  CoordinateSystemConvertTypeConst_InverseAngle = 5,
  CoordinateSystemConvertTypeConst_InverseAngleHalf = 6,
};
const char* ToText(CoordinateSystemConvertTypeConst value);
const char16_t* ToTextUtf16(CoordinateSystemConvertTypeConst value);

enum FieldJudgeTypeConst : std::uint32_t {
  FieldJudgeTypeConst_Touch = 0,
  FieldJudgeTypeConst_Inside = 1,
  FieldJudgeTypeConst_Outside = 2,
};
const char* ToText(FieldJudgeTypeConst value);
const char16_t* ToTextUtf16(FieldJudgeTypeConst value);

enum FieldCollisionSlopeTypeConst : std::uint32_t {
  FieldCollisionSlopeTypeConst_Constant = 0,
  FieldCollisionSlopeTypeConst_Curve = 1,
};
const char* ToText(FieldCollisionSlopeTypeConst value);
const char16_t* ToTextUtf16(FieldCollisionSlopeTypeConst value);

}  // namespace lm3
