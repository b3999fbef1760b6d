#ifndef LUMORA_RENDER_FACING_FRAME_H
#define LUMORA_RENDER_FACING_FRAME_H

// What facing primitives turn to: the point chosen by their emitter's
// FacingType, and the frame that turns a primitive's own +z axis toward it.

#include "core/draw_info.h"
#include "core/enumerations.h"
#include "core/matrix.h"
#include "core/vector.h"
#include "render/fill_context.h"

namespace lm3 {

// Camera: the camera's position; User: the draw's user point (which the
// host never sets, so the origin). Root and unknown types keep the point
// the context holds, the instance's world position.
void SetFacingPointOfType(FillContext& context, const DrawInfo& info, FacingTypeConst type);

// The inverse of the right-handed look-at from the facing point at the
// target, with +y up: rows x, y, z of a frame whose z axis points from the
// target to the facing point and whose y axis is as near to world up as
// that allows. A singular look-at (the two points equal, or one straight
// above the other) gives the identity.
void MakeFacingFrame(Matrix44& frame, const Vector3& facingPoint, const Vector3& target);

}  // namespace lm3

#endif  // LUMORA_RENDER_FACING_FRAME_H
