// The effect player: a child of one target that plays effects in named
// slots with one camera for all of them.
#pragma once

#include <array>
#include <map>

#include "host/api/tjs_value.h"
#include "plugin/layer_object.h"

namespace lm3 {

// One named effect of a player.
struct EffectSlot {
  ttstr file;
  bool loop = false;
  // The world matrix, row-major for row vectors (translation in 12 to 14).
  std::array<float, 16> matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

class Lumora final : public LayerObject {
 public:
  // The class's factory: a new player; with an argument, its base is set
  // from the first one.
  static tjs_error Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param,
                          Lumora** object);

  explicit Lumora(iTJSDispatch2* owner) : LayerObject(owner) {}

  bool IsVisible() override { return visible_; }
  // The effects draw through the effect manager, which the player's module
  // brings; until a slot has loaded there is nothing to draw.
  void Draw(D3DAdaptor*) override {}

  bool GetVisible() const { return visible_; }
  void SetVisible(bool visible);
  bool GetMode2D() const { return mode2d_; }
  void SetMode2D(bool mode2d) { mode2d_ = mode2d; }
  bool IsPlaying() const;
  void SetPerspective(const std::array<float, 7>& perspective) { perspective_ = perspective; }
  const std::array<float, 7>& perspective() const { return perspective_; }
  void LoadEffect(const ttstr& name, const ttstr& file, bool loop);
  void Clear() { slots_.clear(); }
  // `m` holds the matrix for column vectors, row by row (translation in 3, 7
  // and 11); the slot stores it transposed. A missing slot is left alone.
  void SetMatrix(const ttstr& name, const std::array<float, 16>& m);
  const std::map<ttstr, EffectSlot>& slots() const { return slots_; }

 private:
  bool visible_ = false;
  bool mode2d_ = false;
  // Field of view, aspect ratio, near, far, eye x, y, z.
  std::array<float, 7> perspective_ = {40.0f, 1.3333334f, 0.1f, 1000.0f, 0.0f, 20.0f, -20.0f};
  std::map<ttstr, EffectSlot> slots_;
};

}  // namespace lm3
