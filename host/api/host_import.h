// The plug-in's side of reaching a host function: looked up by its signature
// string on first use and remembered; a function the host does not export
// raises the host's unbound-function error at that first use.
#pragma once

#include <cstdlib>

#include "host/api/exporter.h"
#include "host/api/host_functions.h"

// Raises the unbound-function error for `signature`. Without even that
// function the host is unusable, and the process ends.
[[noreturn]] inline void TVPThrowPluginUnboundFunctionError(iTVPFunctionExporter* exporter,
                                                            const tjs_char* signature) {
  void* raise = exporter ? exporter->FindFunction(TVPThrowPluginUnboundFunctionErrorFunction::kSignature)
                         : nullptr;
  if (raise) reinterpret_cast<TVPThrowPluginUnboundFunctionErrorFunction::Type>(raise)(signature);
  std::abort();
}

template <typename Function>
class HostImport {
 public:
  using Pointer = typename Function::Type;

  Pointer Resolve(iTVPFunctionExporter* exporter) {
    if (!pointer_) {
      void* found = exporter ? exporter->FindFunction(Function::kSignature) : nullptr;
      if (!found) TVPThrowPluginUnboundFunctionError(exporter, Function::kSignature);
      pointer_ = reinterpret_cast<Pointer>(found);
    }
    return pointer_;
  }

 private:
  Pointer pointer_ = nullptr;
};
