// The host's per-frame callback: registered with TVPAddContinuousEventHook,
// called once per host frame on the host's thread.
#pragma once

#include "host/api/tjs_base.h"

class tTVPContinuousEventCallbackIntf {
 public:
  virtual void TJS_INTF_METHOD OnContinuousCallback(tjs_uint64 tick) = 0;

 protected:
  ~tTVPContinuousEventCallbackIntf() = default;
};
