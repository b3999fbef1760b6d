/*
 * Turns the words of the command line into a PlayerOptions, or into an error text at the first
 * word that does not fit. ParsePlayerOptions walks the words once and passes numeric values to
 * small strict parsers, which check each number whole before storing it. Options may stand before
 * or after the effect file, and a repeated option replaces the earlier value. After a failure the
 * options may be half filled, so they are usable only when the result is true.
 */
#include "host/player/player_options.h"

#include <cmath>
#include <cwchar>
#include <limits>

#include "host/host_exception.h"

namespace lm3::player {

// The size, frame count, clear colour and folder defaults repeat the initial values in
// PlayerOptions, so a change there needs one here. The camera and matrix defaults are the
// plug-in's own: without those options Run makes no call for them.
const char kUsage[] =
    "usage: player [--size WxH] [--frames N] [--loop] [--clear 0xAARRGGBB] [--out DIR]\n"
    "              [--mode2d] [--perspective FOV,ASPECT,NEAR,FAR,EYEX,EYEY,EYEZ]\n"
    "              [--matrix M1,...,M16] EFFECT_FILE\n"
    "  --size WxH            size of the target and the frames (default 256x256)\n"
    "  --frames N            number of frames to render (default 60)\n"
    "  --loop                play the effect in a loop\n"
    "  --clear 0xAARRGGBB    clear colour of the target (default 0xFF000000)\n"
    "  --out DIR             folder for frame-NNNN.png and contact-sheet.png (default out)\n"
    "  --mode2d              draw with the flat camera (the target's size, centred)\n"
    "  --perspective ...     the perspective camera: field of view (radians), aspect\n"
    "                        ratio, near and far plane, eye position; looks at the origin\n"
    "                        (default 40,1.3333334,0.1,1000,0,20,-20)\n"
    "  --matrix M1,...,M16   the effect's placement, column vectors row by row: the\n"
    "                        translation is M4, M8, M12 (default identity)\n";

namespace {

// Large enough for any sensible run; the player holds one frame and the
// contact sheet at a time.
constexpr int kMaxSide = 4096;
// With 10000 frames the last index is 9999, which still fits the four digits of the frame file
// names.
constexpr int kMaxFrames = 10000;

// A decimal number of 1 to `limit` made only of digits.
bool ParseCount(const std::wstring& text, int limit, int& value) {
  // Five digits are enough for both limits and keep the sum far from overflow. Leading zeros count
  // towards the length: "00060" is 60, "000060" is refused.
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

// Splits at the first x: "640x480" gives 640 and 480. "640x" fails on its empty second part, and
// "640x480x2" fails because "480x2" is not all digits.
bool ParseSize(const std::wstring& text, int& width, int& height) {
  size_t x = text.find_first_of(L"xX");
  if (x == std::wstring::npos) return false;
  return ParseCount(text.substr(0, x), kMaxSide, width) &&
         ParseCount(text.substr(x + 1), kMaxSide, height);
}

// "0x" and one to eight hexadecimal digits.
bool ParseColour(const std::wstring& text, uint32_t& colour) {
  // The longest accepted text is 10 characters, the prefix and 8 digits, so the shifts below never
  // push a digit out of the 32 bits.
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
    // Digits fill up from the low end, so a short value has zero high bytes: "0xFF" becomes
    // 0x000000FF, full blue with alpha 0.
    value = value << 4 | digit;
  }
  colour = value;
  return true;
}

// One decimal number that is finite as a float, and nothing after it.
bool ParseNumber(const std::wstring& text, float& number) {
  if (text.empty()) return false;
  wchar_t* stop = nullptr;
  const double value = std::wcstod(text.c_str(), &stop);
  // wcstod stops at the first character it cannot use, so "1.5m" is caught by the stop position.
  // The range test is written as a negated <= because a comparison with NaN is false: NaN is
  // refused along with infinity and values such as 1e39.
  if (stop != text.c_str() + text.size() || !(std::fabs(value) <= std::numeric_limits<float>::max()))
    return false;
  number = static_cast<float>(value);
  return true;
}

// Exactly N numbers separated by commas.
template <size_t N>
bool ParseNumbers(const std::wstring& text, std::array<float, N>& numbers) {
  size_t start = 0;
  for (size_t i = 0; i < N; ++i) {
    size_t end = text.find(L',', start);
    // A comma must follow every number but the last. For N = 3, "1,2" fails at i = 1, where no
    // comma is left, and "1,2,3,4" fails at i = 2, where one still follows.
    if ((end == std::wstring::npos) != (i + 1 == N)) return false;
    if (end == std::wstring::npos) end = text.size();
    if (!ParseNumber(text.substr(start, end - start), numbers[i])) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool ParsePlayerOptions(const std::vector<std::wstring>& arguments, PlayerOptions& options,
                        std::string& error) {
  options = PlayerOptions();
  bool haveFile = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // again. The word is taken whatever it looks like, which lets a matrix begin with a minus
    // sign.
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
    } else if (argument == L"--mode2d") {
      options.mode2d = true;
    } else if (argument == L"--perspective") {
      if (!value(text)) return false;
      // Parsed into a local array first, so that the optional is set only when all seven numbers
      // are good.
      std::array<float, 7> perspective;
      if (!ParseNumbers(text, perspective)) {
        error = "bad --perspective '" + host::ToUtf8(text) +
                "' (FOV,ASPECT,NEAR,FAR,EYEX,EYEY,EYEZ: seven numbers)";
        return false;
      }
      options.perspective = perspective;
    } else if (argument == L"--matrix") {
      if (!value(text)) return false;
      std::array<float, 16> matrix;
      if (!ParseNumbers(text, matrix)) {
        error = "bad --matrix '" + host::ToUtf8(text) + "' (sixteen numbers separated by commas)";
        return false;
      }
      options.matrix = matrix;
    } else if (argument.size() > 1 && argument[0] == L'-') {
      error = "unknown option '" + host::ToUtf8(argument) + "'";
      return false;
    } else if (haveFile) {
      error = "more than one effect file";
      return false;
    } else {
      // A lone "-" also lands here, since an option needs more than one character. An empty word
      // does too, and the check after the loop refuses it.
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
