/*
 * Remembers one module handle and falls back to the running executable's without it.
 */
#include "plugin/module_handle.h"

namespace lm3 {
namespace {
HMODULE g_module = nullptr;
}

void SetPluginModuleHandle(HMODULE module) { g_module = module; }

HMODULE GetPluginModuleHandle() { return g_module ? g_module : GetModuleHandleW(nullptr); }

}  // namespace lm3
