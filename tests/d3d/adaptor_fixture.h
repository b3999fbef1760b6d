// A D3DAdaptor on a hidden window with the Direct3D seam installed into
// this executable, and a DIB section that frames are read back into.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>

#include "plugin/d3d/d3d_adaptor.h"
#include "tests/d3d/host_services_stub.h"
#include "tests/d3d_support/d3d9_seam.h"
#include "tests/d3d_support/test_device.h"

namespace lm3::test {

// A top-down 32-bit DIB section selected into a memory device context.
class Dib {
 public:
  Dib(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ =
        CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Dib() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;

  HDC dc() const { return dc_; }
  bool valid() const { return bits_ != nullptr; }
  void Fill(uint32_t value) {
    GdiFlush();
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = value;
  }
  // The colour at (x, y) without its unused top byte.
  uint32_t Rgb(int x, int y) const {
    GdiFlush();
    return bits_[y * width_ + x] & 0xFFFFFF;
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
};

struct AdaptorTest : ::testing::Test {
  static constexpr int kWindowSize = 256;
  D3D9Seam seam;
  D3D9SeamInstallation installation{seam, GetModuleHandleW(nullptr)};
  TestWindow window{kWindowSize, kWindowSize};
  std::unique_ptr<D3DAdaptor> adaptor;

  void SetUp() override {
    ASSERT_TRUE(installation.installed());
    ASSERT_NE(window.handle(), nullptr);
    HostLog().clear();
    ShaderModule() = GetModuleHandleW(nullptr);
  }
  void TearDown() override {
    adaptor.reset();
    ShaderModule() = GetModuleHandleW(nullptr);
    EXPECT_EQ(seam.state().liveDevices, 0);
    EXPECT_EQ(seam.state().liveDirect3D, 0);
  }

  // Creates the adaptor; a host exception fails the test.
  void MakeAdaptor(int width, int height) {
    try {
      adaptor = std::make_unique<D3DAdaptor>(window.handle(), width, height, 0, 0);
    } catch (const HostException& e) {
      FAIL() << "adaptor creation raised: " << std::string(e.message.begin(), e.message.end());
    }
  }
  IDirect3DDevice9* device() const { return adaptor->GetDevice(); }
};

}  // namespace lm3::test
