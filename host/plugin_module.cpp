/*
 * Loads a plug-in DLL, finds its two entry points and remembers in linked_ whether an unlink is
 * still owed when the module is destroyed.
 */
#include "host/plugin_module.h"

#include "host/host_exception.h"

namespace lm3::host {

PluginModule::PluginModule(const std::wstring& path) : module_(LoadLibraryW(path.c_str())) {
  if (!module_) throw HostException(L"cannot load plug-in: " + path);
  link_ = reinterpret_cast<tTVPV2LinkProc>(
      reinterpret_cast<void*>(GetProcAddress(module_, "V2Link")));
  unlink_ = reinterpret_cast<tTVPV2UnlinkProc>(
      reinterpret_cast<void*>(GetProcAddress(module_, "V2Unlink")));
  if (!link_ || !unlink_) {
    // The destructor does not run when a constructor throws, so the DLL is freed here.
    FreeLibrary(module_);
    throw HostException(L"not a plug-in (no V2Link / V2Unlink): " + path);
  }
}

PluginModule::~PluginModule() {
  if (linked_ && Unlink() != S_OK) return;
  FreeLibrary(module_);
}

HRESULT PluginModule::Link(iTVPFunctionExporter* exporter) {
  HRESULT result = link_(exporter);
  if (SUCCEEDED(result)) linked_ = true;
  return result;
}

HRESULT PluginModule::Unlink() {
  HRESULT result = unlink_();
  if (SUCCEEDED(result)) linked_ = false;
  return result;
}

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  size_t slash = folder.find_last_of(L"\\/");
  // Cuts at the last separator: C:\game\player.exe gives C:\game.
  return slash == std::wstring::npos ? L"." : folder.substr(0, slash);
}

}  // namespace lm3::host
