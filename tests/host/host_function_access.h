// Calls host functions the way a plug-in does: through the exporter, by
// signature string.
#pragma once

#include "host/api/host_functions.h"
#include "host/exporter.h"

namespace lm3::host::test {

template <typename Function>
typename Function::Type HostFunction() {
  return reinterpret_cast<typename Function::Type>(
      HostExporter().FindFunction(Function::kSignature));
}

}  // namespace lm3::host::test
