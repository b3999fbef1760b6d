/*
 * Creates a window and a Direct3D 9 device for tests and copies rendered pixels back to the CPU.
 * Read-back goes through a system-memory surface, and any failed step yields an empty vector
 * instead of an error code.
 */
#include "tests/d3d_support/test_device.h"

#include <cstring>

namespace lm3::test {

namespace {

const wchar_t kWindowClass[] = L"LumoraTestWindow";

void RegisterTestWindowClass() {
  // The static initializer runs once per process, so many TestWindow objects share one class
  // registration.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWindowClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

// Word must be as wide as one pixel of the surface format, since rows are copied as raw bytes.
template <typename Word>
std::vector<Word> ReadPixels(IDirect3DDevice9* device, IDirect3DSurface9* surface) {
  D3DSURFACE_DESC desc{};
  if (FAILED(surface->GetDesc(&desc))) return {};
  IDirect3DSurface9* copy = nullptr;
  // Holds a reference to the pointer, so it can be set up before creation and still releases the
  // surface on every return path.
  Releaser<IDirect3DSurface9> releaseCopy(copy);
  if (FAILED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                 D3DPOOL_SYSTEMMEM, &copy, nullptr)))
    return {};
  if (FAILED(device->GetRenderTargetData(surface, copy))) return {};
  D3DLOCKED_RECT locked{};
  if (FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return {};
  std::vector<Word> pixels(desc.Width * desc.Height);
  for (UINT y = 0; y < desc.Height; ++y) {
    // Pitch can exceed the row's byte size. At width 100 with 32-bit words, row 2 copies 400 bytes
    // from offset 2 * Pitch to pixels[200], leaving out any padding.
    std::memcpy(&pixels[y * desc.Width], static_cast<const char*>(locked.pBits) + y * locked.Pitch,
                desc.Width * sizeof(Word));
  }
  copy->UnlockRect();
  return pixels;
}

}  // namespace

TestWindow::TestWindow(int width, int height) {
  RegisterTestWindowClass();
  RECT rect{0, 0, width, height};
  // Grows the client rectangle by the frame, which can make left and top negative; hence the size
  // is taken as right - left and bottom - top.
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
  window_ =
      CreateWindowExW(0, kWindowClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, rect.right - rect.left,
                      rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
  if (window_) DestroyWindow(window_);
}

HRESULT CreateTestDevice(IDirect3D9* d3d, HWND window, int width, int height,
                         IDirect3DDevice9** device) {
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = width;
  pp.BackBufferHeight = height;
  pp.BackBufferFormat = D3DFMT_UNKNOWN;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  // The focus window may be null because the device is windowed and hDeviceWindow is set.
  return d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                           D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, device);
}

std::vector<uint32_t> ReadPixels32(IDirect3DDevice9* device, IDirect3DSurface9* surface) {
  return ReadPixels<uint32_t>(device, surface);
}

std::vector<uint64_t> ReadPixels64(IDirect3DDevice9* device, IDirect3DSurface9* surface) {
  return ReadPixels<uint64_t>(device, surface);
}

// Read before Present: with D3DSWAPEFFECT_DISCARD the back buffer's contents are undefined
// afterwards.
std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice9* device) {
  IDirect3DSurface9* backBuffer = nullptr;
  Releaser<IDirect3DSurface9> release(backBuffer);
  if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) return {};
  return ReadPixels32(device, backBuffer);
}

}  // namespace lm3::test
