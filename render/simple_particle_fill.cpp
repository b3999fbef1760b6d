// The SimpleParticle emitter's draw entry: its point vertices of each frame.
// Nothing is written yet: the entry leaves the emitter's sub-buffer as it is.

#include "sim/emitter_draw_entries.h"

namespace lm3::obj::emitter {

void DrawSimpleParticleEmitter(SimpleParticleEmitter& /*emitter*/, void* /*drawState*/,
                               DrawInfo& /*info*/) {}

}  // namespace lm3::obj::emitter
