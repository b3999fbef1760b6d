/*
 * Turns a child's kind tag and untyped address into calls on the concrete emitter class, so that
 * the instance walks need not know the six class templates. Nearly every entry goes through
 * WithEmitter, which casts the object and runs a generic lambda; overloads or compile-time
 * branches then pick the step of that kind. The emitter object carries all the state between
 * calls. It has to be constructed first, then sized, since the buffer, estimate and depth-list
 * steps read its capacities, and given its node index before node initialisation. Generators,
 * updates and drawing come after that, and destruction last.
 */
#include "sim/emitter_nodes.h"

#include <new>
#include <type_traits>

#include "core/node_random_seeding.h"
#include "core/render_services.h"
#include "core/runtime_buffer.h"
#include "sim/child_generator_ring.h"
#include "sim/emitter_draw_entries.h"
#include "sim/emitter_node_steps.h"
#include "sim/emitter_pipeline.h"
#include "sim/generation_timing.h"

namespace lm3 {

using namespace obj::emitter;

namespace {

// Casts the object to the class named by kind and passes it to visit. The address carries no type
// of its own, so kind must be the one the object was constructed with; another kind would read its
// memory under the wrong layout. The visitor is compiled once for each of the six classes, so its
// body has to be valid for all of them or branch with if constexpr. For any other kind visit is
// not called, and the result is whatever the caller set beforehand.
template <typename Visit>
void WithEmitter(NodeTypeConst kind, void* object, Visit&& visit) {
  switch (kind) {
    case NodeTypeConst_EmitterQuad:
      visit(*static_cast<QuadEmitter*>(object));
      break;
    case NodeTypeConst_EmitterParticle:
      visit(*static_cast<ParticleEmitter*>(object));
      break;
    case NodeTypeConst_EmitterSimpleParticle:
      visit(*static_cast<SimpleParticleEmitter*>(object));
      break;
    case NodeTypeConst_EmitterMassParticle:
      visit(*static_cast<MassParticleEmitter*>(object));
      break;
    case NodeTypeConst_EmitterModel:
      visit(*static_cast<ModelEmitter*>(object));
      break;
    case NodeTypeConst_EmitterStripe:
      visit(*static_cast<StripeEmitter*>(object));
      break;
    default:
      break;
  }
}

// The record of an emitter child as its kind's record type.
template <typename Visit>
void WithEmitterRecord(NodeTypeConst kind, const res::NodeHeader* record, Visit&& visit) {
  switch (kind) {
    case NodeTypeConst_EmitterQuad:
      visit(reinterpret_cast<const res::Quad*>(record));
      break;
    case NodeTypeConst_EmitterParticle:
      visit(reinterpret_cast<const res::Particle*>(record));
      break;
    case NodeTypeConst_EmitterSimpleParticle:
      visit(reinterpret_cast<const res::SimpleParticle*>(record));
      break;
    case NodeTypeConst_EmitterMassParticle:
      visit(reinterpret_cast<const res::MassParticle*>(record));
      break;
    case NodeTypeConst_EmitterModel:
      visit(reinterpret_cast<const res::Model*>(record));
      break;
    case NodeTypeConst_EmitterStripe:
      visit(reinterpret_cast<const res::Stripe*>(record));
      break;
    default:
      break;
  }
}

// The emitter's own depth entries, one per primitive slot, which it has
// when the effect sorts by depth; as ForEachEmitterBuffer names a buffer.
template <typename Emitter, typename Visit>
void VisitDepthEntries(Emitter& emitter, Visit&& visit) {
  // The byte estimate and the real allocation both come through here, so their entry count and
  // entry size cannot drift apart.
  visit(emitter.DepthList.Entries, emitter.PrimitiveCapacity, sizeof(DepthSortEntry));
}

// Tested with if constexpr inside the generic visitors: the branch not taken is discarded at
// compile time, so a function made for one kind is never instantiated with another.
template <typename Emitter>
constexpr bool IsMassParticle = std::is_same_v<Emitter, MassParticleEmitter>;
template <typename Emitter>
constexpr bool IsStripe = std::is_same_v<Emitter, StripeEmitter>;

// One overloaded name per operation lets a single generic lambda reach the function of each kind;
// the static type of the emitter chooses it at compile time. A further kind needs an overload in
// each of the three groups as well as a case in the switches.
bool AllocateKindBuffers(QuadEmitter& e) { return AllocateQuadEmitterBuffers(e); }
bool AllocateKindBuffers(ParticleEmitter& e) { return AllocateParticleEmitterBuffers(e); }
bool AllocateKindBuffers(SimpleParticleEmitter& e) { return AllocateSimpleParticleEmitterBuffers(e); }
bool AllocateKindBuffers(MassParticleEmitter& e) { return AllocateMassParticleEmitterBuffers(e); }
bool AllocateKindBuffers(ModelEmitter& e) { return AllocateModelEmitterBuffers(e); }
bool AllocateKindBuffers(StripeEmitter& e) { return AllocateStripeEmitterBuffers(e); }

void UpdateKind(QuadEmitter& e, const UpdateInfo& u) { UpdateQuadEmitter(e, u); }
void UpdateKind(ParticleEmitter& e, const UpdateInfo& u) { UpdateParticleEmitter(e, u); }
void UpdateKind(SimpleParticleEmitter& e, const UpdateInfo& u) { UpdateSimpleParticleEmitter(e, u); }
void UpdateKind(MassParticleEmitter& e, const UpdateInfo& u) { UpdateMassParticleEmitter(e, u); }
void UpdateKind(ModelEmitter& e, const UpdateInfo& u) { UpdateModelEmitter(e, u); }
void UpdateKind(StripeEmitter& e, const UpdateInfo& u) { UpdateStripeEmitter(e, u); }

void DrawKind(QuadEmitter& e, void* s, DrawInfo& i) { DrawQuadEmitter(e, s, i); }
void DrawKind(ParticleEmitter& e, void* s, DrawInfo& i) { DrawParticleEmitter(e, s, i); }
void DrawKind(SimpleParticleEmitter& e, void* s, DrawInfo& i) { DrawSimpleParticleEmitter(e, s, i); }
void DrawKind(MassParticleEmitter& e, void* s, DrawInfo& i) { DrawMassParticleEmitter(e, s, i); }
void DrawKind(ModelEmitter& e, void* s, DrawInfo& i) { DrawModelEmitter(e, s, i); }
void DrawKind(StripeEmitter& e, void* s, DrawInfo& i) { DrawStripeEmitter(e, s, i); }

}  // namespace

// Has its own switch because WithEmitter hands out a reference to an emitter, and none exists yet.
// Placement new allocates nothing: the caller supplies storage large enough and suitably aligned
// for the kind. For any other kind the memory stays as it was.
void ConstructEmitterObject(NodeTypeConst kind, void* object) {
  switch (kind) {
    case NodeTypeConst_EmitterQuad:
      new (object) QuadEmitter();
      break;
    case NodeTypeConst_EmitterParticle:
      new (object) ParticleEmitter();
      break;
    case NodeTypeConst_EmitterSimpleParticle:
      new (object) SimpleParticleEmitter();
      break;
    case NodeTypeConst_EmitterMassParticle:
      new (object) MassParticleEmitter();
      break;
    case NodeTypeConst_EmitterModel:
      new (object) ModelEmitter();
      break;
    case NodeTypeConst_EmitterStripe:
      new (object) StripeEmitter();
      break;
    default:
      break;
  }
}

void DestroyEmitterObject(NodeTypeConst kind, void* object) {
  WithEmitter(kind, object, [](auto& e) {
    using Emitter = std::remove_reference_t<decltype(e)>;
    // The alias gives the destructor call a type name that works for every kind. The emitter must
    // not be used again until another is constructed at the address.
    e.~Emitter();
  });
}

std::int32_t SizeEmitterNode(NodeTypeConst kind, void* object, const res::NodeHeader* record,
                             std::int32_t parentCapacity, float scale) {
  std::int32_t duration = 0;
  WithEmitter(kind, object, [&](auto& e) {
    using Emitter = std::remove_reference_t<decltype(e)>;
    // The class names its own record type, so the record must be of the same kind as the object.
    const auto* r = reinterpret_cast<const typename Emitter::Record*>(record);
    if constexpr (IsMassParticle<Emitter>) {
      duration = SizeMassParticleObject(e, r, parentCapacity, scale);
    } else if constexpr (IsStripe<Emitter>) {
      duration = SizeStripeObject(e, r, parentCapacity, scale);
    } else {
      duration = SizeEmitterObject(e, r, parentCapacity, scale);
    }
  });
  return duration;
}

bool AllocateEmitterNodeBuffers(NodeTypeConst kind, void* object) {
  bool ok = false;
  WithEmitter(kind, object, [&](auto& e) { ok = AllocateKindBuffers(e); });
  return ok;
}

// Allocates nothing: the same functor is handed to each buffer visit in place of an allocator and
// adds up the bytes. It reads the emitter's capacities, so the emitter must be sized before. With
// a primitive capacity of 200, depth sorting adds 200 times sizeof(DepthSortEntry).
std::int64_t EstimateEmitterNodeBytes(NodeTypeConst kind, void* object, bool depthSorted) {
  RuntimeArrayBytes bytes;
  WithEmitter(kind, object, [&](auto& e) {
    ForEachEmitterBuffer(e, bytes);
    if (depthSorted) {
      VisitDepthEntries(e, bytes);
    }
  });
  return bytes.Total;
}

std::int64_t GetEmitterFilledSlots(NodeTypeConst kind, const void* object) {
  std::int64_t filled = 0;
  // WithEmitter takes a mutable address, hence the cast; the visitor only reads. Fill counts cover
  // slots written, not primitives alive, so generators filled to 10, 10 and 4 give 24 even if most
  // of those have died.
  WithEmitter(kind, const_cast<void*>(object), [&](auto& e) {
    for (std::int32_t slot = 0; slot < e.ActiveGeneratorCount; ++slot) {
      filled += GetFillCount(e.Generators[slot]);
    }
  });
  return filled;
}

std::int64_t GetEmitterTimingKeysPerUpdate(NodeTypeConst kind, const void* object) {
  std::int64_t keys = 0;
  WithEmitter(kind, const_cast<void*>(object), [&](auto& e) {
    using Emitter = std::remove_reference_t<decltype(e)>;
    // MassParticle generators make one element each, without a table.
    if constexpr (!IsMassParticle<Emitter>) {
      keys = GetTimingKeysPerUpdate(e.NodeRecord, e.SlotCapacity);
    }
  });
  return keys;
}

std::int32_t GetEmitterPrimitiveCapacity(NodeTypeConst kind, const void* object) {
  std::int32_t capacity = 0;
  WithEmitter(kind, const_cast<void*>(object), [&](auto& e) { capacity = e.PrimitiveCapacity; });
  return capacity;
}

void CountEmitterDrawTables(DrawTableEstimate& estimate, NodeTypeConst kind, const void* object,
                            const res::NodeHeader* record) {
  // The record supplies the emitter type and the object the capacity, so the object must already
  // be sized.
  WithEmitterRecord(kind, record, [&](const auto* r) {
    CountDrawTableEmitter(estimate, res::GetEmitterType(r), GetEmitterPrimitiveCapacity(kind, object));
  });
}

void SetEmitterNodeTableEntry(EffectState& state, std::uint32_t index, NodeTypeConst kind,
                              const res::NodeHeader* record, const void* key) {
  WithEmitterRecord(kind, record, [&](const auto* r) {
    SetNodeTableEntry(state, index, res::GetDrawOrder(r), res::GetEmitterType(r), key);
  });
}

// Later steps use this index to pick the node's counters, depth list and draw state, so it has to
// be set before InitializeEmitterNode.
void SetEmitterNodeIndex(NodeTypeConst kind, void* object, std::uint32_t nodeIndex) {
  WithEmitter(kind, object, [&](auto& e) { e.NodeIndex = static_cast<std::int32_t>(nodeIndex); });
}

bool InitializeEmitterNode(NodeTypeConst kind, void* object, const NodeInitContext& context) {
  bool ok = true;
  WithEmitter(kind, object, [&](auto& e) {
    e.State = context.State;
    // With no active generators, the loops of the update no longer reach those of an earlier run.
    // Clearing the carry matters too: a leftover 0.4 would otherwise be added to the first count
    // generated after a restart.
    e.ActiveGeneratorCount = 0;
    e.GeneratorRingPosition = 0;
    e.LiveTotal = 0;
    e.FractionalCarry = 0.0f;
    EffectState& state = *context.State;
    if (IsEffectDepthSortEnabled(state)) {
      // A restart finds the entries of the first start and keeps them.
      if (e.DepthList.Entries == nullptr) {
        RuntimeArrayAllocation allocation;
        VisitDepthEntries(e, allocation);
        e.DepthList.Count = 0;
        // After a failed allocation the list is still registered, but with capacity 0, and the
        // caller gets false.
        e.DepthList.Capacity = allocation.Ok ? static_cast<std::uint32_t>(e.PrimitiveCapacity) : 0;
        ok = allocation.Ok;
      }
      // Done at every start, even with the entries kept, because the state comes from the context.
      // It receives the address of the emitter's own list, not a copy.
      SetNodeDepthList(state, static_cast<std::uint32_t>(e.NodeIndex), &e.DepthList);
    }
    // Generation uses both values: Random is copied into the primitive initialisers, and KeptSeed
    // plus the generator slot seeds each range, so 1000 and slot 3 give 1003.
    SeedEmitterRandom(e.Random, e.KeptSeed, res::GetRandomSeedType(e.NodeRecord),
                      res::GetRandomSeed(e.NodeRecord));
  });
  return ok;
}

// Until the first generator is added the finished test answers false, so an emitter still waiting
// for a parent is not taken for one that is done.
void AddEmitterNodeGenerator(NodeTypeConst kind, void* object, InstanceState* parent) {
  WithEmitter(kind, object, [&](auto& e) {
    using Emitter = std::remove_reference_t<decltype(e)>;
    if constexpr (IsMassParticle<Emitter>) {
      AddMassParticleGenerator(e, parent);
    } else if constexpr (IsStripe<Emitter>) {
      AddStripeGenerator(e, parent);
    } else {
      AddEmitterGenerator(e, parent);
    }
  });
}

void UpdateEmitterNode(NodeTypeConst kind, void* object, const UpdateInfo& update) {
  WithEmitter(kind, object, [&](auto& e) {
    if (e.Finished == 0) {
      UpdateKind(e, update);
    }
  });
}

// Reports the flag as last stored and works nothing out anew. Any other kind counts as finished.
bool IsEmitterNodeFinished(NodeTypeConst kind, const void* object) {
  bool finished = true;
  WithEmitter(kind, const_cast<void*>(object), [&](auto& e) { finished = e.Finished != 0; });
  return finished;
}

void CountEmitterCapacities(NodeTypeConst kind, void* object) {
  WithEmitter(kind, object, [&](auto& e) {
    // Leaves only the visitor; without a state there are no counters to add to.
    if (e.State == nullptr) {
      return;
    }
    const auto node = static_cast<std::uint32_t>(e.NodeIndex);
    const auto primitives = static_cast<std::uint32_t>(e.PrimitiveCapacity);
    AddNodePrimitiveCount(*e.State, node, primitives);
    // Slots that can hold no primitives are not counted: 8 slots with 160 primitives add 160 and
    // 8, while 8 slots with none add 0 and 0.
    AddNodeActiveGeneratorCount(*e.State, node,
                                primitives != 0 ? static_cast<std::uint32_t>(e.SlotCapacity) : 0);
  });
}

void ClearNodeLiveCounters(NodeTypeConst kind, void* object) {
  // The qualified name selects the pipeline's template, which takes the emitter itself and does
  // nothing while it has no state.
  WithEmitter(kind, object, [](auto& e) { obj::emitter::ClearNodeLiveCounters(e); });
}

void DrawEmitterNode(NodeTypeConst kind, void* object, DrawInfo& info) {
  WithEmitter(kind, object, [&](auto& e) {
    if (e.State == nullptr) {
      return;
    }
    // Looked up only after the null test above, since the call dereferences the state.
    void* drawState = GetEmitterDrawState(*e.State, e.NodeIndex);
    if (drawState != nullptr) {
      DrawKind(e, drawState, info);
    }
  });
}

}  // namespace lm3
