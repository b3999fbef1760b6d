// The host's function exporter: answers a signature string with the host
// function of exactly that signature, counting the lookups.
#pragma once

#include <map>
#include <string>

#include "host/api/exporter.h"

namespace lm3::host {

class FunctionExporter final : public iTVPFunctionExporter {
 public:
  FunctionExporter();
  void* TJS_INTF_METHOD FindFunction(const tjs_char* signature) override;

  int lookups() const { return lookups_; }
  int lookupsOf(const std::wstring& signature) const;
  // Takes a function out, as a host that lacks it would be.
  void Remove(const std::wstring& signature) { functions_.erase(signature); }

 private:
  std::map<std::wstring, void*> functions_;
  std::map<std::wstring, int> lookupsBySignature_;
  int lookups_ = 0;
};

// The exporter the host hands to plug-ins.
FunctionExporter& HostExporter();

}  // namespace lm3::host
