/*
 * Fills one map of functions at construction and answers signature lookups from it, keeping a
 * total count and a count for each signature.
 */
#include "host/exporter.h"

#include "host/exported_functions.h"

namespace lm3::host {

FunctionExporter::FunctionExporter() { AddExportedFunctions(functions_); }

void* TJS_INTF_METHOD FunctionExporter::FindFunction(const tjs_char* signature) {
  if (!signature) return nullptr;
  // Counted before the search, so signatures that are not found count too.
  ++lookups_;
  ++lookupsBySignature_[signature];
  auto found = functions_.find(signature);
  return found == functions_.end() ? nullptr : found->second;
}

int FunctionExporter::lookupsOf(const std::wstring& signature) const {
  auto found = lookupsBySignature_.find(signature);
  return found == lookupsBySignature_.end() ? 0 : found->second;
}

FunctionExporter& HostExporter() {
  static FunctionExporter exporter;
  return exporter;
}

}  // namespace lm3::host
