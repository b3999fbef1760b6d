#ifndef LUMORA_CORE_LOG_SINK_H
#define LUMORA_CORE_LOG_SINK_H

namespace lm3 {

// Where the runtime and the renderer report a failure as one line of text.
// The host side points it at its own log; a sink without a writer drops the
// lines.
struct LogSink {
  void (*Write)(const char* line, void* user) = nullptr;
  void* User = nullptr;

  void operator()(const char* line) const {
    if (Write != nullptr) Write(line, User);
  }
};

}  // namespace lm3

#endif  // LUMORA_CORE_LOG_SINK_H
