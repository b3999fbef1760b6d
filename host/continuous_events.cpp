/*
 * Keeps the registered callbacks in the order they were added and calls them frame by frame with a
 * growing tick. Calls to Add and Remove are also tallied per callback, and the tallies outlive the
 * registration.
 */
#include "host/continuous_events.h"

#include <algorithm>

namespace lm3::host {

namespace {
constexpr tjs_uint64 kFrameMilliseconds = 16;
}

void ContinuousEvents::Add(tTVPContinuousEventCallbackIntf* callback) {
  // Counted before the checks below: after two adds addsOf gives 2, yet one Remove unregisters the
  // callback. Null is counted but not registered.
  ++adds_[callback];
  if (callback && !Contains(callback)) callbacks_.push_back(callback);
}

void ContinuousEvents::Remove(tTVPContinuousEventCallbackIntf* callback) {
  ++removes_[callback];
  callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callback), callbacks_.end());
}

int ContinuousEvents::addsOf(tTVPContinuousEventCallbackIntf* callback) const {
  auto found = adds_.find(callback);
  return found == adds_.end() ? 0 : found->second;
}

int ContinuousEvents::removesOf(tTVPContinuousEventCallbackIntf* callback) const {
  auto found = removes_.find(callback);
  return found == removes_.end() ? 0 : found->second;
}

bool ContinuousEvents::Contains(tTVPContinuousEventCallbackIntf* callback) const {
  return std::find(callbacks_.begin(), callbacks_.end(), callback) != callbacks_.end();
}

void ContinuousEvents::PumpFrame() {
  // The tick advances first, so the first frame passes 16 and the second 32.
  tick_ += kFrameMilliseconds;
  // A callback may add or remove callbacks while the frame runs.
  std::vector<tTVPContinuousEventCallbackIntf*> frame = callbacks_;
  // Looping over the copy keeps the iterators valid when callbacks_ changes.
  for (tTVPContinuousEventCallbackIntf* callback : frame)
    if (Contains(callback)) callback->OnContinuousCallback(tick_);
}

}  // namespace lm3::host
