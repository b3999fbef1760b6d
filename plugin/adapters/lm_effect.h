#ifndef LUMORA_PLUGIN_ADAPTERS_LM_EFFECT_H
#define LUMORA_PLUGIN_ADAPTERS_LM_EFFECT_H

#include <string>

#include "plugin/adapters/lm_object.h"

namespace lm3 {

class DrawInfo;
class LMBinary;
class SequentialVertex;
struct ControlNullObject;

// One playing copy of an effect: the runtime's instance built from a loaded
// effect file, and the file name it came from. It takes no use of its file:
// the effect manager counts the file's uses per effect it hands out. Every
// operation runs with the manager's runtime context current.
class LMEffect final : public LMObject {
 public:
  LMEffect() = default;
  // Destroys the instance through the runtime's factory.
  ~LMEffect() override;

  // Builds the instance; false when the runtime cannot build it.
  bool Init(LMBinary& effectFile, std::u16string name);
  // Advances the instance by `delta` frames.
  void Update(float delta);
  // Fills this frame's vertices into the locked current vertex buffer, then
  // issues the draws (defined with the vertex manager, in the plug-in's
  // Windows half).
  void Draw(SequentialVertex& vertexManager, DrawInfo& drawInfo);

  std::u16string GetName() const { return name_; }
  ControlNullObject* instance() const { return instance_; }

 private:
  ControlNullObject* instance_ = nullptr;
  float generationRate_ = 1.0f;
  std::u16string name_;
};

}  // namespace lm3

#endif  // LUMORA_PLUGIN_ADAPTERS_LM_EFFECT_H
