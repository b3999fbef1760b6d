#ifndef LUMORA_CORE_HASH_INTERFACE_H
#define LUMORA_CORE_HASH_INTERFACE_H

namespace lm3 {

// A map from a zero-terminated UTF-16 name to an untyped, unowned pointer.
class HashInterface {
 public:
  virtual ~HashInterface() = default;
  // Keeps an entry already present under the name.
  virtual void Add(const char16_t* name, void* value) = 0;
  virtual void Remove(const char16_t* name) = 0;
  virtual void Clear() = 0;
  virtual bool Contains(const char16_t* name) const = 0;
  virtual void* Find(const char16_t* name, void* defaultValue) const = 0;
};

}  // namespace lm3

#endif  // LUMORA_CORE_HASH_INTERFACE_H
