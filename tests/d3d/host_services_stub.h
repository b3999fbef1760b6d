// What the tests see of the adaptor's host services.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lm3::test {

// A host exception, as the stand-in services raise it.
struct HostException {
  std::wstring message;
};

// Every line written to the host log, oldest first.
std::vector<std::wstring>& HostLog();

// The module searched for the shader resources.
HMODULE& ShaderModule();

}  // namespace lm3::test
