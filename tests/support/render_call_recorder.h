#ifndef LUMORA_TESTS_SUPPORT_RENDER_CALL_RECORDER_H
#define LUMORA_TESTS_SUPPORT_RENDER_CALL_RECORDER_H

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/render_services.h"

namespace lm3::test {

// One call that the runtime made on the rendering services.
struct RenderCall {
  // Qualified as declared, e.g. "EffectRenderer::SetCullMode".
  std::string Name;
  // The object called on (renderer, render context, constant block or
  // draw-table set), null for the model functions.
  const void* Object = nullptr;
  // The plain arguments in order, comma separated ("1,0" for on, force).
  std::string Arguments;
  // The one pointer or reference argument (DrawInfo, matrix, vector, model
  // data), null when there is none.
  const void* Pointer = nullptr;
};

// The tests' stand-in for the rendering code records every call here, in
// order. One recorder per process; Clear it at the start of each test.
class RenderCallRecorder {
 public:
  static RenderCallRecorder& Instance();

  // Forgets the calls and the observer.
  void Clear();
  void Record(const char* name, const void* object, std::string arguments = {},
              const void* pointer = nullptr);

  const std::vector<RenderCall>& Calls() const { return calls_; }
  // Just the names, for comparing call orders.
  std::vector<std::string> Names() const;

  // Called with each call as it is recorded, for tests that look at the
  // runtime's state at the moment of a call.
  std::function<void(const RenderCall&)> Observer;

 private:
  std::vector<RenderCall> calls_;
};

// The one recorder, as the stand-ins reach it.
inline RenderCallRecorder& Recorder() { return RenderCallRecorder::Instance(); }

// The plain arguments of a call as the recorder keeps them: "1,0".
std::string JoinArguments(std::initializer_list<long long> values);

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_RENDER_CALL_RECORDER_H
