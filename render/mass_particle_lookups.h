#ifndef LUMORA_RENDER_MASS_PARTICLE_LOOKUPS_H
#define LUMORA_RENDER_MASS_PARTICLE_LOOKUPS_H

// The two 256-texel lookups a MassParticle emitter's draw reads by a
// particle's life ratio: its alpha, and the cell of the texture it shows.
// Both are built once, when the emitter's device resources are made.

#include <cstdint>

#include "core/mass_particle_record.h"

namespace lm3 {

constexpr std::int32_t kMassParticleLookupTexels = 256;

// One A8 texel per 1/256 of the life: the record's alpha value for
// BlendAlphaType Constant, its alpha curve at i / 256 for Curve, each held
// within [0, 1] and x 255 truncated. Any other type writes nothing.
void WriteAlphaLookupTexels(const res::MassParticle* record, std::uint8_t* texels);

// One A8R8G8B8 texel per frame of 1.0: texel k holds the cell the texture
// animation shows after k + 1 frames, as red = u origin, green = v origin,
// blue = width, alpha = height (x 255, low 8 bits). Nothing shows the whole
// texture; Crop steps through the cells of its division every frame
// length; Pattern through the table's entries, each for its duration times
// the frame length, looping or holding the last. A frame length (or an
// entry's duration times it) that is not positive counts as one frame.
// Scroll, Transform and other types write nothing.
void WritePatternLookupTexels(const res::MassParticle* record, std::uint8_t* texels);

}  // namespace lm3

#endif  // LUMORA_RENDER_MASS_PARTICLE_LOOKUPS_H
