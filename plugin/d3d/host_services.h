// What the device adaptor needs of the plug-in around it. The plug-in defines
// these over the host's functions (TVPThrowExceptionMessage, TVPAddLog and the
// module handle DllMain keeps); tests define their own.
#pragma once

#include <windows.h>

namespace lm3 {

// Raises a host exception with `message`; does not return.
[[noreturn]] void ThrowHostException(const wchar_t* message);

// Writes one line to the host log.
void AddHostLog(const wchar_t* text);

// The module whose resources hold the presentation shaders.
HMODULE PluginModuleHandle();

}  // namespace lm3
