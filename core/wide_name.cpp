#include "core/wide_name.h"

namespace lm3 {

bool CompareWideNames(const char16_t* a, const char16_t* b) {
  // char16_t is unsigned, and the terminating 0 is below every code unit.
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a < *b;
}

}  // namespace lm3
