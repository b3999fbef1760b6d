/*
 * Keeps the wide message of a host error and hands its UTF-8 form to std::runtime_error, so what()
 * can be printed as bytes.
 */
#include "host/host_exception.h"

#include <windows.h>

namespace lm3::host {

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  // This call only measures. With an explicit length no terminator is counted: U+00E9 followed by
  // "!" gives 3 bytes.
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

HostException::HostException(const std::wstring& message)
    : std::runtime_error(ToUtf8(message)), message_(message) {}

UnboundFunctionError::UnboundFunctionError(const std::wstring& signature)
    : HostException(L"unbound host function: " + signature), signature_(signature) {}

}  // namespace lm3::host
