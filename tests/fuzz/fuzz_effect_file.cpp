// Fuzz target of the effect-file loader: validation, relocation, then a read
// of everything the loaded file points at; every file that loads is then
// built into an effect instance (with the renderer's draw tables over vertex
// memory that catches a fill writing past its region, and the recording
// stand-ins for the rest of the rendering services), updated, filled, drawn,
// restarted and destroyed. The file's references resolve as a manager would
// resolve them had every name of its referenced-effect table been a file of
// the same bytes: once to the file itself (so that its references come back
// to a file being built, and are missing), and once to a second copy loaded
// beside it (so that its references play the copy). Each instance must hold
// exactly the runtime memory its estimate gives, never more than its budget,
// and give every block back; an input that takes more than a few seconds
// fails. Run with files as arguments (`fuzz_effect_file FILE...`) it loads
// each of them once, as libFuzzer does with file arguments.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/draw_info.h"
#include "core/effect_factory.h"
#include "core/effect_file.h"
#include "core/memory_allocator.h"
#include "core/runtime_context.h"
#include "core/resource_registry.h"
#include "core/runtime_globals.h"
#include "core/standard_hash.h"
#include "core/update_info.h"
#include "sim/effect_instance.h"
#include "tests/support/memory_vertex_manager.h"
#include "tests/support/render_call_recorder.h"
#include "tools/effect_file_probe.h"

namespace {

// The heap as a host gives it to the runtime, without a ceiling of its own:
// the runtime's memory budget is what keeps a hostile file's capacities from
// the host. It knows every block it handed out, so that a block freed twice
// or never is caught, and the bytes they hold.
class TrackingAllocator : public lm3::MemoryAllocatorInterface {
 public:
  void* Allocate(std::uint32_t size, std::uint32_t /*tag*/) override {
    void* block = std::malloc(size);
    if (block != nullptr) {
      live_[block] = size;
      liveBytes_ += size;
      peakBytes_ = std::max(peakBytes_, liveBytes_);
    }
    return block;
  }
  void Free(void* block, std::uint32_t /*tag*/) override {
    if (block == nullptr) {
      return;
    }
    const auto found = live_.find(block);
    if (found == live_.end()) {
      std::fprintf(stderr, "the runtime freed a block it does not own\n");
      std::abort();
    }
    liveBytes_ -= found->second;
    live_.erase(found);
    std::free(block);
  }
  std::uint32_t GetCapacity(std::uint32_t /*tag*/) override { return 0x7FFFFFFF; }

  std::size_t LiveBlocks() const { return live_.size(); }
  std::uint64_t LiveBytes() const { return liveBytes_; }
  // The most bytes held at once since the last StartInstance.
  std::uint64_t PeakBytes() const { return peakBytes_; }
  void StartInstance() { peakBytes_ = liveBytes_; }

 private:
  std::unordered_map<void*, std::uint32_t> live_;
  std::uint64_t liveBytes_ = 0;
  std::uint64_t peakBytes_ = 0;
};

// The runtime's own budgets, set lower than a host's: an instrumented
// build runs a primitive update tens of times slower, and fuzzing wants
// many inputs a second. A file over them is refused or its pre-roll cut
// short, as a host would refuse or cut it at its own budgets.
constexpr std::uint64_t kInstanceMemoryBudget = 1u << 20;
constexpr std::uint64_t kPrerollWorkBudget = 25000;
constexpr std::uint64_t kTimingKeyBudget = 25000;
constexpr std::uint64_t kDepthMergeBudget = 250000;

struct FuzzRuntime {
  FuzzRuntime() {
    lm3::SetCurrentRuntimeContext(&context);
    lm3::InitRuntimeGlobals(lm3::GetEffectFactory().Started);
    lm3::GetEffectFactory().InstanceMemoryBudget = kInstanceMemoryBudget;
    lm3::GetEffectFactory().PrerollWorkBudget = kPrerollWorkBudget;
    lm3::GetEffectFactory().TimingKeyBudget = kTimingKeyBudget;
    lm3::GetEffectFactory().DepthMergeBudget = kDepthMergeBudget;
    lm3::SetAllocator(lm3::GetAllocatorHolder(), &allocator);
    lm3::GetVertexManagerSlot().Manager = &vertices;
    lm3::GetResourceRegistry().Maps[lm3::ResourceTypeConst_Lmsln] = &effectFiles;
  }
  lm3::RuntimeContext context;
  TrackingAllocator allocator;
  lm3::StandardHash effectFiles;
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
  TrackingAllocator& allocator = runtime.allocator;
  allocator.StartInstance();
  lm3::test::MemoryVertexManager& vertices = runtime.vertices;
  // The factory of the runtime context, whose budgets the restart's
  // pre-roll also takes.
  lm3::EffectFactory& factory = lm3::GetEffectFactory();
  lm3::ControlNullObject* root = lm3::CreateEffectInstance(factory, file);
  // A built instance holds exactly what its estimate says; what the budget
  // allowed is all that any build may have held.
  if (root != nullptr && allocator.LiveBytes() != factory.LastBuild.EstimatedBytes) {
    std::fprintf(stderr, "an instance holds %llu bytes, its estimate says %llu\n",
                 static_cast<unsigned long long>(allocator.LiveBytes()),
                 static_cast<unsigned long long>(factory.LastBuild.EstimatedBytes));
    std::abort();
  }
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
  if (allocator.LiveBlocks() != 0) {
    std::fprintf(stderr, "an effect instance left %zu blocks behind\n", allocator.LiveBlocks());
    std::abort();
  }
  if (allocator.PeakBytes() > factory.InstanceMemoryBudget) {
    std::fprintf(stderr, "an effect instance held %llu bytes, over its budget\n",
                 static_cast<unsigned long long>(allocator.PeakBytes()));
    std::abort();
  }
  lm3::test::Recorder().Clear();
}

// A loaded effect file as the registry's effect map holds it.
class LoadedEffectFile : public lm3::lmsln::HandleBase {
 public:
  explicit LoadedEffectFile(void* data) : data_(data) {}
  void* GetData() override { return data_; }

 private:
  void* data_;
};

// The instance of `file` built and run with `referenced` registered under
// every name of the file's referenced-effect table.
void RunWithReferencesTo(void* file, void* referenced) {
  FuzzRuntime& runtime = Runtime();
  LoadedEffectFile handle(referenced);
  const std::uint32_t names = lm3::res::GetSolutionNameCount(file);
  for (std::uint32_t i = 0; i < names; ++i) {
    lm3::AddSolutionToRegistry(lm3::res::GetSolutionName(file, i), &handle);
  }
  RunEffectInstance(file);
  runtime.effectFiles.Clear();
}

}  // namespace

// An input slower than this fails the run (unless -timeout= says
// otherwise): a slow file is one that would stall a host's loading thread.
constexpr char kDefaultTimeout[] = "-timeout=5";

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> arguments(*argv, *argv + *argc);
  const bool timeoutGiven = std::any_of(arguments.begin(), arguments.end(), [](const char* a) {
    return std::strncmp(a, "-timeout=", 9) == 0;
  });
  if (!timeoutGiven) {
    static std::string timeout = kDefaultTimeout;
    arguments.insert(arguments.begin() + 1, timeout.data());
  }
  *argc = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  *argv = arguments.data();
  return 0;
}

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
  RunWithReferencesTo(block.data(), block.data());
  if (lm3::res::GetSolutionNameCount(block.data()) != 0) {
    std::vector<std::uint8_t> copy(data, data + size);
    if (lm3::res::LoadEffectBinary(copy.data(), copy.size()) != lm3::res::EffectFileFault::None) {
      std::fprintf(stderr, "a second load of the same bytes was refused\n");
      std::abort();
    }
    RunWithReferencesTo(block.data(), copy.data());
  }
  return 0;
}
