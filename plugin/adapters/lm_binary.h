#ifndef LUMORA_PLUGIN_ADAPTERS_LM_BINARY_H
#define LUMORA_PLUGIN_ADAPTERS_LM_BINARY_H

#include <vector>

#include "core/effect_file_validation.h"
#include "core/resource_handles.h"
#include "plugin/adapters/file_block.h"
#include "plugin/adapters/lm_object.h"

namespace lm3 {

// One loaded effect file: the whole file in one block, read in place by the
// runtime once it is relocated. Besides the bytes it remembers the textures,
// models and other effect files its load took a use of, so that giving it
// back releases exactly those and nothing that another file took.
class LMBinary final : public LMObject, public lmsln::HandleBase {
 public:
  // What the load of this file acquired, by the names in its own tables
  // (pointers into the file, valid while it lives). A name appears once per
  // use taken.
  struct Acquired {
    std::vector<const char16_t*> textures;
    std::vector<const char16_t*> models;
    std::vector<const char16_t*> effectFiles;
  };

  // Takes the bytes of a file just read from storage, validates them and
  // relocates them in place. Bytes from storage are never taken as
  // relocated already: a stored file with the relocated mark is refused. On
  // a fault the binary holds nothing.
  res::EffectFileFault Load(FileBlock block);

  void* GetData() override { return block_.data(); }
  void* Data() const { return block_.data(); }

  Acquired& acquired() { return acquired_; }

 private:
  FileBlock block_;
  Acquired acquired_;
};

}  // namespace lm3

#endif  // LUMORA_PLUGIN_ADAPTERS_LM_BINARY_H
