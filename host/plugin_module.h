// A plug-in DLL loaded into the host: LoadLibraryW, then its V2Link with the
// host's exporter and, at the end, its V2Unlink.
#pragma once

#include <windows.h>

#include <string>

#include "host/api/exporter.h"

namespace lm3::host {

class PluginModule {
 public:
  // Loads the DLL; a file that is no plug-in raises a HostException.
  explicit PluginModule(const std::wstring& path);
  // Unlinks a linked plug-in; the DLL is unloaded only when it is unlinked
  // (a refused unlink keeps it, as its objects still run its code).
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  HRESULT Link(iTVPFunctionExporter* exporter);
  HRESULT Unlink();
  bool linked() const { return linked_; }
  HMODULE handle() const { return module_; }

 private:
  HMODULE module_;
  tTVPV2LinkProc link_;
  tTVPV2UnlinkProc unlink_;
  bool linked_ = false;
};

// The folder of the running program (ends without a separator).
std::wstring ProgramFolder();

}  // namespace lm3::host
