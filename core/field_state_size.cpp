/*
 * Sums the state bytes of a node's field children by looking up the node type of each walked
 * child.
 */
#include "core/field_state_size.h"

namespace lm3 {

std::uint32_t GetFieldStateSize(NodeTypeConst nodeType) {
  switch (nodeType) {
    case NodeTypeConst_FieldGravity: return 24;
    case NodeTypeConst_FieldWind: return 88;
    case NodeTypeConst_FieldVortex: return 76;
    case NodeTypeConst_FieldRadialpower: return 56;
    case NodeTypeConst_FieldDeceleration: return 20;
    case NodeTypeConst_FieldCollision: return 120;
    case NodeTypeConst_FieldGoal: return 32;
    default: return 0;
  }
}

std::uint32_t ComputeFieldBlockSize(const res::NodeHeader* record) {
  const std::uint32_t count = res::GetChildCount(record);
  const std::uint32_t walked = count < kMaxWalkedChildren ? count : kMaxWalkedChildren;
  std::uint32_t size = 0;
  for (std::uint32_t i = 0; i < walked; ++i) {
    // Kinds that are not fields add 0, so Gravity, a non-field child and Wind give 24 + 0 + 88 =
    // 112.
    size += GetFieldStateSize(res::GetNodeType(res::GetChild(record, i)));
  }
  return size;
}

}  // namespace lm3
