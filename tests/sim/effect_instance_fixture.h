#ifndef LUMORA_TESTS_SIM_EFFECT_INSTANCE_FIXTURE_H
#define LUMORA_TESTS_SIM_EFFECT_INSTANCE_FIXTURE_H

// A started runtime with a failure-injecting allocator, two buffers of
// vertex memory under the renderer's draw tables, the recording stand-ins
// for the rest of the rendering services, and an effect-file registry, for
// building effect instances from written files.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_factory.h"
#include "core/node_header.h"
#include "core/resource_handles.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "core/standard_hash.h"
#include "sim/effect_instance.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/generation_record_writer.h"
#include "tests/support/memory_vertex_manager.h"
#include "tests/support/render_call_recorder.h"
#include "tools/effect_file_writer.h"

namespace lm3::test {

using Writer = tools::EffectFileWriter;
using NodeId = Writer::NodeId;

// A loaded effect file as the registry's effect map holds it.
class LoadedEffectHandle : public lmsln::HandleBase {
 public:
  explicit LoadedEffectHandle(tools::WrittenEffectFile written) : file_(std::move(written)) {}
  void* GetData() override { return const_cast<void*>(file_.File()); }
  const LoadedFile& File() const { return file_; }

 private:
  LoadedFile file_;
};

// An update of one frame at the full generation rate.
inline UpdateInfo OneFrame() {
  UpdateInfo update;
  update.SetFrameDelta(1.0f);
  return update;
}

// An ObjectReference node playing the file registered under name.
inline NodeId AddReference(Writer& writer, NodeId parent, const std::u16string& name,
                           bool enabled) {
  const NodeId reference = writer.AddNode(parent, NodeTypeConst_ObjectReference);
  writer.SetString(reference, writer.FieldAt(reference, "ReferenceName"), name);
  writer.SetU8(reference, res::kEnabledAt, enabled ? 1 : 0);
  return reference;
}

class EffectInstanceTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kVertexBufferBytes = 0x10000;

  EffectInstanceTest() : scope_(context_) {
    InitRuntimeGlobals(GetEffectFactory().Started);
    SetAllocator(GetAllocatorHolder(), &allocator_);
    GetVertexManagerSlot().Manager = &vertices_;
    GetResourceRegistry().Maps[ResourceTypeConst_Lmsln] = &effects_;
    RenderCallRecorder::Instance().Clear();
  }
  ~EffectInstanceTest() override {
    for (ControlNullObject* root : built_) {
      DestroyEffectInstance(factory_, root);
    }
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
    EXPECT_EQ(GetRuntimeStatistics().AllocatedBytes, 0u);
    ShutdownRuntimeGlobals(GetEffectFactory().Started);
    RenderCallRecorder::Instance().Clear();
  }

  const void* Load(tools::WrittenEffectFile written) {
    files_.push_back(std::make_unique<LoadedEffectHandle>(std::move(written)));
    return files_.back()->GetData();
  }
  const void* Load(const Writer& writer) { return Load(writer.Build()); }
  // Registers the file under name in the effect map.
  const void* Register(const std::u16string& name, tools::WrittenEffectFile written) {
    const void* file = Load(std::move(written));
    effects_.Add(name.c_str(), files_.back().get());
    return file;
  }
  const void* Register(const std::u16string& name, const Writer& writer) {
    return Register(name, writer.Build());
  }
  // Built instances are destroyed with the fixture.
  ControlNullObject* Build(const void* file) {
    ControlNullObject* root = CreateEffectInstance(factory_, file);
    if (root != nullptr) {
      built_.push_back(root);
    }
    return root;
  }
  ControlNullObject* Build(const Writer& writer) { return Build(Load(writer)); }
  void Destroy(ControlNullObject* root) {
    built_.erase(std::remove(built_.begin(), built_.end(), root), built_.end());
    DestroyEffectInstance(factory_, root);
  }
  // One frame of an instance: its update, then its fill walk into vertex
  // memory of which nothing is handed out yet.
  void UpdateAndFill(ControlNullObject& root, DrawInfo& info) {
    UpdateEffectInstance(root, OneFrame());
    vertices_.Reset();
    FillEffectVertices(root, info);
  }

  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  FailingAllocator allocator_;
  MemoryVertexManager vertices_{kVertexBufferBytes, 2};
  StandardHash effects_;
  EffectFactory factory_;
  std::vector<std::unique_ptr<LoadedEffectHandle>> files_;
  std::vector<ControlNullObject*> built_;
};

template <typename Object>
Object& ChildObject(ControlNullObject& node, std::uint32_t i) {
  return *reinterpret_cast<Object*>(node.ChildBlock + node.ChildOffsets[i]);
}

// A tree with every kind of object and buffer: ControlNull nodes with field
// children, emitters of all six kinds, a reference (to ReferencedPart,
// registered as "part"), depth sort and pre-roll.
inline Writer RichEffect() {
  Writer writer;
  writer.SetDepthSort(1);
  writer.SetPrerollFrames(2);
  const NodeId control = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull, Burst(2));
  writer.AddNode(control, NodeTypeConst_FieldGravity);
  AddGenerating(writer, control, NodeTypeConst_EmitterQuad, Burst(3));
  AddGenerating(writer, control, NodeTypeConst_EmitterStripe, Burst(2));
  const NodeId inner = AddGenerating(writer, control, NodeTypeConst_ControlNull);
  AddGenerating(writer, inner, NodeTypeConst_EmitterParticle);
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterSimpleParticle, Burst(4));
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterMassParticle);
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterModel);
  const NodeId reference = writer.AddNode(Writer::kRoot, NodeTypeConst_ObjectReference);
  writer.SetString(reference, writer.FieldAt(reference, "ReferenceName"), u"part");
  writer.AddNode(Writer::kRoot, NodeTypeConst_FieldWind);
  return writer;
}

inline Writer ReferencedPart() {
  Writer writer;
  AddGenerating(writer, Writer::kRoot, NodeTypeConst_EmitterQuad);
  const NodeId control = AddGenerating(writer, Writer::kRoot, NodeTypeConst_ControlNull);
  AddGenerating(writer, control, NodeTypeConst_EmitterQuad);
  return writer;
}

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SIM_EFFECT_INSTANCE_FIXTURE_H
