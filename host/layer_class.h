// The host's Layer: an image of imageWidth x imageHeight 32-bit pixels with
// its writable buffer and pitch, and "update", which a plug-in calls after
// writing pixels. Scripts may add members of their own ("index",
// "d3dvisible", "type"); a layer without them simply lacks them.
//
// `new Layer(window, null)` makes a primary layer of a Window: the window
// keeps a layer manager for it and tells its drawing device when the layer
// comes, changes size and goes.
#pragma once

#include <cstdint>
#include <vector>

#include "host/script_object.h"

class tTJSNI_BaseLayer;

namespace lm3::host {

class WindowObject;

class LayerObject final : public ScriptObject {
 public:
  LayerObject(ScriptObject* layerClass, int width, int height);
  // A primary layer of `window`, with an empty image.
  LayerObject(ScriptObject* layerClass, WindowObject* window);

  // Reallocates the image (all pixels 0).
  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Rows stored bottom row first, so the pitch is negative.
  void StoreBottomUp(bool bottomUp) { bottomUp_ = bottomUp; }
  // Top image row and the step from one row to the next, in bytes.
  uint8_t* FirstRow();
  int32_t Pitch() const;
  uint32_t Pixel(int x, int y);
  // The pixels as they lie in memory (null for an empty image).
  const uint32_t* pixels() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  uint32_t* pixels() { return pixels_.empty() ? nullptr : pixels_.data(); }
  bool bottomUp() const { return bottomUp_; }
  // The window this layer is the primary layer of, or null.
  WindowObject* window() const { return window_; }
  void ForgetWindow() { window_ = nullptr; }
  int updates() const { return updates_; }
  void CountUpdate() { ++updates_; }

  tTJSNI_BaseLayer* native() { return reinterpret_cast<tTJSNI_BaseLayer*>(this); }
  static LayerObject* FromNative(tTJSNI_BaseLayer* layer) {
    return reinterpret_cast<LayerObject*>(layer);
  }

 protected:
  void OnInvalidate() override;

 private:
  WindowObject* window_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool bottomUp_ = false;
  std::vector<uint32_t> pixels_;
  int updates_ = 0;
};

// The Layer class object (one reference for the caller). Constructing takes
// an optional image width and height (default 0 x 0).
ClassObject* CreateLayerClass();

}  // namespace lm3::host
