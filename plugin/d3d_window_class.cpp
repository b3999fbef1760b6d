#include "plugin/d3d_window_class.h"

namespace lm3 {

LRESULT CALLBACK D3DWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

void RegisterD3DWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = D3DWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kD3DWindowClassName;
  // A class left registered by an earlier link of the plug-in serves as it is.
  RegisterClassExW(&windowClass);
}

void UnregisterD3DWindowClass() { UnregisterClassW(kD3DWindowClassName, GetModuleHandleW(nullptr)); }

}  // namespace lm3
