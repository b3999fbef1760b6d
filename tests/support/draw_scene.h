#ifndef LUMORA_TESTS_SUPPORT_DRAW_SCENE_H
#define LUMORA_TESTS_SUPPORT_DRAW_SCENE_H

// An effect state made by hand for the draw walks: the emitter records of a
// written effect file in its node table, in the order they were added,
// per-node counts the test sets, and draw tables for one vertex buffer over
// whatever vertex manager the test puts in the runtime's slot. It starts a
// runtime context of its own with a heap allocator and texture and model
// maps. Header-only: the device tests use it as well as the platform-free
// ones.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/effect_state.h"
#include "core/memory_allocator.h"
#include "core/node_header.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "core/standard_hash.h"
#include "render/draw_table.h"
#include "tests/support/generation_record_writer.h"
#include "tests/support/heap_allocator.h"
#include "tools/effect_file_writer.h"

namespace lm3::test {

class DrawScene {
 public:
  using Writer = tools::EffectFileWriter;
  using NodeId = Writer::NodeId;

  DrawScene() : scope_(context_) {
    InitRuntimeGlobals(GetEffectFactory().Started);
    SetAllocator(GetAllocatorHolder(), &allocator_);
    GetResourceRegistry().Maps[ResourceTypeConst_Texture] = &textures_;
    GetResourceRegistry().Maps[ResourceTypeConst_Model] = &models_;
  }
  ~DrawScene() {
    if (state_ != nullptr) {
      DestroyDrawTables(state_->DrawTables, 1);
      state_.reset();
    }
    ShutdownRuntimeGlobals(GetEffectFactory().Started);
  }
  DrawScene(const DrawScene&) = delete;
  DrawScene& operator=(const DrawScene&) = delete;

  // An enabled emitter record of the node type, the next entry of the node
  // table; its fields are set through Records() before Build.
  NodeId AddEmitter(std::uint32_t nodeType) {
    const NodeId node = writer_.AddNode(Writer::kRoot, nodeType);
    writer_.SetU8(node, res::kEnabledAt, 1);
    nodes_.push_back(node);
    counts_.push_back({0, 0});
    return node;
  }
  Writer& Records() { return writer_; }
  std::uint32_t FieldAt(NodeId node, const char* field) const { return writer_.FieldAt(node, field); }

  // Live primitives and generator records of entry j in the frames that
  // follow; the counts set before Build are also the capacities (of the
  // Model instance blocks).
  void SetCounts(std::size_t entry, std::uint32_t primitives, std::uint32_t runs = 1) {
    counts_.at(entry) = {primitives, runs};
  }

  // The file, the node table and the draw tables for one buffer.
  void Build() {
    file_ = std::make_unique<LoadedFile>(writer_);
    state_ = std::make_unique<EffectState>();
    state_->VertexBufferCount = 1;
    // Its header says whether the effect is drawn depth-sorted.
    state_->EffectFile = file_->File();
    const auto n = static_cast<std::int64_t>(nodes_.size());
    ASSERT_TRUE(AllocateNodeTable(*state_, n));
    ASSERT_TRUE(AllocateNodeCounterArray(state_->PrimitiveCounters, n));
    ASSERT_TRUE(AllocateNodeCounterArray(state_->GeneratorCounters, n));
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      const void* record = file_->RecordOf<void>(nodes_[i]);
      const auto kind = static_cast<EmitterTypeConst>(
          res::GetNodeType(static_cast<const res::NodeHeader*>(record)) - NodeTypeConst_EmitterQuad);
      SetNodeTableEntry(*state_, static_cast<std::uint32_t>(i), static_cast<float>(i), kind, record);
    }
    ApplyCounts();
    ASSERT_TRUE(CreateDrawTables(state_->DrawTables, DrawTableBuildContext{state_.get(), 1.0f},
                                 static_cast<std::int32_t>(n), 1));
  }

  // This frame's sub-buffers from the vertex manager's current block.
  void BeginFrame(DrawInfo& info) {
    ApplyCounts();
    SetActiveBufferIndex(*state_, 0);
    BeginDrawTable(state_->DrawTables, 0, info);
    EndDrawTable(state_->DrawTables, 0, info);
  }

  EffectState& State() { return *state_; }
  DrawTableSet& Tables() { return state_->DrawTables; }
  DrawTable& Table() { return state_->DrawTables.tables[0]; }
  DrawEntry& Entry(std::size_t j) { return Table().Entries[j]; }
  template <typename Record>
  const Record* RecordOf(std::size_t entry) const {
    return file_->RecordOf<Record>(nodes_.at(entry));
  }

  StandardHash& Textures() { return textures_; }
  StandardHash& Models() { return models_; }

 private:
  struct Counts {
    std::uint32_t primitives;
    std::uint32_t runs;
  };

  void ApplyCounts() {
    ClearNodeCounters(*state_);
    for (std::size_t i = 0; i < counts_.size(); ++i) {
      AddNodePrimitiveCount(*state_, static_cast<std::uint32_t>(i), counts_[i].primitives);
      AddNodeActiveGeneratorCount(*state_, static_cast<std::uint32_t>(i), counts_[i].runs);
    }
  }

  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  HeapAllocator allocator_;
  StandardHash textures_;
  StandardHash models_;
  Writer writer_;
  std::vector<NodeId> nodes_;
  std::vector<Counts> counts_;
  std::unique_ptr<LoadedFile> file_;
  std::unique_ptr<EffectState> state_;
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_DRAW_SCENE_H
