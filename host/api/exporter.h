// How a plug-in reaches the host: the function exporter handed to V2Link,
// and the two entry points every plug-in exports (undecorated names).
#pragma once

#include <windows.h>

#include "host/api/tjs_base.h"

class iTVPFunctionExporter {
 public:
  // The host function with this full signature string, or null.
  virtual void* TJS_INTF_METHOD FindFunction(const tjs_char* signature) = 0;

 protected:
  ~iTVPFunctionExporter() = default;
};

using tTVPV2LinkProc = HRESULT(__stdcall*)(iTVPFunctionExporter* exporter);
using tTVPV2UnlinkProc = HRESULT(__stdcall*)();
