#include "host/debug_output.h"

#include <windows.h>

#include <cstring>

namespace lm3::host {
namespace {

DebugOutputCapture* g_capture = nullptr;

}  // namespace

// One handler, installed by the outermost capture, serves the current one.
DebugOutputCapture::DebugOutputCapture()
    : handler_(g_capture ? nullptr : AddVectoredExceptionHandler(1, &DebugOutputCapture::Handle)),
      previous_(g_capture) {
  g_capture = this;
}

DebugOutputCapture::~DebugOutputCapture() {
  if (handler_) RemoveVectoredExceptionHandler(handler_);
  g_capture = previous_;
}

long __stdcall DebugOutputCapture::Handle(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD* record = exception->ExceptionRecord;
  // The parameters: the length with the terminator, then the text.
  if (g_capture && record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
    const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    const size_t length = static_cast<size_t>(record->ExceptionInformation[0]);
    g_capture->lines_.emplace_back(text, strnlen(text, length));
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace lm3::host
