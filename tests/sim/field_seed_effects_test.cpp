// The fuzz seeds made for fields and ControlNull nodes do what they are
// there for: they build, their ControlNull nodes make instances and their
// fields move what they act on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/effect_tree.h"
#include "sim/emitter_node_steps.h"
#include "sim/instance_records.h"
#include "sim/node_children.h"
#include "tests/sim/effect_instance_fixture.h"
#include "tools/sample_effects.h"

namespace lm3 {
namespace {

struct Seen {
  int instances = 0;     // ControlNull instances listed
  int moved = 0;         // Quads whose fields gave them an offset
  int displaced = 0;     // instances whose fields gave them a displacement
};

void Look(ControlNullObject& node, Seen& seen);

void LookAtChild(const NodeChild& child, Seen& seen) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    Look(*static_cast<ControlNullObject*>(child.Object), seen);
  } else if (child.Kind == NodeTypeConst_EmitterQuad) {
    auto& quad = *static_cast<obj::emitter::QuadEmitter*>(child.Object);
    for (std::int32_t i = 0; i < quad.LiveTotal; ++i) {
      seen.moved += IsIdentityVector(quad.Primitives[quad.LiveIndices[i]].FieldOffset) ? 0 : 1;
    }
  }
}

void Look(ControlNullObject& node, Seen& seen) {
  if (node.IsRoot == 0) {
    seen.instances += node.LiveListLength;
    const auto* records = static_cast<const ControlNullInstanceRecord*>(node.InstanceRecords);
    for (std::int32_t i = 0; i < node.LiveListLength; ++i) {
      const Vector3& d = records[node.LiveIndices[i]].Channels.FieldDisplacement;
      seen.displaced += IsIdentityVector(d) ? 0 : 1;
    }
  }
  ForEachControlNullChild(node, [&](const NodeChild& child) { LookAtChild(child, seen); });
}

class FieldSeedEffectsTest : public test::EffectInstanceTest {};

TEST_F(FieldSeedEffectsTest, TheSeedsBuildAndTheirFieldsAct) {
  for (auto& [name, written] : tools::WriteFuzzSeeds()) {
    if (name != "fields_on_emitters" && name.rfind("control_null_tree", 0) != 0) {
      continue;
    }
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> bytes = written.bytes;
    ASSERT_EQ(res::LoadEffectBinary(bytes.data(), bytes.size()), res::EffectFileFault::None);
    ControlNullObject* root = Build(bytes.data());
    ASSERT_NE(root, nullptr);
    Seen seen;
    for (int frame = 0; frame < 20; ++frame) {
      UpdateEffectInstance(*root, test::OneFrame());
      Look(*root, seen);
    }
    if (name == "fields_on_emitters") {
      EXPECT_GT(seen.moved, 0);
    } else {
      EXPECT_GT(seen.instances, 0);
      EXPECT_GT(seen.displaced, 0);
    }
    Destroy(root);
  }
}

}  // namespace
}  // namespace lm3
