/*
 * Fills quad slots when they are generated, then moves, textures and colours them in later
 * updates. Both range functions read the record's texture and colour settings once, before the
 * loop, into a TextureLayerSetup and a ColorKey that the primitives of the range share.
 * Initialisation passes one generator through its steps in sequence, so moving a step can change
 * the random values of those after it. Corners are set from the size or the four vertices at
 * initialisation; with a size curve they are set by the colour step of the update instead.
 */
#include "sim/quad_primitive.h"

#include "sim/emission_shapes.h"
#include "sim/primitive_update.h"
#include "sim/transform_animation.h"
#include "sim/transform_channels.h"
#include "sim/transform_initialisation.h"

namespace lm3::prim::quad {

namespace {

// Takes w and h as half extents and lays the corners out in the z = 0 plane, the +h pair first and
// -w before +w in each pair. With w = 2 and h = 1, corner 0 is (-2, 1, 0) and corner 3 is (2, -1,
// 0), so the quad is 4 wide and 2 high.
void SetCornersFromHalfSize(Vector3* corners, float w, float h) {
  corners[0] = Vector3(-w, h, 0.0f);
  corners[1] = Vector3(w, h, 0.0f);
  corners[2] = Vector3(-w, -h, 0.0f);
  corners[3] = Vector3(w, -h, 0.0f);
}

void InitQuadCornersFromSize(const res::Quad* record, Vector3* corners) {
  const Vector3& size = *res::GetSize(record);
  SetCornersFromHalfSize(corners, size.x, size.y);
}

void InitQuadCornersFromVertices(const res::Quad* record, Vector3* corners,
                                 XorShiftRandom& generator) {
  for (std::uint32_t i = 0; i < 4; ++i) {
    RandomVector3Around(corners[i], generator, *res::GetVertex(record, i),
                        *res::GetVertexRange(record, i));
  }
}

void CopyCornerZeroColor(Primitive& primitive) {
  for (int i = 1; i < 4; ++i) {
    primitive.CornerColor[i] = primitive.CornerColor[0];
  }
}

void InitQuadColors(Primitive& primitive, const res::Quad* record, const ColorKey& key,
                    XorShiftRandom& generator) {
  // Alpha has to be set before the loop, because each drawn corner colour is given it.
  primitive.Alpha = InitPrimitiveAlpha(record, key.Channels, generator);
  // A shared colour is initialised for corner 0 alone and copied to the others, so the corners
  // cannot differ by their random draws.
  const std::uint32_t drawn = key.CornersShared ? 1u : 4u;
  for (std::uint32_t i = 0; i < drawn; ++i) {
    InitPrimitiveColor(primitive.CornerColor[i], key.Channels, generator,
                       res::GetColorBlock(record, i), primitive.Alpha);
  }
  if (key.CornersShared) {
    CopyCornerZeroColor(primitive);
  }
}

TransformTypeConst ToQuadTransformType(TransformTypeConst stored) {
  // The comparison is unsigned, so a negative stored value would count as a very large one and
  // also become Constant.
  return static_cast<std::uint32_t>(stored) <= static_cast<std::uint32_t>(TransformTypeConst_Vertex)
             ? stored
             : TransformTypeConst_Constant;
}

}  // namespace

ColorKey GetColorKey(const res::Quad* record) {
  ColorKey key;
  key.Channels = GetColorChannels(record);
  key.Transform = ToQuadTransformType(res::GetTransformType(record));
  key.CornersShared = res::IsCornerColorShared(record);
  key.AlphaCurve = ReadAlphaCurve(res::GetAlphaGroup(record));
  KeepVariedValues(key.AlphaCurve);
  // Corner 0 goes first so that its curve is ready when corners 1 to 3 are compared with it.
  for (std::uint32_t i = 0; i < 4; ++i) {
    key.CornerCurves[i] = ReadColorCurve(res::GetColorBlock(record, i));
    KeepVariedValues(key.CornerCurves[i]);
    // Corner 0 is the source and is never marked as a copy. Without sharing, a corner is marked
    // only when there is a colour curve: if corner 2 alone varies like corner 0, the flags are
    // false, false, true, false.
    key.CopiesCornerZero[i] =
        i != 0 && (key.CornersShared || (key.Channels.ColorCurve &&
                                         VaryAlike(key.CornerCurves[0], key.CornerCurves[i])));
  }
  return key;
}

void ResetPrimitive(Primitive& primitive, const res::Quad* record, XorShiftRandom& generator) {
  ResetPrimitiveLifeAndPosition(primitive, record, generator);
  // Cleared on top of the common reset, so a slot used before does not carry its old direction
  // into the new life.
  primitive.MovementDirection = Vector3();
}

void InitializeQuadPrimitive(Primitive* first, Primitive* end, const res::Quad* record,
                             XorShiftRandom generator, std::uint32_t /*seedWord*/) {
  const TextureLayerSetup layers = GetTextureLayerSetup(record);
  const ColorKey key = GetColorKey(record);
  for (Primitive* primitive = first; primitive != end; ++primitive) {
    const std::uint32_t salt = GetPrimitiveSalt(*primitive);
    ResetPrimitive(*primitive, record, generator);
    InitPrimitiveScale(*primitive, record, generator, salt);
    InitPrimitiveRotate(*primitive, record, generator, salt);
    // Fills the position and direction in the slot before translation is initialised, so that step
    // finds the values of the new primitive there.
    InitGenerationShape(record, generator, primitive->GeneratePosition,
                        primitive->GenerateDirection);
    InitPrimitiveTranslate(*primitive, record, generator, salt);
    InitQuadColors(*primitive, record, key, generator);
    StartTextureLayers(record, layers, generator, primitive->TextureLayer);
    // Corners come last, so the draws made for Vertex do not disturb the earlier steps of this
    // primitive, though they do move the generator on for the next slot. The Constant case draws
    // nothing.
    switch (key.Transform) {
      case TransformTypeConst_Constant:
        InitQuadCornersFromSize(record, primitive->Corner);
        break;
      case TransformTypeConst_Vertex:
        InitQuadCornersFromVertices(record, primitive->Corner, generator);
        break;
      default:
        // Curve: the colour step sets the corners in every update.
        break;
    }
    // The kept position and movement direction were cleared by the reset.
    primitive->FieldOffset = Vector3();
  }
}

void UpdatePrimitiveTransform(Primitive& primitive, const UpdateInfo& update,
                              const res::Quad* record, const TextureLayerSetup& layers,
                              std::uint32_t salt, XorShiftRandom& generator) {
  // Progress is read from primitive.Life, so the life must already be aged for this frame when
  // this runs.
  AnimatePrimitiveChannels(primitive, record, update.GetFrameDelta(),
                           policy::GetLifeProgress(primitive.Life), salt);
  StepTextureLayers(update, record, layers, generator, primitive.TextureLayer);
}

// The curve gives four components, of which x and y serve as half extents, just as the constant
// size does.
void UpdateQuadCornersFromSizeCurve(const res::Quad* record, Vector3* corners, float t) {
  Vector4 size;
  EvaluateVectorCurveAt(res::GetSizeCurve(record), size, t);
  SetCornersFromHalfSize(corners, size.x, size.y);
}

void UpdatePrimitiveColor(Primitive& primitive, const res::Quad* record, const ColorKey& key,
                          std::uint32_t salt) {
  const float t = policy::GetLifeProgress(primitive.Life);
  // Evaluated before the corners, which take the new alpha. Without an alpha curve the value set
  // at initialisation stays.
  if (key.Channels.AlphaCurve) {
    primitive.Alpha = EvaluateAlphaCurve(key.AlphaCurve, t, salt);
  }
  for (std::uint32_t i = 0; i < 4; ++i) {
    // Corner 0 is updated in the first pass, so a copying corner receives this frame's colour and
    // not the previous one. Running the loop in another order would break that.
    if (key.CopiesCornerZero[i]) {
      primitive.CornerColor[i] = primitive.CornerColor[0];
    } else {
      UpdateOneColor(primitive.CornerColor[i], key.Channels, key.CornerCurves[i], t, salt,
                     primitive.Alpha);
    }
  }
  // This sits in the colour step because a primitive generated in this frame skips the transform
  // step but is still coloured. Initialisation leaves curve corners unset, so here they get their
  // first values.
  if (key.Transform == TransformTypeConst_Curve) {
    UpdateQuadCornersFromSizeCurve(record, primitive.Corner, t);
  }
}

std::int32_t UpdateQuadPrimitive(Primitive* first, Primitive* end, std::int32_t firstIndex,
                                 std::int32_t* liveIndices, const UpdateInfo& update,
                                 const res::Quad* record, XorShiftRandom& generator) {
  const TextureLayerSetup layers = GetTextureLayerSetup(record);
  // Built once per call, so the curve reads and comparisons behind the key are not repeated for
  // each primitive.
  const ColorKey key = GetColorKey(record);
  return UpdateLivePrimitives(
      first, end, firstIndex, liveIndices, update,
      [&](Primitive& primitive, std::uint32_t salt) {
        UpdatePrimitiveTransform(primitive, update, record, layers, salt, generator);
      },
      [&](Primitive& primitive, std::uint32_t salt) {
        UpdatePrimitiveColor(primitive, record, key, salt);
      });
}

void LinkParentMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                        const Vector3* scale) {
  LinkPrimitiveParentMatrices(first, end, matrix, scale);
}

void LinkGenerateMatrices(Primitive* first, Primitive* end, const Matrix44* matrix,
                          const Vector3* scale) {
  LinkPrimitiveGenerateMatrices(first, end, matrix, scale);
}

}  // namespace lm3::prim::quad
