/*
 * Stores log lines in order of arrival, echoing them as UTF-8 when asked, and fills the
 * placeholder in message texts.
 */
#include "host/host_log.h"

#include <cstdio>

#include "host/host_exception.h"

namespace lm3::host {

void HostLog::Add(const std::wstring& text, bool important) {
  lines_.push_back({text, important});
  if (echo_) {
    std::string line = ToUtf8(text);
    std::fprintf(stderr, "%s%s\n", important ? "(important) " : "", line.c_str());
    std::fflush(stderr);
  }
}

int HostLog::CountContaining(const std::wstring& part) const {
  int count = 0;
  for (const Line& line : lines_)
    if (line.text.find(part) != std::wstring::npos) ++count;
  return count;
}

std::wstring FormatMessageText(const std::wstring& message, const std::wstring& p1) {
  std::wstring text;
  for (size_t i = 0; i < message.size(); ++i) {
    // Inserted text is not scanned again: "a%1b" with p1 "%1" gives "a%1b". A "%" at the very end
    // is copied as it is.
    if (message[i] == L'%' && i + 1 < message.size() && message[i + 1] == L'1') {
      text += p1;
      ++i;
    } else {
      text += message[i];
    }
  }
  return text;
}

}  // namespace lm3::host
