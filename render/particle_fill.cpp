// The Particle emitter's draw entry and its fills.

#include "render/particle_fill.h"

#include "core/node_record.h"
#include "render/emitter_draw_entry.h"
#include "render/layer_uv_writers.h"
#include "render/movement_tracking.h"
#include "render/particle_corners.h"
#include "render/quad_colors.h"
#include "render/run_vertex_bytes.h"
#include "render/tangent_frames.h"
#include "render/texture_draw_types.h"
#include "sim/emitter_draw_entries.h"
#include "sim/texture_layer_animation.h"

namespace lm3 {

namespace {

using prim::particle::Primitive;
using ParticleUvWriter = LayerUvWriter<Primitive, res::Particle>;

// One run as the fill loop sees it, with what was chosen for it.
struct ParticleRun {
  const QuadDrawState& DrawState;
  Primitive* Primitives;
  std::int32_t Count;
  // Indices into Primitives in fill order: a list of 5, 2 puts particle 5 in the first six
  // vertices and particle 2 in the next six.
  const std::int32_t* List;
  const DrawInfo& Info;
  const res::Particle* Resource;
  std::uint8_t* Region;
  // Points at the parent colour instead of copying it, so that colour has to stay valid until the
  // loop ends.
  ParentColorBlend Blend;
  // Layer 1's is null for one-layer draw types and for normal mapping.
  ParticleUvWriter Uv[2];
  // The unit diagonals of the run's first particle, for a shared rotation.
  ParticleDiagonals RunDiagonals;
};

// A particle's one colour in all six vertices.
template <bool Premultiplied>
void WriteParticleColor(std::uint8_t* field0, const Primitive& particle,
                        const ParentColorBlend& blend, std::int32_t stride) {
  // Blended and packed once per particle, then stored six times, since no corner differs.
  const std::uint32_t color = BlendCornerColor<Premultiplied>(particle.Color, blend);
  for (std::int32_t n = 0; n < kQuadVertexCount; ++n) {
    StoreColorWord(VertexField(field0, stride, n), color);
  }
}

// Fills six vertices per list entry. The variant, the colour mode and normal mapping are template
// parameters, so the loop carries no test for them; only the layer 1 writer is tested per
// particle.
template <ParticleCornerVariant Variant, bool Premultiplied, bool NormalMapped>
void WriteParticleRun(const ParticleRun& run) {
  const std::int32_t stride = run.DrawState.VertexStride;
  std::uint8_t* vertex = run.Region;
  for (std::int32_t i = 0; i < run.Count; ++i) {
    const Primitive& particle = run.Primitives[run.List[i]];
    WriteParticleCorners<Variant>(vertex + kVertexPositionOffset, particle, run.Info,
                                  run.RunDiagonals, stride);
    WriteParticleColor<Premultiplied>(vertex + kVertexColorOffset, particle, run.Blend, stride);
    run.Uv[0](vertex + kVertexLayerUvOffsets[0], particle, run.Info, run.Resource, 0, stride);
    if constexpr (NormalMapped) {
      WriteBillboardTangentFrame(vertex + kVertexTangentFrameOffset, particle, run.Info,
                                 run.Resource, *particle.ParentMatrix, stride);
    } else if (run.Uv[1] != nullptr) {
      run.Uv[1](vertex + kVertexLayerUvOffsets[1], particle, run.Info, run.Resource, 1, stride);
    }
    // Each writer adds its field's offset to this pointer, so it must stand at a particle's vertex
    // 0 at the start of every pass.
    vertex = AdvanceQuadVertices(vertex, run.DrawState, kQuadVertexCount);
  }
}

// Turns the run-time variant into a template argument, so the choice is made once per run.
// NormalMapped is false in all four cases because FillParticles deals with normal mapping before
// it gets here.
template <bool Premultiplied>
void WriteParticleRunOfVariant(ParticleCornerVariant variant, const ParticleRun& run) {
  switch (variant) {
    case ParticleCornerVariant::General:
      return WriteParticleRun<ParticleCornerVariant::General, Premultiplied, false>(run);
    case ParticleCornerVariant::WithoutFieldOffset:
      return WriteParticleRun<ParticleCornerVariant::WithoutFieldOffset, Premultiplied, false>(
          run);
    case ParticleCornerVariant::SharedRotation:
      return WriteParticleRun<ParticleCornerVariant::SharedRotation, Premultiplied, false>(run);
    case ParticleCornerVariant::SharedRotationWithoutFieldOffset:
      return WriteParticleRun<ParticleCornerVariant::SharedRotationWithoutFieldOffset,
                              Premultiplied, false>(run);
  }
}

// The fill of one set: Mode1 fills premultiply the colours of additive
// emitters.
template <bool Premultiplied>
void FillParticles(ParticleRun& run) {
  const TextureDrawTypeConst drawType = res::GetTextureDrawType(run.Resource);
  if (drawType == TextureDrawTypeConst_Normalmapping) {
    // Leaves before layer 1 and the run's diagonals are set up. The General variant computes each
    // particle's own diagonals, so neither is read, and DrawFlags has no effect here.
    WriteParticleRun<ParticleCornerVariant::General, Premultiplied, true>(run);
    return;
  }
  // For any other layer count the null from the initialiser stays, which makes the loop skip layer
  // 1.
  if (GetTextureLayerCount(drawType) == 2) {
    run.Uv[1] =
        SelectLayerUvWriter<Primitive, res::Particle>(res::GetAnimationType(run.Resource, 1));
  }
  // The whole word has to match: 5 shares the rotation and drops the field offset, while 6 falls
  // back to General.
  const ParticleCornerVariant variant = SelectParticleCornerVariant(res::GetDrawFlags(run.Resource));
  if (SharesRotation(variant)) {
    // The first particle is the one the list names first, not Primitives[0]. Reading List[0]
    // relies on the count being at least 1, which FillParticleVertices checks.
    const Primitive& first = run.Primitives[run.List[0]];
    // Size 1 keeps the diagonals free of the first particle's size; WriteParticleCorners
    // multiplies them by each particle's own.
    run.RunDiagonals =
        ComputeParticleDiagonals(first.RotateValue.z, 1.0f, *run.Info.GetInverseViewMatrix());
  }
  WriteParticleRunOfVariant<Premultiplied>(variant, run);
}

}  // namespace

// Gathers what holds for the whole run, settles the colour mode, and hands over to FillParticles,
// which settles layers and corner variant before the loop starts. Movement tracking follows the
// fill.
void FillParticleVertices(QuadDrawState& drawState, Primitive* primitives, std::int32_t count,
                          const std::int32_t* list, const DrawInfo& info,
                          const FillContext& context, const res::Particle* resource,
                          std::uint8_t* region, std::uint8_t modeByte) {
  if (region == nullptr || count <= 0) {
    return;
  }
  // The values follow the member order of ParticleRun. Layer 1's writer and the run's diagonals
  // start empty, and FillParticles sets them only when the draw type or variant needs them.
  ParticleRun run{drawState,
                  primitives,
                  count,
                  list,
                  info,
                  resource,
                  region,
                  GetParentColorBlend(resource, context.ParentColor),
                  {SelectLayerUvWriter<Primitive, res::Particle>(res::GetAnimationType(resource, 0)),
                   nullptr},
                  {}};
  // Mode1 with Add or Sub takes the premultiplied fill; Mode1 with another blend type, or another
  // set with Add, takes the plain one.
  if (UsesPremultipliedColor(SelectFillSet(modeByte), resource)) {
    FillParticles<true>(run);
  } else {
    FillParticles<false>(run);
  }
  // Reached only for a run that had a region and particles, so skipped runs leave the tracked
  // positions alone.
  if (HasCollisionFieldChild(res::AsNodeHeader(resource))) {
    TrackRun(primitives, count, list, &TrackParticlePosition);
  }
}

namespace {

// The Particle kind on the draw-entry framework.
struct ParticleFill {
  using Emitter = obj::emitter::ParticleEmitter;
  using DrawState = QuadDrawState;

  static constexpr auto IsFilled = &HasDrawableTextureType<res::Particle>;
  static constexpr auto VertexBytes = &QuadVertexBytes;
  static constexpr auto BeforeRun = &EmptyVertexHook<QuadDrawState>;
  static constexpr auto AfterRun = &EmptyVertexHook<QuadDrawState>;
  static constexpr auto Fill = &FillParticleVertices;
  static constexpr auto Prepare = &PrepareEmitterDepthSort<Emitter>;
  static constexpr auto SetFacingPoint = &KeepFacingPoint<res::Particle>;
};

}  // namespace

namespace obj::emitter {

void DrawParticleEmitter(ParticleEmitter& emitter, void* drawState, DrawInfo& info) {
  // The cast is unchecked: the caller must pass a QuadDrawState, the type ParticleFill names as
  // its DrawState.
  RunEmitterDrawEntry<ParticleFill>(emitter, *static_cast<QuadDrawState*>(drawState), info);
}

}  // namespace obj::emitter

}  // namespace lm3
