#ifndef LUMORA_PLUGIN_ADAPTERS_LM_OBJECT_H
#define LUMORA_PLUGIN_ADAPTERS_LM_OBJECT_H

namespace lm3 {

// The reference-counted base of the runtime adapters and the effect manager.
// The creator holds the first reference; the object deletes itself when its
// count falls below 1. Only the host's thread uses them, so the count is a
// plain integer.
class LMObject {
 public:
  LMObject() = default;
  virtual ~LMObject() = default;
  LMObject(const LMObject&) = delete;
  LMObject& operator=(const LMObject&) = delete;

  // The new count.
  int AddRef() { return ++refCount_; }
  void Release() {
    if (--refCount_ < 1) delete this;
  }
  int GetRefCount() const { return refCount_; }

 private:
  int refCount_ = 1;
};

}  // namespace lm3

#endif  // LUMORA_PLUGIN_ADAPTERS_LM_OBJECT_H
