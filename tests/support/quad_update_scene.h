#ifndef LUMORA_TESTS_SUPPORT_QUAD_UPDATE_SCENE_H
#define LUMORA_TESTS_SUPPORT_QUAD_UPDATE_SCENE_H

// A Quad emitter run frame by frame outside an instance tree, for the
// benchmarks and the tests of its update: the effect file loaded into a
// block of the given allocator, an effect state as the only parent, and the
// emitter built from the file's Quad record with one generator. The
// allocator serves the file and every runtime buffer, in a fixed order.
// Header-only: its users link the simulation library themselves.

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/effect_file.h"
#include "core/effect_state.h"
#include "core/instance_state.h"
#include "core/memory_allocator.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "core/update_info.h"
#include "sim/child_generator_ring.h"
#include "sim/emitter_node_steps.h"
#include "tools/quad_update_effects.h"

namespace lm3::test {

class QuadUpdateScene {
 public:
  QuadUpdateScene(const tools::QuadUpdateEffect& effect, MemoryAllocatorInterface& allocator)
      : scope_(context_), allocator_(allocator) {
    SetAllocator(GetAllocatorHolder(), &allocator_);
    const std::vector<std::uint8_t>& bytes = effect.file.bytes;
    fileSize_ = static_cast<std::uint32_t>(bytes.size());
    file_ = static_cast<std::uint8_t*>(allocator_.Allocate(fileSize_, 0));
    if (file_ == nullptr) {
      return;
    }
    std::memcpy(file_, bytes.data(), fileSize_);
    if (res::LoadEffectBinary(file_, fileSize_) != res::EffectFileFault::None) {
      return;
    }
    const auto* record =
        reinterpret_cast<const res::Quad*>(file_ + effect.file.recordAt[effect.quad]);
    if (!AllocateNodeCounterArray(state_.PrimitiveCounters, 1) ||
        !AllocateNodeCounterArray(state_.GeneratorCounters, 1)) {
      return;
    }
    obj::emitter::SizeEmitterObject(emitter_, record, 1, 1.0f);
    if (!obj::emitter::AllocateQuadEmitterBuffers(emitter_)) {
      return;
    }
    emitter_.State = &state_;
    AddEmitterGenerator(emitter_, &state_.Instance);
    update_.SetFrameDelta(1.0f);
    built_ = true;
  }

  ~QuadUpdateScene() {
    if (file_ != nullptr) {
      allocator_.Free(file_, 0);
    }
  }

  QuadUpdateScene(const QuadUpdateScene&) = delete;
  QuadUpdateScene& operator=(const QuadUpdateScene&) = delete;

  // Whether the file loaded and every buffer was had.
  bool Built() const { return built_; }

  // One frame: the node's counts cleared, then the emitter's update.
  void Update() {
    ClearNodeCounts(state_, 0);
    obj::emitter::UpdateQuadEmitter(emitter_, update_);
  }

  const obj::emitter::QuadEmitter& Emitter() const { return emitter_; }

 private:
  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  MemoryAllocatorInterface& allocator_;
  std::uint8_t* file_ = nullptr;
  std::uint32_t fileSize_ = 0;
  EffectState state_;
  obj::emitter::QuadEmitter emitter_;
  UpdateInfo update_;
  bool built_ = false;
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_QUAD_UPDATE_SCENE_H
