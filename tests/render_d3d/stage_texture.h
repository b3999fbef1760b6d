// A texture registered as the host side registers it, and the comparison of
// read-back colours, for the device tests of the renderer.
#pragma once

#include <gtest/gtest.h>

#include <d3d9.h>

#include <cstdint>
#include <cstdio>

#include "core/resource_handles.h"
#include "core/runtime_globals.h"

namespace lm3::test {

// Binding puts the texture into the renderer's stage texture (stages from 2
// on share the third).
class StageTexture : public texture::HandleBase {
 public:
  explicit StageTexture(IDirect3DTexture9* texture) : texture_(texture) {}
  void Bind(std::uint32_t stage, DrawInfo*) override {
    GetEffectRenderer().GetRenderContext().GetConstantBlock().StageTextures[stage < 2 ? stage : 2] =
        texture_;
  }

 private:
  IDirect3DTexture9* texture_;
};

// Red, green and blue each within 2 of the expected.
inline ::testing::AssertionResult NearColour(std::uint32_t actual, std::uint32_t expected) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (a - e > 2 || e - a > 2) {
      char text[48];
      std::snprintf(text, sizeof text, "0x%06X is not 0x%06X", unsigned(actual & 0xFFFFFF),
                    unsigned(expected & 0xFFFFFF));
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace lm3::test
