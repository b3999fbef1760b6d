#ifndef LUMORA_TESTS_SUPPORT_REGISTERED_MODEL_H
#define LUMORA_TESTS_SUPPORT_REGISTERED_MODEL_H

// A model file loaded into the renderer's platform-free model resource and
// registered by name in the current runtime context's model map, as the
// effect manager registers its models: for tests of what finds models by
// name. The map is the test's own while the object lives; the one attached
// before is put back afterwards.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_registry.h"
#include "core/runtime_globals.h"
#include "core/standard_hash.h"
#include "render/model_resource.h"

namespace lm3::test {

class RegisteredModel {
 public:
  RegisteredModel(std::u16string name, std::vector<std::uint8_t> file)
      : name_(std::move(name)), file_(std::move(file)) {
    HashInterface*& map = GetResourceRegistry().Maps[ResourceTypeConst_Model];
    previous_ = map;
    map = &models_;
    loaded_ = model_.Take(file_.data(), file_.size());
    models_.Add(name_.c_str(), static_cast<model::HandleBase*>(&model_));
    const auto address =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(name_.c_str()));
    std::memcpy(nameField_, &address, sizeof address);
  }
  ~RegisteredModel() { GetResourceRegistry().Maps[ResourceTypeConst_Model] = previous_; }
  RegisteredModel(const RegisteredModel&) = delete;
  RegisteredModel& operator=(const RegisteredModel&) = delete;

  bool Loaded() const { return loaded_; }
  // A record field that names the model, as a relocated string reference.
  const void* NameField() const { return nameField_; }
  const void* Data() const { return model_.GetData(); }
  const model::HandleBase& Handle() const { return model_; }

 private:
  // The resource without a device: nothing to draw.
  class Model : public model::ModelResource {
   public:
    bool Take(void* data, std::size_t size) { return TakeData(data, size, LogSink{}); }
    void Draw(const ModelDrawParams&, DrawInfo&, const NodeDrawParams&) override {}
  };

  std::u16string name_;
  std::vector<std::uint8_t> file_;
  StandardHash models_;
  HashInterface* previous_ = nullptr;
  Model model_;
  bool loaded_ = false;
  alignas(4) std::uint8_t nameField_[4] = {};
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_SUPPORT_REGISTERED_MODEL_H
