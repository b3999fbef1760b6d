/*
 * Builds the draw context and supplies empty per-node hooks for a derived host to override.
 */
#include "core/draw_info.h"

namespace lm3 {

DrawInfo::DrawInfo() {
  SetIdentityMatrix44(InverseViewMatrix);
  SetIdentityMatrix44(ViewMatrix);
  SetIdentityMatrix44(ProjectionMatrix);
}

// The caller keeps inverseView and view matching; neither is derived from the other.
DrawInfo::DrawInfo(const Matrix44& inverseView, const Matrix44& view, const Matrix44& projection)
    : InverseViewMatrix(inverseView), ViewMatrix(view), ProjectionMatrix(projection) {}

void DrawInfo::OnBeginDrawNode(const void*) {}
void DrawInfo::OnEndDrawNode(const void*) {}

}  // namespace lm3
