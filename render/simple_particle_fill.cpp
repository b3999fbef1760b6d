// The SimpleParticle emitter's draw entry: its point vertices of each frame.

#include "render/simple_particle_fill.h"

#include "core/node_record.h"
#include "render/emitter_draw_entry.h"
#include "render/movement_tracking.h"
#include "render/run_vertex_bytes.h"
#include "render/simple_particle_vertex.h"
#include "sim/emitter_draw_entries.h"

namespace lm3 {

namespace {

using prim::simpleparticle::Primitive;

// Vertex i comes from primitives[list[i]], so the vertices follow the order of the list and lie
// without gaps. The region must hold count times kSimpleParticleVertexBytes.
template <bool Premultiplied>
void WriteSimpleParticleRun(Primitive* primitives, std::int32_t count, const std::int32_t* list,
                            std::uint8_t* region) {
  std::uint8_t* vertex = region;
  for (std::int32_t i = 0; i < count; ++i) {
    WriteSimpleParticleVertex<Premultiplied>(vertex, primitives[list[i]]);
    vertex = AdvanceSimpleParticleVertices(vertex, 1);
  }
}

}  // namespace

void FillSimpleParticleVertices(SimpleParticleDrawState& /*drawState*/, Primitive* primitives,
                                std::int32_t count, const std::int32_t* list,
                                const DrawInfo& /*info*/, const FillContext& /*context*/,
                                const res::SimpleParticle* resource, std::uint8_t* region,
                                std::uint8_t modeByte) {
  if (region == nullptr) {
    return;
  }
  // The colour mode holds for the whole run, so it is chosen once here as a template argument and
  // not tested again for each particle.
  if (SelectFillSet(modeByte) == FillSet::Mode1) {
    WriteSimpleParticleRun<true>(primitives, count, list, region);
  } else {
    WriteSimpleParticleRun<false>(primitives, count, list, region);
  }
  if (HasCollisionFieldChild(res::AsNodeHeader(resource))) {
    TrackRun(primitives, count, list, &TrackSimpleParticlePosition);
  }
}

namespace {

// The SimpleParticle kind on the draw-entry framework.
struct SimpleParticleFill {
  using Emitter = obj::emitter::SimpleParticleEmitter;
  using DrawState = SimpleParticleDrawState;

  static constexpr auto IsFilled = &FillsEveryRecord<res::SimpleParticle>;
  // The size asked for and the step of the fill both come from kSimpleParticleVertexBytes, so a
  // run of 10 particles walks over exactly the 10 vertices it requested. Change one and the other
  // must follow.
  static constexpr auto VertexBytes = &SimpleParticleVertexBytes;
  // Points are drawn independently of each other, so unlike a Stripe run they need no joining
  // vertices before or after.
  static constexpr auto BeforeRun = &EmptyVertexHook<SimpleParticleDrawState>;
  static constexpr auto AfterRun = &EmptyVertexHook<SimpleParticleDrawState>;
  static constexpr auto Fill = &FillSimpleParticleVertices;
  static constexpr auto Prepare = &PrepareEmitterDepthSort<Emitter>;
  static constexpr auto SetFacingPoint = &KeepFacingPoint<res::SimpleParticle>;
};

}  // namespace

namespace obj::emitter {

// The caller must pass the address of a SimpleParticleDrawState: the cast from void* checks
// nothing at run time, and the pointer is dereferenced at once.
void DrawSimpleParticleEmitter(SimpleParticleEmitter& emitter, void* drawState, DrawInfo& info) {
  RunEmitterDrawEntry<SimpleParticleFill>(
      emitter, *static_cast<SimpleParticleDrawState*>(drawState), info);
}

}  // namespace obj::emitter

}  // namespace lm3
