// What the effect manager's bookkeeping asks of the plug-in's world: files
// from the host's storage, failures in the host's log, textures and models
// on the manager's device, load reports on the debugger output.
#pragma once

#include <d3d9.h>

#include "plugin/adapters/manager_services.h"

namespace lm3 {

class ManagerHostServices final : public ManagerServices {
 public:
  explicit ManagerHostServices(IDirect3DDevice9* device) : device_(device) {}

  bool ReadFile(const char16_t* name, FileBlock& block) override;
  void ReportBadEffectFile(const char16_t* name, res::EffectFileFault fault) override;
  void WriteLog(const char* line) override;
  CachedResource CreateTexture(const char16_t* name) override;
  CachedResource CreateModel(const char16_t* name) override;
  void WriteDebugLine(const char* line) override;
  std::string Narrow(const char16_t* text) override;

 private:
  IDirect3DDevice9* device_;
};

}  // namespace lm3
