#include "host/player/player_options.h"


#include "host/host_exception.h"

namespace lm3::player {

const char kUsage[] =
    "usage: player [--size WxH] [--frames N] [--loop] [--clear 0xAARRGGBB] [--out DIR] "
    "EFFECT_FILE\n"
    "  --size WxH            size of the target and the frames (default 256x256)\n"
    "  --frames N            number of frames to render (default 60)\n"
    "  --loop                play the effect in a loop\n"
    "  --clear 0xAARRGGBB    clear colour of the target (default 0xFF000000)\n"
    "  --out DIR             folder for frame-NNNN.png and contact-sheet.png (default out)\n";

namespace {

// Large enough for any sensible run; the player holds one frame and the
// contact sheet at a time.
constexpr int kMaxSide = 4096;
constexpr int kMaxFrames = 10000;

// A decimal number of 1 to `limit` made only of digits.
bool ParseCount(const std::wstring& text, int limit, int& value) {
  if (text.empty() || text.size() > 5) return false;
  long long number = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    number = number * 10 + (c - L'0');
  }
  if (number < 1 || number > limit) return false;
  value = static_cast<int>(number);
  return true;
}

bool ParseSize(const std::wstring& text, int& width, int& height) {
  size_t x = text.find_first_of(L"xX");
  if (x == std::wstring::npos) return false;
  return ParseCount(text.substr(0, x), kMaxSide, width) &&
         ParseCount(text.substr(x + 1), kMaxSide, height);
}

// "0x" and one to eight hexadecimal digits.
bool ParseColour(const std::wstring& text, uint32_t& colour) {
  if (text.size() < 3 || text.size() > 10 || text[0] != L'0' || (text[1] != L'x' && text[1] != L'X'))
    return false;
  uint32_t value = 0;
  for (size_t i = 2; i < text.size(); ++i) {
    wchar_t c = text[i];
    uint32_t digit;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    else return false;
    value = value << 4 | digit;
  }
  colour = value;
  return true;
}

}  // namespace

bool ParsePlayerOptions(const std::vector<std::wstring>& arguments, PlayerOptions& options,
                        std::string& error) {
  options = PlayerOptions();
  bool haveFile = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    auto value = [&](std::wstring& out) {
      if (i + 1 >= arguments.size()) {
        error = host::ToUtf8(argument) + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::wstring text;
    if (argument == L"--loop") {
      options.loop = true;
    } else if (argument == L"--size") {
      if (!value(text)) return false;
      if (!ParseSize(text, options.width, options.height)) {
        error = "bad --size '" + host::ToUtf8(text) + "' (WxH, each 1 to 4096)";
        return false;
      }
    } else if (argument == L"--frames") {
      if (!value(text)) return false;
      if (!ParseCount(text, kMaxFrames, options.frames)) {
        error = "bad --frames '" + host::ToUtf8(text) + "' (1 to 10000)";
        return false;
      }
    } else if (argument == L"--clear") {
      if (!value(text)) return false;
      if (!ParseColour(text, options.clearColor)) {
        error = "bad --clear '" + host::ToUtf8(text) + "' (0xAARRGGBB)";
        return false;
      }
    } else if (argument == L"--out") {
      if (!value(options.outputFolder)) return false;
      if (options.outputFolder.empty()) {
        error = "--out needs a folder";
        return false;
      }
    } else if (argument.size() > 1 && argument[0] == L'-') {
      error = "unknown option '" + host::ToUtf8(argument) + "'";
      return false;
    } else if (haveFile) {
      error = "more than one effect file";
      return false;
    } else {
      options.effectFile = argument;
      haveFile = true;
    }
  }
  if (!haveFile || options.effectFile.empty()) {
    error = "no effect file";
    return false;
  }
  return true;
}

}  // namespace lm3::player
