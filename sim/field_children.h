#ifndef LUMORA_SIM_FIELD_CHILDREN_H
#define LUMORA_SIM_FIELD_CHILDREN_H

// The field children of a node and the field-state blocks of its owners.
// Every owner (a primitive of an emitter, a root or ControlNull instance)
// keeps one state record per field child among the node's walked children,
// back to back in child order; children that are not fields take no room.
// Building, preparing and applying all run through the one walk below, so
// they step through a block exactly as the sizing laid it out.

#include <cstdint>

#include "core/effect_state.h"
#include "core/enumerations.h"
#include "core/field_state_size.h"
#include "core/matrix.h"
#include "sim/node_children.h"
#include "core/node_header.h"
#include "core/update_info.h"
#include "core/vector.h"
#include "core/xorshift_random.h"
#include "sim/field_collision.h"
#include "sim/field_owner.h"
#include "sim/life_policies.h"

namespace lm3 {

// Calls visit(kind, field record, state record) for each field child among
// the walked children of record, in child order, the state record running
// through the block by each kind's state size. Returns the end of the block.
template <typename Visit>
std::uint8_t* ForEachFieldState(const res::NodeHeader* record, std::uint8_t* block,
                                Visit&& visit) {
  // Never more children than the sizing counted, so the walk stays inside
  // the block.
  const std::uint32_t n = WalkedChildCount(record);
  for (std::uint32_t i = 0; i < n; ++i) {
    const res::NodeHeader* child = res::GetChild(record, i);
    const NodeTypeConst kind = res::GetNodeType(child);
    const std::uint32_t size = GetFieldStateSize(kind);
    if (size != 0) {
      visit(kind, child, block);
      block += size;
    }
  }
  return block;
}

// The per-kind steps of one state record; kind is a field kind.
void ConstructFieldState(NodeTypeConst kind, std::uint8_t* state);
void InitFieldState(NodeTypeConst kind, std::uint8_t* state, const res::NodeHeader* field,
                    XorShiftRandom& random);
void PrepareFieldState(NodeTypeConst kind, std::uint8_t* state, const res::NodeHeader* field,
                       const UpdateInfo& update, float time);
void ApplyFieldState(NodeTypeConst kind, std::uint8_t* state, const res::NodeHeader* field,
                     Vector3& offset, const Matrix44& pointMatrix, const UpdateInfo& update,
                     const EffectState& tree, const FieldOwner& owner);

inline CollisionFieldState& AsCollisionFieldState(std::uint8_t* state) {
  return *reinterpret_cast<CollisionFieldState*>(state);
}

// The block of a new root or ControlNull instance, with the node's own
// generator: the records are given their values without construction.
// Returns the end of the block.
std::uint8_t* InitializeInstanceFieldStates(std::uint8_t* block, const res::NodeHeader* record,
                                            XorShiftRandom& random);

// Every record of one owner's block brought up to the owner's time.
void PrepareFieldStates(std::uint8_t* block, const res::NodeHeader* record,
                        const UpdateInfo& update, float time);

// Every field of the node on one owner: the offset starts at (0, 0, 0, 1)
// and sums the fields in child order, each seeing what the fields before it
// did this frame. beforeCollision(state) and afterCollision(state) run
// around each collision step, for what an owner kind adds there.
template <typename BeforeCollision, typename AfterCollision>
void ApplyFieldStates(std::uint8_t* block, const res::NodeHeader* record, Vector3& offset,
                      const Matrix44& pointMatrix, const UpdateInfo& update,
                      const EffectState& tree, const FieldOwner& owner,
                      BeforeCollision&& beforeCollision, AfterCollision&& afterCollision) {
  offset = Vector3();
  ForEachFieldState(record, block, [&](NodeTypeConst kind, const res::NodeHeader* field,
                                       std::uint8_t* state) {
    const bool collision = kind == NodeTypeConst_FieldCollision;
    if (collision) {
      beforeCollision(AsCollisionFieldState(state));
    }
    ApplyFieldState(kind, state, field, offset, pointMatrix, update, tree, owner);
    if (collision) {
      afterCollision(AsCollisionFieldState(state));
    }
  });
}

// The blocks of a new range of primitives, one after the other from block
// on, with the emitter's own generator: each record constructed, given its
// values, and a collision record its primitive part.
template <typename Primitive>
void BuildPrimitiveFieldStates(Primitive* first, Primitive* end, std::uint8_t* block,
                               const res::NodeHeader* record, XorShiftRandom& random) {
  for (Primitive* primitive = first; primitive != end; ++primitive) {
    block = ForEachFieldState(record, block, [&](NodeTypeConst kind, const res::NodeHeader* field,
                                                 std::uint8_t* state) {
      ConstructFieldState(kind, state);
      InitFieldState(kind, state, field, random);
      if (kind == NodeTypeConst_FieldCollision) {
        InitCollisionPrimitivePart(AsCollisionFieldState(state), primitive->TranslateValue,
                                   primitive->ScaleValue);
      }
    });
  }
}

// A primitive's curves and fields run on its life progress.
template <typename Primitive>
float GetPrimitiveFieldTime(const Primitive& primitive) {
  return policy::GetLifeProgress(primitive.Life);
}

// The fields of the emitter on one live primitive, placed by its parent
// matrix; its collision radius follows its scale and its parent's.
template <typename Primitive>
void ApplyFieldsToPrimitive(Primitive& primitive, std::uint8_t* block,
                            const res::NodeHeader* record, const UpdateInfo& update,
                            const EffectState& tree) {
  const FieldOwner owner = MakeFieldOwner(primitive, GetPrimitiveFieldTime(primitive));
  ApplyFieldStates(
      block, record, primitive.FieldOffset, *primitive.ParentMatrix, update, tree, owner,
      [&](CollisionFieldState& state) {
        UpdateCollisionRadius(state, primitive.ScaleValue, *primitive.ParentScale);
      },
      [](CollisionFieldState&) {});
}

}  // namespace lm3

#endif  // LUMORA_SIM_FIELD_CHILDREN_H
