// Names between the host's text (tjs_char, UTF-16 in wchar_t) and the
// runtime's (char16_t): the same code units, copied.
#pragma once

#include <string>

#include "host/api/ttstr.h"

namespace lm3 {

inline ttstr ToHostText(const char16_t* text) {
  std::wstring host;
  for (; *text != 0; ++text) host += static_cast<wchar_t>(*text);
  return ttstr(std::move(host));
}

// A line the runtime writes (ASCII), widened unit by unit.
inline ttstr ToHostText(const char* text) {
  return ttstr(std::wstring(text, text + std::char_traits<char>::length(text)));
}

inline std::u16string ToRuntimeText(const ttstr& text) {
  return std::u16string(text.str().begin(), text.str().end());
}

}  // namespace lm3
