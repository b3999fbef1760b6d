// The MassParticle emitter's draw entry: its hand-over to the graphics card
// of each frame.

#include "render/mass_particle_fill.h"

#include "render/emitter_draw_entry.h"
#include "render/run_vertex_bytes.h"
#include "render/world_positions.h"
#include "sim/emitter_draw_entries.h"

namespace lm3 {

using prim::massparticle::Primitive;

namespace {

// Both pointers are needed, because StoreMassParticleDrawState reads through each of them.
bool IsLinked(const Primitive& element) {
  return element.ParentMatrix != nullptr && element.ParentScale != nullptr;
}

}  // namespace

void StoreMassParticleDrawState(MassParticleGpuState& state, Primitive* elements,
                                std::int32_t first, const Vector4* parentColor,
                                std::uint8_t modeByte) {
  // Slot 0 is preferred whether or not it is live, which keeps the source the same whichever
  // element leads the run. The fallback is not tested, so elements[first] must be linked when slot
  // 0 is not.
  const Primitive& source = IsLinked(elements[0]) ? elements[0] : elements[first];
  state.EmitterMatrix = *source.ParentMatrix;
  const Vector3& scale = *source.ParentScale;
  state.EmitterScale = Vector4(scale.x, scale.y, scale.z, scale.w);
  // The matrix and scale above are copies, but the colour and the element array are kept as
  // pointers, so both must stay valid until the draw has used them.
  state.ParentColor = parentColor;
  state.Element = elements;
  // Read before the next line clears it. A second call with the same first, before a new stamp,
  // therefore leaves StepPending 0.
  state.StepPending = elements[first].Stamped;
  elements[first].Stamped = 0;
  state.Premultiplied = modeByte == 1 ? 1 : 0;
}

void PrepareMassParticleDepthSort(Primitive* elements, std::int32_t liveCount,
                                  const std::int32_t* liveIndices, const DrawInfo& info,
                                  const res::MassParticle* /*resource*/,
                                  const PrepareContext& context, EmitterDepthList& list) {
  if (context.DepthSortOn == 0) {
    return;
  }
  for (std::int32_t i = 0; i < liveCount; ++i) {
    Primitive& element = elements[liveIndices[i]];
    // Each live element must have a parent matrix here; unlike the draw state, there is no
    // fallback to another element.
    const Matrix44& emitter = *element.ParentMatrix;
    const Vector3 position(emitter(3, 0), emitter(3, 1), emitter(3, 2), emitter(3, 3));
    SetMassParticleDepthKey(element, ComputeDepthKey(position, info));
  }
  RegisterDepthEntries(elements, liveCount, liveIndices, list, context);
}

void FillMassParticleVertices(MassParticleGpuState& state, Primitive* elements,
                              std::int32_t count, const std::int32_t* list,
                              const DrawInfo& /*info*/, const FillContext& context,
                              const res::MassParticle* /*resource*/, std::uint8_t* region,
                              std::uint8_t modeByte) {
  // list[0] needs at least one entry. Returning here leaves the state as it was and the element's
  // stamp untouched, so a later run can still pick up the step.
  if (region == nullptr || count <= 0) {
    return;
  }
  StoreMassParticleDrawState(state, elements, list[0], context.ParentColor, modeByte);
}

namespace {

// The MassParticle kind on the draw-entry framework.
struct MassParticleFill {
  using Emitter = obj::emitter::MassParticleEmitter;
  using DrawState = MassParticleGpuState;

  static constexpr auto IsFilled = &FillsEveryRecord<res::MassParticle>;
  static constexpr auto VertexBytes = &MassParticleVertexBytes;
  static constexpr auto BeforeRun = &EmptyVertexHook<MassParticleGpuState>;
  static constexpr auto AfterRun = &EmptyVertexHook<MassParticleGpuState>;
  static constexpr auto SetFacingPoint = &KeepFacingPoint<res::MassParticle>;
  static constexpr auto Fill = &FillMassParticleVertices;

  static void Prepare(Emitter& emitter, const DrawInfo& info, const PrepareContext& context) {
    PrepareMassParticleDepthSort(emitter.Primitives, emitter.LiveTotal, emitter.LiveIndices, info,
                                 emitter.NodeRecord, context, emitter.DepthList);
  }
};

}  // namespace

namespace obj::emitter {

// The cast is unchecked: drawState must point to a MassParticleGpuState, the type MassParticleFill
// names as its DrawState.
void DrawMassParticleEmitter(MassParticleEmitter& emitter, void* drawState, DrawInfo& info) {
  RunEmitterDrawEntry<MassParticleFill>(emitter, *static_cast<MassParticleGpuState*>(drawState),
                                        info);
}

}  // namespace obj::emitter

}  // namespace lm3
