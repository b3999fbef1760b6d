// The drawing device's child for one host layer manager: a texture that the
// host's bitmap deliveries fill, drawn over the device's destination with the
// blend mode of the primary layer's type. It has no script object, so it
// registers no glue and is absent from the device's `children`.
#pragma once

#include <memory>

#include "host/api/draw_device.h"
#include "plugin/layer_object.h"

namespace lm3 {

class DrawDeviceD3D;
class LayerTexture;

class LayerManagerInfo final : public LayerObject {
 public:
  // Joins `device` as a child with the index of the primary layer.
  LayerManagerInfo(DrawDeviceD3D* device, HostLayerManager* manager);
  ~LayerManagerInfo() override;

  // Visible while the primary layer's "d3dvisible" (1 without one) is above 0.
  bool IsVisible() override;
  // Makes the texture at the layer's image size and asks the host to deliver
  // the whole image again.
  void PrepareDevice(D3DAdaptor* adaptor) override;
  void ReleaseDevice() override;
  void Draw(D3DAdaptor* adaptor) override;
  // Asks the host to deliver the layer part under the window rectangle again.
  void Invalidate(const tTVPRect& rect) override;

  // Takes the primary layer's "index" (0 without one) as the drawing order.
  void RefreshIndex();

  // A bitmap completion: Start locks the texture, each delivery copies a
  // part of the host's 32-bit bitmap into it, End unlocks it.
  void StartBitmapCompletion();
  void DeliverBitmap(tjs_int x, tjs_int y, const void* bits, const BITMAPINFO* info,
                     const tTVPRect& cliprect);
  void EndBitmapCompletion();

  LayerTexture* texture() const { return texture_.get(); }

 private:
  // An integer member of the primary layer, or `fallback` without one.
  tjs_int LayerInteger(const tjs_char* name, tjs_int fallback) const;
  void UnlockTexture();

  DrawDeviceD3D* device_;
  HostLayerManager* manager_;
  // Lent by the host for as long as the layer lives (no reference taken).
  iTJSDispatch2* primaryLayer_;
  tjs_int textureWidth_ = 0;
  tjs_int textureHeight_ = 0;
  std::unique_ptr<LayerTexture> texture_;
  uint8_t* lockedBits_ = nullptr;
  int pitch_ = 0;
  bool reportLockFailure_ = true;
};

}  // namespace lm3
