// The host log: every line a plug-in writes, kept for tests and optionally
// echoed to standard error.
#pragma once

#include <string>
#include <vector>

namespace lm3::host {

class HostLog {
 public:
  struct Line {
    std::wstring text;
    bool important;
  };

  void Add(const std::wstring& text, bool important);
  const std::vector<Line>& lines() const { return lines_; }
  // Lines holding `part`.
  int CountContaining(const std::wstring& part) const;
  void Clear() { lines_.clear(); }
  void EchoToStandardError(bool echo) { echo_ = echo; }

 private:
  std::vector<Line> lines_;
  bool echo_ = false;
};

// Every "%1" of `message` replaced by `p1`.
std::wstring FormatMessageText(const std::wstring& message, const std::wstring& p1);

}  // namespace lm3::host
