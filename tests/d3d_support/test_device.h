// A hidden window and a real Direct3D 9 device on it for tests, and read-back
// of what a device drew.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <cstdint>
#include <vector>

namespace lm3::test {

// A never-shown window of the given client size; destroyed with the object.
class TestWindow {
 public:
  TestWindow(int width, int height);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND handle() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// Windowed HAL device with hardware vertex processing on `window`, back buffer
// `width` x `height` in the desktop format, lockable, with a D24S8 depth buffer.
HRESULT CreateTestDevice(IDirect3D9* d3d, HWND window, int width, int height,
                         IDirect3DDevice9** device);

// The pixels of a render-target surface, row by row, as 32-bit words
// (A8R8G8B8 / X8R8G8B8 surfaces) or 64-bit words (16-bit-per-channel formats).
std::vector<uint32_t> ReadPixels32(IDirect3DDevice9* device, IDirect3DSurface9* surface);
std::vector<uint64_t> ReadPixels64(IDirect3DDevice9* device, IDirect3DSurface9* surface);

// The back buffer's pixels (X8R8G8B8), row by row.
std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice9* device);

// Releases a COM pointer when it goes out of scope.
template <typename T>
struct Releaser {
  T*& p;
  explicit Releaser(T*& pointer) : p(pointer) {}
  ~Releaser() {
    if (p) p->Release();
    p = nullptr;
  }
};

}  // namespace lm3::test
