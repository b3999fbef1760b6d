/*
 * Keeps the process-wide log of rendering calls: Record appends an entry and then notifies the
 * observer, and Names reduces the log to its order.
 */
#include "tests/support/render_call_recorder.h"

#include <utility>

namespace lm3::test {

RenderCallRecorder& RenderCallRecorder::Instance() {
  static RenderCallRecorder recorder;
  return recorder;
}

void RenderCallRecorder::Clear() { *this = RenderCallRecorder(); }

void RenderCallRecorder::Record(const char* name, const void* object, std::string arguments,
                                const void* pointer) {
  calls_.push_back(RenderCall{name, object, std::move(arguments), pointer});
  // The entry is stored first, so an observer already finds it last in Calls(). Its reference
  // points into the vector and may dangle after another Record.
  if (Observer) {
    Observer(calls_.back());
  }
}

std::vector<std::string> RenderCallRecorder::Names() const {
  std::vector<std::string> names;
  names.reserve(calls_.size());
  for (const RenderCall& call : calls_) {
    names.push_back(call.Name);
  }
  return names;
}

std::string JoinArguments(std::initializer_list<long long> values) {
  std::string text;
  for (long long value : values) {
    if (!text.empty()) {
      text += ',';
    }
    text += std::to_string(value);
  }
  return text;
}

}  // namespace lm3::test
