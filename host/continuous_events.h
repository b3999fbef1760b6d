// The host's per-frame callbacks and the frame pump that tests and the
// player drive.
#pragma once

#include <map>
#include <vector>

#include "host/api/continuous_event.h"

namespace lm3::host {

class ContinuousEvents {
 public:
  // A callback added twice is still called once per frame.
  void Add(tTVPContinuousEventCallbackIntf* callback);
  void Remove(tTVPContinuousEventCallbackIntf* callback);
  bool Contains(tTVPContinuousEventCallbackIntf* callback) const;
  int count() const { return static_cast<int>(callbacks_.size()); }
  // How often Add and Remove were called for `callback`.
  int addsOf(tTVPContinuousEventCallbackIntf* callback) const;
  int removesOf(tTVPContinuousEventCallbackIntf* callback) const;

  // One host frame: every callback registered when the frame starts and
  // still registered when its turn comes is called with the frame's tick.
  void PumpFrame();
  tjs_uint64 tick() const { return tick_; }

 private:
  std::vector<tTVPContinuousEventCallbackIntf*> callbacks_;
  std::map<tTVPContinuousEventCallbackIntf*, int> adds_;
  std::map<tTVPContinuousEventCallbackIntf*, int> removes_;
  tjs_uint64 tick_ = 0;
};

}  // namespace lm3::host
