// The symbolic name of a Direct3D result, such as "D3DERR_DEVICELOST".
#pragma once

#include <windows.h>

namespace lm3 {

const wchar_t* Direct3DErrorName(HRESULT hr);

}  // namespace lm3
