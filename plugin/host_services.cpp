// The device adaptor's view of the plug-in around it, over the host's
// functions and the module handle DllMain keeps.
#include "plugin/d3d/host_services.h"

#include "plugin/module_handle.h"
#include "plugin/tvp_functions.h"

namespace lm3 {

void ThrowHostException(const wchar_t* message) { TVPThrowExceptionMessage(message); }

void AddHostLog(const wchar_t* text) { TVPAddLog(ttstr(text)); }

HMODULE PluginModuleHandle() { return GetPluginModuleHandle(); }

}  // namespace lm3
