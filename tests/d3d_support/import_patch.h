// Replaces one imported function of a loaded module by rewriting its import
// address table entry, so the module's own plain calls reach the replacement.
#pragma once

#include <windows.h>

namespace lm3::test {

// Points `module`'s import of `function` from `dll` (names compared without
// regard to case) at `replacement` for the object's life, then restores it.
class ImportPatch {
 public:
  ImportPatch(HMODULE module, const char* dll, const char* function, void* replacement);
  ~ImportPatch();
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  // False when the module does not import that function by name.
  bool installed() const { return slot_ != nullptr; }
  // The address the slot held before.
  void* original() const { return original_; }

 private:
  void** slot_ = nullptr;
  void* original_ = nullptr;
};

// The import address table slot of `function` from `dll` in `module`, or null.
void** FindImportSlot(HMODULE module, const char* dll, const char* function);

}  // namespace lm3::test
