// The exception the host raises for script errors (TVPThrowExceptionMessage)
// and for host functions a plug-in asks for but the host does not export.
#pragma once

#include <stdexcept>
#include <string>

namespace lm3::host {

class HostException : public std::runtime_error {
 public:
  explicit HostException(const std::wstring& message);
  const std::wstring& message() const { return message_; }

 private:
  std::wstring message_;
};

class UnboundFunctionError : public HostException {
 public:
  explicit UnboundFunctionError(const std::wstring& signature);
  const std::wstring& signature() const { return signature_; }

 private:
  std::wstring signature_;
};

// UTF-16 to UTF-8, for messages on byte streams.
std::string ToUtf8(const std::wstring& text);

}  // namespace lm3::host
