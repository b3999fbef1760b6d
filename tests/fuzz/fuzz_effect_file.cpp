// Fuzz target of the effect-file loader: validation, relocation, then a read
// of everything the loaded file points at; every file that loads is then
// built into an effect instance (against the recording rendering services,
// with vertex memory that catches a fill writing past its region), updated,
// filled, drawn, restarted and destroyed, and must give every block back. Run with files as arguments
// (`fuzz_effect_file FILE...`) it loads each of them once, as libFuzzer
// does with file arguments.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_factory.h"
#include "core/effect_file.h"
#include "core/memory_allocator.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "core/update_info.h"
#include "sim/effect_instance.h"
#include "tests/support/memory_vertex_manager.h"
#include "tests/support/render_call_recorder.h"
#include "tools/effect_file_probe.h"

namespace {

// The heap as a host gives it to the runtime, with a ceiling: a hostile
// file may ask for capacities no host has, which the runtime must take as
// refused allocations rather than the fuzzer as running out of memory.
class BoundedAllocator : public lm3::MemoryAllocatorInterface {
 public:
  void* Allocate(std::uint32_t size, std::uint32_t /*tag*/) override {
    if (size > kLargestBlock || total_ + size > kLargestTotal) {
      return nullptr;
    }
    void* block = std::malloc(size);
    if (block != nullptr) {
      live_.insert(block);
      total_ += size;
    }
    return block;
  }
  void Free(void* block, std::uint32_t /*tag*/) override {
    if (block != nullptr && live_.erase(block) == 0) {
      std::fprintf(stderr, "the runtime freed a block it does not own\n");
      std::abort();
    }
    std::free(block);
  }
  std::uint32_t GetCapacity(std::uint32_t /*tag*/) override { return 0x7FFFFFFF; }

  std::size_t LiveBlocks() const { return live_.size(); }
  // The ceiling holds per instance.
  void StartInstance() { total_ = 0; }

 private:
  static constexpr std::uint64_t kLargestBlock = 16u << 20;
  static constexpr std::uint64_t kLargestTotal = 256u << 20;
  std::unordered_set<void*> live_;
  std::uint64_t total_ = 0;
};

struct FuzzRuntime {
  FuzzRuntime() {
    lm3::SetCurrentRuntimeContext(&context);
    lm3::InitRuntimeGlobals(lm3::GetEffectFactory().Started);
    lm3::SetAllocator(lm3::GetAllocatorHolder(), &allocator);
    lm3::GetVertexManagerSlot().Manager = &vertices;
  }
  lm3::RuntimeContext context;
  BoundedAllocator allocator;
  // Two buffers of the plug-in's size.
  lm3::test::MemoryVertexManager vertices{0x200000, 2};
};

FuzzRuntime& Runtime() {
  static FuzzRuntime runtime;
  return runtime;
}

// Frames each built instance is updated for: enough for short lives to end
// and their slots to be generated into again, for slices to wrap and for
// emitters to finish.
constexpr int kUpdatedFrames = 48;

// Construction, updates at full and at half generation rate, a frame's fill
// and draw, a restart and one more update, then destruction.
void RunEffectInstance(const void* file) {
  FuzzRuntime& runtime = Runtime();
  runtime.allocator.StartInstance();
  lm3::test::MemoryVertexManager& vertices = runtime.vertices;
  lm3::EffectFactory factory;
  lm3::ControlNullObject* root = lm3::CreateEffectInstance(factory, file);
  if (root != nullptr) {
    lm3::UpdateInfo update;
    update.SetFrameDelta(1.0f);
    for (int i = 0; i < kUpdatedFrames; ++i) {
      // The second half carries fractions of a primitive from frame to
      // frame.
      update.SetGenerationRate(i < kUpdatedFrames / 2 ? 1.0f : 0.5f);
      lm3::UpdateEffectInstance(*root, update);
    }
    lm3::DrawInfo info;
    vertices.Reset();
    lm3::FillEffectVertices(*root, info);
    if (!vertices.IsUnusedSpaceUntouched()) {
      std::fprintf(stderr, "a fill wrote past the vertex memory it was given\n");
      std::abort();
    }
    lm3::RenderEffectInstance(*root, info);
    void* device = nullptr;
    lm3::InitializeEffect(*root, &device);
    lm3::UpdateEffectInstance(*root, update);
    (void)lm3::IsEffectFinished(*root);
  }
  lm3::DestroyEffectInstance(factory, root);
  if (runtime.allocator.LiveBlocks() != 0) {
    std::fprintf(stderr, "an effect instance left %zu blocks behind\n", runtime.allocator.LiveBlocks());
    std::abort();
  }
  lm3::test::Recorder().Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A block of exactly the file's size, as the host side reads it, so that
  // any read or write past the end is caught.
  std::vector<std::uint8_t> block(data, data + size);
  const lm3::res::EffectFileFault fault = lm3::res::LoadEffectBinary(block.data(), block.size());
  if (fault != lm3::res::EffectFileFault::None) {
    if (size != 0 && std::memcmp(block.data(), data, size) != 0) {
      std::fprintf(stderr, "a refused file was written to (%s)\n", lm3::res::DescribeEffectFileFault(fault));
      std::abort();
    }
    return 0;
  }
  lm3::tools::ProbeLoadedEffectFile(block.data());
  const std::vector<std::uint8_t> loaded = block;
  if (!lm3::res::RelocateEffectBinary(block.data(), block.size()) || block != loaded) {
    std::fprintf(stderr, "a second relocation changed the file\n");
    std::abort();
  }
  RunEffectInstance(block.data());
  return 0;
}
