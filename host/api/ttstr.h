// The host's string: UTF-16 text with value semantics.
#pragma once

#include <string>

#include "host/api/tjs_base.h"

// Wraps one std::wstring, so each copy owns its text and a plain literal can be passed wherever a
// string is expected. Numbers convert only when the constructor is named.
class tTJSString {
 public:
  tTJSString() = default;
  // A null pointer becomes the empty string, because std::wstring must not be built from null.
  tTJSString(const tjs_char* text) : text_(text ? text : L"") {}  // NOLINT: implicit like a literal
  tTJSString(std::wstring text) : text_(std::move(text)) {}       // NOLINT
  explicit tTJSString(tjs_int value) : text_(std::to_wstring(value)) {}
  explicit tTJSString(tjs_int64 value) : text_(std::to_wstring(value)) {}

  const tjs_char* c_str() const { return text_.c_str(); }
  const std::wstring& str() const { return text_; }
  // Counts UTF-16 code units, so a character stored as a surrogate pair counts as 2.
  tjs_int GetLen() const { return static_cast<tjs_int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }

  tTJSString& operator+=(const tTJSString& other) {
    text_ += other.text_;
    return *this;
  }
  // The left operand is a copy, so appending to it leaves the caller's string unchanged.
  friend tTJSString operator+(tTJSString a, const tTJSString& b) { return a += b; }
  friend bool operator==(const tTJSString& a, const tTJSString& b) { return a.text_ == b.text_; }
  friend bool operator!=(const tTJSString& a, const tTJSString& b) { return a.text_ != b.text_; }
  // Ordered by UTF-16 code units.
  friend bool operator<(const tTJSString& a, const tTJSString& b) { return a.text_ < b.text_; }

 private:
  std::wstring text_;
};

using ttstr = tTJSString;
