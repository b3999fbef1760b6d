// The plug-in's own module (kept by DllMain); its resources hold the
// presentation shaders.
#pragma once

#include <windows.h>

namespace lm3 {

void SetPluginModuleHandle(HMODULE module);
// The plug-in's module; the program's own when the plug-in code is linked
// into a program rather than loaded as a DLL.
HMODULE GetPluginModuleHandle();

}  // namespace lm3
