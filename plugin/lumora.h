// The effect player: a child of one target that plays effects in named
// slots with one camera for all of them, through the target's shared effect
// manager.
#pragma once

#include <array>
#include <map>

#include "core/matrix.h"
#include "host/api/tjs_value.h"
#include "plugin/layer_object.h"

namespace lm3 {

class LMEffect;
class LMManager;
class LumoraModule;

// One named effect of a player. A slot with a file but no effect is a
// pending load, tried at each preparation of its player.
class EffectSlot {
 public:
  EffectSlot() = default;
  ~EffectSlot() { Unload(); }
  EffectSlot(const EffectSlot&) = delete;
  EffectSlot& operator=(const EffectSlot&) = delete;

  // Gives the effect back to its manager; file and loop flag stay.
  void Unload();
  // Loads the file through `manager` (nothing without one or without a
  // file); a file that does not load is logged and stays pending.
  void Load(LMManager* manager);
  void Prepare(LMManager* manager) {
    if (!effect_) Load(manager);
  }
  void Assign(LMManager* manager, const ttstr& file, bool loop);
  // `m` holds the matrix for column vectors, row by row (translation in 3, 7
  // and 11); the slot stores it transposed, for row vectors.
  void SetMatrix(const std::array<float, 16>& m);
  // One frame, with the manager's runtime current. A finished effect starts
  // again when the slot loops and is asked to stop otherwise. True while
  // the slot holds an effect.
  bool Update();
  void Draw();
  bool IsPlaying() const;

  const ttstr& file() const { return file_; }
  bool loop() const { return loop_; }
  // For row vectors (translation in elements 12 to 14).
  const Matrix44& matrix() const { return matrix_; }
  LMEffect* effect() const { return effect_; }

 private:
  // The manager that loaded the effect (null without one); the player holds
  // the reference on it.
  LMManager* manager_ = nullptr;
  LMEffect* effect_ = nullptr;
  Matrix44 matrix_ = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  ttstr file_;
  bool loop_ = false;
};

class Lumora final : public LayerObject {
 public:
  // The class's factory: a new player; with an argument, its base is set
  // from the first one.
  static tjs_error Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param,
                          Lumora** object);

  explicit Lumora(iTJSDispatch2* owner) : LayerObject(owner) {}
  // Gives every effect back before the slots and the parent go.
  ~Lumora() override;

  bool IsVisible() override { return visible_; }
  // Takes the target's shared manager (making the module when needed), then
  // tries every pending load.
  void PrepareDevice(D3DAdaptor* adaptor) override;
  // Gives every effect and the manager back; the slots stay pending.
  void ReleaseDevice() override;
  // Nothing at the reset itself: the target resets its modules after its
  // children, so the effects load at the player's next preparation, which
  // the target runs before drawing it, once the manager's device objects
  // are back.
  void OnDeviceReset(D3DAdaptor*) override {}
  bool Update() override;
  void Draw(D3DAdaptor* adaptor) override;

  bool GetVisible() const { return visible_; }
  void SetVisible(bool visible);
  bool GetMode2D() const { return mode2d_; }
  void SetMode2D(bool mode2d) { mode2d_ = mode2d; }
  bool IsPlaying() const;
  void SetPerspective(const std::array<float, 7>& perspective) { perspective_ = perspective; }
  const std::array<float, 7>& perspective() const { return perspective_; }
  void LoadEffect(const ttstr& name, const ttstr& file, bool loop);
  void Clear() { slots_.clear(); }
  // A missing slot is left alone.
  void SetMatrix(const ttstr& name, const std::array<float, 16>& m);
  const std::map<ttstr, EffectSlot>& slots() const { return slots_; }
  LMManager* manager() const { return manager_; }

 private:
  LumoraModule* GetOrCreateModule();

  LMManager* manager_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = false;
  bool mode2d_ = false;
  // Field of view (radians), aspect ratio, near, far, eye x, y, z.
  std::array<float, 7> perspective_ = {40.0f, 1.3333334f, 0.1f, 1000.0f, 0.0f, 20.0f, -20.0f};
  // In the host's string order, which is the order of update and draw.
  std::map<ttstr, EffectSlot> slots_;
};

}  // namespace lm3
