/*
 * Keeps one process-wide pointer to the current context, with null standing for the default.
 * Setting returns the raw pointer, so passing a returned null back restores the default.
 */
#include "core/runtime_context.h"

namespace lm3 {

namespace {

RuntimeContext& DefaultRuntimeContext() {
  static RuntimeContext context;
  return context;
}

// Null while the default context serves.
RuntimeContext* currentContext = nullptr;

}  // namespace

RuntimeContext& GetCurrentRuntimeContext() {
  return currentContext != nullptr ? *currentContext : DefaultRuntimeContext();
}

RuntimeContext* SetCurrentRuntimeContext(RuntimeContext* context) {
  RuntimeContext* previous = currentContext;
  currentContext = context;
  return previous;
}

}  // namespace lm3
