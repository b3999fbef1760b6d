#ifndef LUMORA_CORE_STANDARD_HASH_H
#define LUMORA_CORE_STANDARD_HASH_H

#include <list>
#include <map>
#include <string>

#include "core/hash_interface.h"
#include "core/wide_name.h"

namespace lm3 {

// The registry's map: an ordered tree whose keys point into strings owned by
// the map, so a caller's name need not outlive Add. A null name (a name
// reference that the effect file left empty) is never stored and never found.
class StandardHash : public HashInterface {
 public:
  StandardHash() = default;
  StandardHash(const StandardHash&) = delete;
  StandardHash& operator=(const StandardHash&) = delete;
  ~StandardHash() override = default;

  void Add(const char16_t* name, void* value) override;
  void Remove(const char16_t* name) override;
  void Clear() override;
  bool Contains(const char16_t* name) const override;
  void* Find(const char16_t* name, void* defaultValue) const override;

  // The owned key strings, for checking that Remove and Clear let go of them.
  std::size_t GetKeyStringCount() const { return keyStrings_.size(); }

 private:
  // Declared before the map so that the map, whose keys point into these
  // strings, is destroyed first.
  std::list<std::u16string> keyStrings_;
  std::map<const char16_t*, void*, WideNameLess> entries_;
};

}  // namespace lm3

#endif  // LUMORA_CORE_STANDARD_HASH_H
