#ifndef LUMORA_CORE_WIDE_NAME_H
#define LUMORA_CORE_WIDE_NAME_H

namespace lm3 {

// Orders zero-terminated UTF-16 names by their code units as unsigned
// numbers; a proper prefix sorts first. No case folding, no locale.
bool CompareWideNames(const char16_t* a, const char16_t* b);

struct WideNameLess {
  bool operator()(const char16_t* a, const char16_t* b) const { return CompareWideNames(a, b); }
};

}  // namespace lm3

#endif  // LUMORA_CORE_WIDE_NAME_H
