/*
 * Runs the four steps of a field child's state, namely construct, init, prepare and apply, for any
 * of seven field kinds. A step takes the kind tag and raw state bytes; WithFieldKind casts state
 * and record to the types of that kind, and overload resolution then finds the matching operation.
 * The two block functions repeat a step over all field children of a record through
 * ForEachFieldState. A state must be constructed and initialised before it is prepared, and in the
 * emitter pipeline prepare comes before apply in each frame.
 */
#include "sim/field_children.h"

#include "sim/field_deceleration.h"
#include "sim/field_goal.h"
#include "sim/field_gravity.h"
#include "sim/field_radialpower.h"
#include "sim/field_vortex.h"
#include "sim/field_wind.h"

namespace lm3 {

namespace {

// The state and field records of one kind, as its steps take them.
template <typename State>
State& As(std::uint8_t* state) {
  // A plain reinterpretation without any check: the bytes must be aligned for State and, except
  // when it is being constructed, already hold one of that kind.
  return *reinterpret_cast<State*>(state);
}
template <typename Record>
const Record* AsRecord(const res::NodeHeader* field) {
  // A null field stays null, which ConstructFieldState relies on.
  return reinterpret_cast<const Record*>(field);
}

// Calls step(state, record) with the kind's own types.
template <typename Step>
void WithFieldKind(NodeTypeConst kind, std::uint8_t* state, const res::NodeHeader* field,
                   Step&& step) {
  // The case fixes both types together, so a state is never paired with the record of another
  // kind. For FieldWind, step gets a WindFieldState and a res::FieldWind, and a Prepare inside it
  // resolves to PrepareWindField. Any other tag does nothing, without an error.
  switch (kind) {
    case NodeTypeConst_FieldGravity:
      step(As<GravityFieldState>(state), AsRecord<res::FieldGravity>(field));
      return;
    case NodeTypeConst_FieldWind:
      step(As<WindFieldState>(state), AsRecord<res::FieldWind>(field));
      return;
    case NodeTypeConst_FieldVortex:
      step(As<VortexFieldState>(state), AsRecord<res::FieldVortex>(field));
      return;
    case NodeTypeConst_FieldRadialpower:
      step(As<RadialpowerFieldState>(state), AsRecord<res::FieldRadialpower>(field));
      return;
    case NodeTypeConst_FieldDeceleration:
      step(As<DecelerationFieldState>(state), AsRecord<res::FieldDeceleration>(field));
      return;
    case NodeTypeConst_FieldCollision:
      step(As<CollisionFieldState>(state), AsRecord<res::FieldCollision>(field));
      return;
    case NodeTypeConst_FieldGoal:
      step(As<GoalFieldState>(state), AsRecord<res::FieldGoal>(field));
      return;
    default:
      return;
  }
}

// A collision keeps the shape it took at the owner's start.
void KeepCollisionShape(const UpdateInfo&, CollisionFieldState&, const res::FieldCollision*,
                        float) {}

// The per-kind operations under one overloaded name each, so that one
// generic step serves every kind.
#define LUMORA_FIELD_KIND(State, Record, ConstructOp, InitOp, PrepareOp, ApplyOp)            \
  void Construct(State& s) { ConstructOp(s); }                                               \
  void Init(State& s, const Record* r, XorShiftRandom& random) { InitOp(s, r, random); }     \
  void Prepare(const UpdateInfo& update, State& s, const Record* r, float time) {            \
    PrepareOp(update, s, r, time);                                                           \
  }                                                                                          \
  void Apply(Vector3& offset, State& s, const Record* r, const Matrix44& pointMatrix,        \
             const UpdateInfo& update, const EffectState& tree, const FieldOwner& owner) { \
    ApplyOp(offset, s, r, pointMatrix, update, tree, owner);                               \
  }

// Each use defines Construct, Init, Prepare and Apply for one kind. The names can repeat because
// the state and record types differ. A new kind needs a use here and a case in WithFieldKind; if
// it has nothing to do in a step, it passes an empty function, as the collision does for Prepare.
LUMORA_FIELD_KIND(GravityFieldState, res::FieldGravity, ConstructGravityFieldState,
                  InitGravityFieldState, PrepareGravityField, ApplyGravityField)
LUMORA_FIELD_KIND(WindFieldState, res::FieldWind, ConstructWindFieldState, InitWindFieldState,
                  PrepareWindField, ApplyWindField)
LUMORA_FIELD_KIND(VortexFieldState, res::FieldVortex, ConstructVortexFieldState,
                  InitVortexFieldState, PrepareVortexField, ApplyVortexField)
LUMORA_FIELD_KIND(RadialpowerFieldState, res::FieldRadialpower, ConstructRadialpowerFieldState,
                  InitializeRadialpowerField, PrepareRadialpowerField, ApplyRadialpowerField)
LUMORA_FIELD_KIND(DecelerationFieldState, res::FieldDeceleration, ConstructDecelerationFieldState,
                  InitDecelerationFieldState, PrepareDecelerationField, ApplyDecelerationField)
LUMORA_FIELD_KIND(CollisionFieldState, res::FieldCollision, ConstructCollisionFieldState,
                  InitCollisionFieldState, KeepCollisionShape, ApplyCollisionField)
LUMORA_FIELD_KIND(GoalFieldState, res::FieldGoal, ConstructGoalFieldState, InitGoalFieldState,
                  PrepareGoalField, ApplyGoalField)

#undef LUMORA_FIELD_KIND

}  // namespace

void ConstructFieldState(NodeTypeConst kind, std::uint8_t* state) {
  // Construction needs no record, so null is passed and the visitor leaves that parameter unnamed;
  // reading it here would dereference null.
  WithFieldKind(kind, state, nullptr, [](auto& s, const auto*) { Construct(s); });
}

// The generator comes by reference and is shared by the fields initialised in turn, so what one
// draws shifts the values of those after it. Changing the order of the fields or the number of
// draws changes the effect produced by a given seed.
void InitFieldState(NodeTypeConst kind, std::uint8_t* state, const res::NodeHeader* field,
                    XorShiftRandom& random) {
  WithFieldKind(kind, state, field, [&](auto& s, const auto* r) { Init(s, r, random); });
}

// For emitter primitives, time is the life progress of the one primitive that owns the state, so
// two primitives of different age get different values from the same field record.
void PrepareFieldState(NodeTypeConst kind, std::uint8_t* state, const res::NodeHeader* field,
                       const UpdateInfo& update, float time) {
  WithFieldKind(kind, state, field, [&](auto& s, const auto* r) { Prepare(update, s, r, time); });
}

// The offset belongs to the caller and is passed from field to field, so the caller decides what
// it starts from before the first one.
void ApplyFieldState(NodeTypeConst kind, std::uint8_t* state, const res::NodeHeader* field,
                     Vector3& offset, const Matrix44& pointMatrix, const UpdateInfo& update,
                     const EffectState& tree, const FieldOwner& owner) {
  WithFieldKind(kind, state, field, [&](auto& s, const auto* r) {
    Apply(offset, s, r, pointMatrix, update, tree, owner);
  });
}

std::uint8_t* InitializeInstanceFieldStates(std::uint8_t* block, const res::NodeHeader* record,
                                            XorShiftRandom& random) {
  // Only Init runs here, not Construct, so the states in the block must have been constructed
  // already. The pointer that the walk returns is handed on to the caller.
  return ForEachFieldState(record, block,
                           [&](NodeTypeConst kind, const res::NodeHeader* field,
                               std::uint8_t* state) { InitFieldState(kind, state, field, random); });
}

// Handles the block of a single owner, with one time for all its fields. An emitter calls it once
// per live primitive with the block of that slot: with blocks of 64 bytes, slot 3 starts at byte
// 192.
void PrepareFieldStates(std::uint8_t* block, const res::NodeHeader* record,
                        const UpdateInfo& update, float time) {
  // The walk matches states to the field children of the record, so this must be the record the
  // block was laid out for.
  ForEachFieldState(record, block,
                    [&](NodeTypeConst kind, const res::NodeHeader* field, std::uint8_t* state) {
                      PrepareFieldState(kind, state, field, update, time);
                    });
}

}  // namespace lm3
