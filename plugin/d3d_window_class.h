// The window class "KRKRD3D" of the off-screen target's hidden window.
#pragma once

#include <windows.h>

namespace lm3 {

constexpr const wchar_t kD3DWindowClassName[] = L"KRKRD3D";

void RegisterD3DWindowClass();
void UnregisterD3DWindowClass();
LRESULT CALLBACK D3DWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace lm3
