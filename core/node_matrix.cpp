/*
 * Builds the matrix a node inherits by treating rows 0 to 2 as scaled axes and row 3 as the
 * translation, so that direction, length and position can come from different sources. Both forms
 * first test for a uniform On or OnGenerateTime choice, where nothing has to be mixed. The
 * in-place form reduces one matrix; the other sets rotation, then row lengths, then translation.
 */
#include "core/node_matrix.h"

namespace lm3 {
namespace {

bool IsAllOn(TranslateParentNodeInfluenceTypeConst t, RotateParentNodeInfluenceTypeConst r,
             ScaleParentNodeInfluenceTypeConst s) {
  return t == TranslateParentNodeInfluenceTypeConst_On &&
         r == RotateParentNodeInfluenceTypeConst_On && s == ScaleParentNodeInfluenceTypeConst_On;
}

bool IsAllOnGenerateTime(TranslateParentNodeInfluenceTypeConst t,
                         RotateParentNodeInfluenceTypeConst r,
                         ScaleParentNodeInfluenceTypeConst s) {
  return t == TranslateParentNodeInfluenceTypeConst_OnGenerateTime &&
         r == RotateParentNodeInfluenceTypeConst_OnGenerateTime &&
         s == ScaleParentNodeInfluenceTypeConst_OnGenerateTime;
}

// Row r of m over its first three columns.
Vector3 GetRow3(const Matrix44& m, int r) { return Vector3(m(r, 0), m(r, 1), m(r, 2)); }

void SetRow3(Matrix44& m, int r, const Vector3& v) {
  m(r, 0) = v.x;
  m(r, 1) = v.y;
  m(r, 2) = v.z;
}

void NormalizeRows012(Matrix44& m) {
  for (int r = 0; r < 3; ++r) {
    Vector3 row = GetRow3(m, r);
    NormalizeVector3(row);
    SetRow3(m, r, row);
  }
}

// Rescales each axis along its own direction: row 0 gets lengths.x, row 1 lengths.y and row 2
// lengths.z.
void SetRowLengths012(Matrix44& m, const Vector3& lengths) {
  const float length[3] = {lengths.x, lengths.y, lengths.z};
  for (int r = 0; r < 3; ++r) {
    Vector3 row = GetRow3(m, r);
    SetLengthVector3(row, length[r]);
    SetRow3(m, r, row);
  }
}

}  // namespace

void ComposeNodeMatrix(Matrix44& m, TranslateParentNodeInfluenceTypeConst translateType,
                       RotateParentNodeInfluenceTypeConst rotateType,
                       ScaleParentNodeInfluenceTypeConst scaleType) {
  if (IsAllOn(translateType, rotateType, scaleType) ||
      IsAllOnGenerateTime(translateType, rotateType, scaleType)) {
    return;
  }
  const bool scaleOff = scaleType == ScaleParentNodeInfluenceTypeConst_Off;
  if (scaleOff) {
    NormalizeRows012(m);
  }
  // OnGenerateTime counts as On here, since m already holds the parent's matrix from the moment of
  // creation.
  if (rotateType != RotateParentNodeInfluenceTypeConst_Off) {
    return;
  }
  // Only the nine elements of the 3x3 block are written; the fourth column
  // and the translation row stay.
  float diagonal[3] = {1.0f, 1.0f, 1.0f};
  // The lengths are taken before the loop below overwrites the rows: a row (0, 3, 4) leaves 5 on
  // the diagonal. With scale Off the ones stay, so even a zero row ends as a unit axis.
  if (!scaleOff) {
    for (int r = 0; r < 3; ++r) {
      diagonal[r] = LengthVector3(GetRow3(m, r));
    }
  }
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      m(r, c) = r == c ? diagonal[r] : 0.0f;
    }
  }
}

const Matrix44& ComposeNodeMatrix(Matrix44& out, const Matrix44& parentWorld,
                                  const Vector3& parentWorldScale, const Matrix44& generation,
                                  const Vector3& generationScale,
                                  TranslateParentNodeInfluenceTypeConst translateType,
                                  RotateParentNodeInfluenceTypeConst rotateType,
                                  ScaleParentNodeInfluenceTypeConst scaleType) {
  if (IsAllOn(translateType, rotateType, scaleType)) {
    // The result refers to the caller's own matrix and out keeps its old contents, so callers must
    // read the returned reference, not out.
    return parentWorld;
  }
  if (IsAllOnGenerateTime(translateType, rotateType, scaleType)) {
    return generation;
  }
  // With rotate Off the identity stays as the base, and its unit rows then take the chosen
  // lengths: a scale of (2, 3, 4) becomes the diagonal.
  SetIdentityMatrix44(out);
  if (rotateType == RotateParentNodeInfluenceTypeConst_On) {
    out = parentWorld;
  } else if (rotateType == RotateParentNodeInfluenceTypeConst_OnGenerateTime) {
    out = generation;
  }

  if (scaleType == ScaleParentNodeInfluenceTypeConst_Off) {
    // A parent scaled to nothing passes no rotation either.
    if (IsIdentityVector(parentWorldScale)) {
      MakeScaleMatrix34(out, 1.0f, 1.0f, 1.0f);
    } else {
      NormalizeRows012(out);
    }
  } else if (scaleType == ScaleParentNodeInfluenceTypeConst_On) {
    SetRowLengths012(out, parentWorldScale);
  } else if (scaleType == ScaleParentNodeInfluenceTypeConst_OnGenerateTime) {
    SetRowLengths012(out, generationScale);
  }

  // Must follow the rotation copy, which brings its own row 3: rotate On with translate
  // OnGenerateTime puts generation's translation over the parent's.
  if (translateType == TranslateParentNodeInfluenceTypeConst_On) {
    SetMatrixTranslation(out, parentWorld(3, 0), parentWorld(3, 1), parentWorld(3, 2));
  } else if (translateType == TranslateParentNodeInfluenceTypeConst_OnGenerateTime) {
    SetMatrixTranslation(out, generation(3, 0), generation(3, 1), generation(3, 2));
  }
  return out;
}

}  // namespace lm3
