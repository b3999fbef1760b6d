// The stand-in host: the script engine's global object with the host's own
// classes (Array, Layer, Window), the log, storage, the per-frame callbacks,
// class IDs and the function exporter a plug-in links against. One host is
// current at a time; the exported host functions act on it.
#pragma once

#include <functional>
#include <string>

#include "host/api/exporter.h"
#include "host/continuous_events.h"
#include "host/debug_output.h"
#include "host/host_log.h"
#include "host/script_object.h"
#include "host/storage.h"

namespace lm3::host {

class Host {
 public:
  // Storage reads files under `storageRoot`.
  explicit Host(std::wstring storageRoot = L".");
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The current host; the process ends when there is none.
  static Host& Current();

  iTVPFunctionExporter* exporter();
  // The global object (no new reference).
  ScriptObject* global() const { return global_; }
  ClassObject* arrayClass() const { return arrayClass_; }
  ClassObject* layerClass() const { return layerClass_; }
  ClassObject* windowClass() const { return windowClass_; }

  HostLog& log() { return log_; }
  // What the process wrote to the debugger output while this host lived.
  DebugOutputCapture& debugOutput() { return debugOutput_; }
  Storage& storage() { return storage_; }
  ContinuousEvents& events() { return events_; }
  // One host frame of per-frame callbacks.
  void PumpFrame() { events_.PumpFrame(); }

  // The class ID of a name: the same for the same name, every time, also
  // across hosts of one process.
  static tjs_int32 ClassIdFor(const std::wstring& name);

  // Called after a global member is written (added = true) or deleted.
  std::function<void(const std::wstring& name, bool added)> onGlobalChange;

 private:
  ScriptObject* global_;
  ClassObject* arrayClass_;
  ClassObject* layerClass_;
  ClassObject* windowClass_;
  HostLog log_;
  DebugOutputCapture debugOutput_;
  Storage storage_;
  ContinuousEvents events_;
};

}  // namespace lm3::host
