#ifndef LUMORA_RENDER_MASS_PARTICLE_DRAW_VALUES_H
#define LUMORA_RENDER_MASS_PARTICLE_DRAW_VALUES_H

// What the point-sprite draw of a MassParticle emitter hands the graphics
// card, worked out without the device: its program, the world matrix its
// particles are drawn in and the colour scale of every particle.

#include <cstdint>

#include "core/mass_particle_record.h"
#include "core/matrix.h"
#include "core/vector.h"

namespace lm3 {

// The draw program: 0 without a goal, 1 with one; 2 more when the effect
// premultiplies colours by alpha.
std::uint32_t GetDrawProgramIndex(const res::MassParticle* record, std::uint8_t premultiplied);

// The matrix that places the particles: the emitter's matrix when they
// follow it (On), else the identity (Off; OnGenerateTime particles were
// moved into world space at their birth), with the effect's offset added
// to the translation.
Matrix44 GetDrawWorldMatrix(const res::MassParticle* record, const Matrix44& emitterMatrix,
                            const Vector4& offsetPosition);

// Every particle's colour scale: the node's scale times the element's
// colour blended towards the parent's by the colour influence rate; alpha
// likewise by the alpha rate, or with the alpha influence On multiplied by
// the parent's alpha and the rate (a rate of 0 leaves the element's).
Vector4 GetDrawColorScale(const res::MassParticle* record, const Vector4& nodeColorScale,
                          const Vector4& elementColor, const Vector4& parentColor);

}  // namespace lm3

#endif  // LUMORA_RENDER_MASS_PARTICLE_DRAW_VALUES_H
