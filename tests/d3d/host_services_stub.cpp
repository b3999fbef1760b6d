// The adaptor's host services for these tests: exceptions become C++
// exceptions the tests catch, log lines are kept, and the shader resources
// are looked up in a module the test chooses (this executable by default).
#include "tests/d3d/host_services_stub.h"

#include "plugin/d3d/host_services.h"

namespace lm3 {

namespace test {

std::vector<std::wstring>& HostLog() {
  static std::vector<std::wstring> log;
  return log;
}

HMODULE& ShaderModule() {
  static HMODULE module = GetModuleHandleW(nullptr);
  return module;
}

}  // namespace test

void ThrowHostException(const wchar_t* message) { throw test::HostException{message}; }

void AddHostLog(const wchar_t* text) { test::HostLog().push_back(text); }

HMODULE PluginModuleHandle() { return test::ShaderModule(); }

}  // namespace lm3
