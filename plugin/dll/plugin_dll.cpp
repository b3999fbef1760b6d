// The plug-in DLL's entry points.
#include <windows.h>

#include "plugin/module_handle.h"
#include "plugin/plugin_entry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  // The handle is needed later to find the shader resources, which are looked up in this module
  // and not in the host's executable.
  if (reason == DLL_PROCESS_ATTACH) lm3::SetPluginModuleHandle(module);
  return TRUE;
}

extern "C" __declspec(dllexport) HRESULT __stdcall V2Link(iTVPFunctionExporter* exporter) {
  return lm3::LinkPlugin(exporter);
}

extern "C" __declspec(dllexport) HRESULT __stdcall V2Unlink() { return lm3::UnlinkPlugin(); }
