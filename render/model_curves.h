#ifndef LUMORA_RENDER_MODEL_CURVES_H
#define LUMORA_RENDER_MODEL_CURVES_H

// The keyframe curves of a model's animation, read from a prepared chunk
// (its key address written). Times are seconds. A segment runs from the
// last key before t to the first key at or after it and is shaped by the
// left key's interpolation.

#include "core/matrix.h"
#include "render/model_file_layout.h"

namespace lm3::model {

// No keys: 0; one key: its value; before the first or after the last key:
// that key's value. In between by the left key: step (the right key's value
// from its time on), linear, Bezier (handles as time and value components),
// Hermite (tangents); any other interpolation gives 0. Two keys with the
// same time give the right key's value.
float EvaluateScalarCurve(const CurveChunk& chunk, float t);

// The same for a curve of whole matrices, element by element: step, and
// linear for the linear, Bezier and Hermite keys; any other interpolation
// writes the identity. A curve without keys writes the identity too (its
// track counts as absent).
void EvaluateMatrixTrack(const CurveChunk& chunk, float t, Matrix44& out);

}  // namespace lm3::model

#endif  // LUMORA_RENDER_MODEL_CURVES_H
