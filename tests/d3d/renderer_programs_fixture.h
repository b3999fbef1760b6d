#ifndef LUMORA_TESTS_D3D_RENDERER_PROGRAMS_FIXTURE_H
#define LUMORA_TESTS_D3D_RENDERER_PROGRAMS_FIXTURE_H

// A Wine device behind the test seam with the renderer's programs and lookup
// textures created on it, in a table and a set of the test's own.

#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "render/d3d/device_resources.h"
#include "render/d3d/particle_program_set.h"
#include "render/d3d/shader_program_table.h"
#include "tests/d3d_support/d3d9_seam.h"
#include "tests/d3d_support/test_device.h"

namespace lm3::test {

// A float render state's value.
inline DWORD FloatBits(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// What the renderer wrote to its log.
struct LogLines {
  std::vector<std::string> lines;
  LogSink Sink() {
    return {
        [](const char* line, void* user) { static_cast<LogLines*>(user)->lines.push_back(line); },
        this};
  }
};

struct RendererProgramsFixture : ::testing::Test {
  static constexpr std::uint32_t kSeed = 20240607;
  static constexpr int kTargetSize = 16;

  TestWindow window{kTargetSize, kTargetSize};
  D3D9Seam seam;
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  std::unique_ptr<ShaderProgramTable> table = std::make_unique<ShaderProgramTable>();
  std::unique_ptr<ParticleProgramSet> set = std::make_unique<ParticleProgramSet>();
  LogLines log;

  void SetUp() override {
    d3d = seam.Create(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    ASSERT_EQ(CreateTestDevice(d3d, window.handle(), kTargetSize, kTargetSize, &device), D3D_OK);
  }
  void TearDown() override {
    ReleaseShaderProgramTable(*table);
    ReleaseParticleProgramSet(*set);
    if (device) device->Release();
    if (d3d) d3d->Release();
  }
  void Create(std::uint32_t seed = kSeed) {
    CreateDeviceResources(*table, *set, device, log.Sink(), &seed);
  }
  void* const* Holder() {
    holder_ = device;
    return &holder_;
  }

 private:
  void* holder_ = nullptr;
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_D3D_RENDERER_PROGRAMS_FIXTURE_H
