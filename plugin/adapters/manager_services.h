#ifndef LUMORA_PLUGIN_ADAPTERS_MANAGER_SERVICES_H
#define LUMORA_PLUGIN_ADAPTERS_MANAGER_SERVICES_H

#include <string>

#include "core/effect_file_validation.h"

namespace lm3 {

class FileBlock;
class LMObject;

// A texture or model adapter as the effect manager caches it: the adapter
// (one reference for the caller) and its handle as the runtime's registry
// holds it.
struct CachedResource {
  LMObject* object = nullptr;
  void* handle = nullptr;
};

// What the effect manager's bookkeeping needs of the host and the device:
// file reading, device objects, log and debugger output. The plug-in answers
// with the host's storage, D3DX and OutputDebugStringA; tests answer from
// memory, so that the bookkeeping also runs without a device.
class ManagerServices {
 public:
  virtual ~ManagerServices() = default;

  // The whole file; false when it cannot be read (an unopened file is logged).
  virtual bool ReadFile(const char16_t* name, FileBlock& block) = 0;
  // A file was read but is no effect file this system can load.
  virtual void ReportBadEffectFile(const char16_t* name, res::EffectFileFault fault) = 0;
  // One line of the host log from the runtime (why an effect was not built,
  // or that its pre-roll was cut short).
  virtual void WriteLog(const char* line) = 0;
  // A new texture read from name + ".dds", resp. a new model read from
  // name + ".q3r"; kept (empty) also when the file cannot be read.
  virtual CachedResource CreateTexture(const char16_t* name) = 0;
  virtual CachedResource CreateModel(const char16_t* name) = 0;
  // One line of the debugger output, its line feed included.
  virtual void WriteDebugLine(const char* line) = 0;
  // Text from the effect file as the debugger output shows it.
  virtual std::string Narrow(const char16_t* text) = 0;
};

}  // namespace lm3

#endif  // LUMORA_PLUGIN_ADAPTERS_MANAGER_SERVICES_H
