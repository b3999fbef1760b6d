/*
 * Replaces a fill context's facing point according to type, and builds the world frame that turns
 * primitives toward such a point.
 */
#include "render/facing_frame.h"

#include "render/quad_orientation.h"

namespace lm3 {

void SetFacingPointOfType(FillContext& context, const DrawInfo& info, FacingTypeConst type) {
  switch (type) {
    case FacingTypeConst_Camera:
      context.FacingPoint = GetCameraPosition(info);
      break;
    case FacingTypeConst_User: {
      const Vector4& user = info.UserVector;
      context.FacingPoint = Vector3(user.x, user.y, user.z, user.w);
      break;
    }
    default:
      break;
  }
}

void MakeFacingFrame(Matrix44& frame, const Vector3& facingPoint, const Vector3& target) {
  MakeLookAtRH(frame, facingPoint, target, Vector3(0.0f, 1.0f, 0.0f));
  // The look-at maps world space to view space, so its inverse carries a primitive's own axes out
  // into the world.
  InvertMatrix44(frame);
}

}  // namespace lm3
