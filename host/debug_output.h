// The debugger output of the process, as the host sees it: the lines every
// module writes with OutputDebugStringA while a capture lives, in order.
// OutputDebugStringA raises a debug-print exception for a debugger to see;
// the capture's vectored handler sees it first and lets it go on, so the
// system's own handling is unchanged. Captures nest: the newest one takes
// the lines while it lives.
#pragma once

#include <string>
#include <vector>

struct _EXCEPTION_POINTERS;

namespace lm3::host {

class DebugOutputCapture {
 public:
  DebugOutputCapture();
  ~DebugOutputCapture();
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  // Each string as written, line feeds included.
  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  static long __stdcall Handle(_EXCEPTION_POINTERS* exception);

  void* handler_;
  // The capture that was current before this one, current again after it.
  DebugOutputCapture* previous_;
  std::vector<std::string> lines_;
};

}  // namespace lm3::host
