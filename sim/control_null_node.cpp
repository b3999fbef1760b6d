#include "sim/effect_tree.h"

namespace lm3 {

// A ControlNull node's instances come with its instance ring's generation
// and update; until then the node creates no instance, so its children get
// no generator from it and nothing it shows changes.
void UpdateControlNullNode(ControlNullObject& /*node*/, const UpdateInfo& /*update*/) {}

}  // namespace lm3
