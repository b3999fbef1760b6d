#ifndef LUMORA_RENDER_TEXTURE_DRAW_TYPES_H
#define LUMORA_RENDER_TEXTURE_DRAW_TYPES_H

// Which emitters of the textured kinds (Quad, Particle, Stripe) the renderer
// takes at all. Their TextureDrawType chooses the program group and the
// vertex layout, and only Basic to Normalmapping have programs: an emitter
// with any other value, which only a damaged file holds, has nothing that
// could draw its vertices. It is therefore neither filled (no vertex bytes
// taken, nothing written, tracked or depth-sorted) nor drawn; the fill
// framework and the draw walk both ask this one rule.

#include "core/enumerations.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/stripe_record.h"

namespace lm3 {

// Record is res::Quad, res::Particle or res::Stripe.
template <typename Record>
bool HasDrawableTextureType(const Record* record) {
  return res::GetTextureDrawType(record) <= TextureDrawTypeConst_Normalmapping;
}

}  // namespace lm3

#endif  // LUMORA_RENDER_TEXTURE_DRAW_TYPES_H
