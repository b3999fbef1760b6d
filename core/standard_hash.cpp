/*
 * Keeps a name-to-pointer map whose keys are pointers into strings held in a list, so the two
 * containers must change together.
 */
#include "core/standard_hash.h"

namespace lm3 {

void StandardHash::Add(const char16_t* name, void* value) {
  // A duplicate name keeps its first value, and no second string is stored.
  if (name == nullptr || Contains(name)) {
    return;
  }
  keyStrings_.emplace_back(name);
  entries_.emplace(keyStrings_.back().c_str(), value);
}

void StandardHash::Remove(const char16_t* name) {
  if (name == nullptr) {
    return;
  }
  // The entry goes first: its key points into the string freed next.
  entries_.erase(name);
  keyStrings_.remove(std::u16string(name));
}

void StandardHash::Clear() {
  entries_.clear();
  keyStrings_.clear();
}

bool StandardHash::Contains(const char16_t* name) const {
  return name != nullptr && entries_.count(name) != 0;
}

void* StandardHash::Find(const char16_t* name, void* defaultValue) const {
  if (name == nullptr) {
    return defaultValue;
  }
  const auto found = entries_.find(name);
  return found != entries_.end() ? found->second : defaultValue;
}

}  // namespace lm3
