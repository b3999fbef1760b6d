/*
 * Turns the bitmap deliveries of a host layer manager into one textured draw per frame.
 * PrepareDevice makes the texture and asks for the whole image; the host's deliveries then come
 * between StartBitmapCompletion and EndBitmapCompletion and are copied through the lock pointer
 * these calls share. Draw puts the result over the device's corners. Order, visibility and blend
 * type are read from the primary layer's script members, each with a fallback for a missing one.
 */
#include "plugin/layer_manager_info.h"

#include <cstring>

#include "plugin/d3d/d3d_adaptor.h"
#include "plugin/d3d/layer_texture.h"
#include "plugin/draw_device_d3d.h"
#include "plugin/tvp_functions.h"

namespace lm3 {
namespace {

constexpr uint32_t kOpaqueCopy = 6;

// The adaptor's blend mode for a host layer type: alpha, additive,
// subtractive, multiplicative and screen layers blend, any other is copied.
uint32_t BlendModeForLayerType(tjs_int type) {
  switch (type) {
    case 2:
      return 0;
    case 3:
      return 1;
    case 4:
      return 2;
    case 5:
      return 3;
    case 11:
      return 4;
    // A layer without a "type" arrives here too, since Draw passes 0 for it.
    default:
      return kOpaqueCopy;
  }
}

}  // namespace

LayerManagerInfo::LayerManagerInfo(DrawDeviceD3D* device, HostLayerManager* manager)
    : LayerObject(nullptr),
      device_(device),
      manager_(manager),
      primaryLayer_(TVPGetObjectFrom_NI_BaseLayer(manager->GetLayerObject())) {
  // The index comes first: without a parent SetIndex only stores the value, so SetParent then
  // inserts the child once, at its final place.
  RefreshIndex();
  SetParent(device);
}

LayerManagerInfo::~LayerManagerInfo() { ReleaseDevice(); }

tjs_int LayerManagerInfo::LayerInteger(const tjs_char* name, tjs_int fallback) const {
  if (!primaryLayer_) return fallback;
  tTJSVariant value;
  // The flag makes a missing member fail, which leads to the caller's fallback; a layer without
  // "d3dvisible" therefore counts as 1 and is shown.
  if (TjsFailed(primaryLayer_->PropGet(kTjsMemberMustExist, name, &value, primaryLayer_)))
    return fallback;
  return static_cast<tjs_int>(value.AsInteger());
}

void LayerManagerInfo::RefreshIndex() { SetIndex(LayerInteger(L"index", 0)); }

bool LayerManagerInfo::IsVisible() { return LayerInteger(L"d3dvisible", 1) > 0; }

void LayerManagerInfo::PrepareDevice(D3DAdaptor* adaptor) {
  // An existing texture is kept, so a repeated call neither makes another nor asks for a new
  // delivery.
  if (texture_) return;
  tjs_int width = 0;
  tjs_int height = 0;
  // With no usable size there is still no texture, and a later call tries again.
  if (!manager_->GetLayerImageSize(width, height) || width < 1 || height < 1) return;
  textureWidth_ = width;
  textureHeight_ = height;
  texture_.reset(adaptor->CreateLayerTexture(width, height));
  tTVPRect whole;
  whole.right = width;
  whole.bottom = height;
  manager_->RequestRedelivery(whole);
}

void LayerManagerInfo::UnlockTexture() {
  // Without a lock this does nothing, so an End after a failed Start is harmless.
  if (!lockedBits_) return;
  texture_->Unlock();
  lockedBits_ = nullptr;
}

void LayerManagerInfo::ReleaseDevice() {
  if (!texture_) return;
  // The lock goes before the texture does: lockedBits_ points into it, and a later delivery would
  // otherwise write to released memory.
  UnlockTexture();
  texture_.reset();
}

void LayerManagerInfo::Invalidate(const tTVPRect& rect) {
  tTVPRect source = rect;
  device_->MapDestToSource(manager_, source.left, source.top);
  device_->MapDestToSource(manager_, source.right, source.bottom);
  // One more pixel each way, for the part a scaled-down pixel only touches.
  source.right += 1;
  source.bottom += 1;
  manager_->RequestRedelivery(source);
}

void LayerManagerInfo::Draw(D3DAdaptor* adaptor) {
  if (!adaptor || !texture_) return;
  // The halves are taken in whole numbers before the conversion: a width of 641 gives an origin of
  // -320, not -320.5.
  adaptor->SetOrigin(DoublePoint{static_cast<double>(-(device_->width() / 2)),
                                 static_cast<double>(-(device_->height() / 2))});
  adaptor->SetBlendMode(BlendModeForLayerType(LayerInteger(L"type", 0)));
  adaptor->BindLayerTexture(*texture_);
  const uint32_t colours[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  adaptor->DrawGrid(device_->corners(), colours, 1, 1);
}

void LayerManagerInfo::StartBitmapCompletion() {
  if (!texture_) return;
  if (lockedBits_) {
    TVPAddImportantLog(
        L"Passthrough: texture has already been locked (StartBitmapCompletion() has been called "
        L"twice without EndBitmapCompletion()), unlocking the texture.");
    // Locking again over an open lock would overwrite lockedBits_ and leave the first lock without
    // its Unlock.
    UnlockTexture();
  }
  lockedBits_ = static_cast<uint8_t*>(texture_->Lock(&pitch_));
  if (!lockedBits_) {
    // Logged once per object, as the flag is not set again; with lockedBits_ null the deliveries
    // that follow are dropped.
    if (reportLockFailure_)
      TVPAddImportantLog(L"Passthrough: (inf) texture, IDirectDrawSurface::Lock failed");
    reportLockFailure_ = false;
  }
}

void LayerManagerInfo::DeliverBitmap(tjs_int x, tjs_int y, const void* bits, const BITMAPINFO* info,
                                     const tTVPRect& cliprect) {
  if (!lockedBits_ || !bits || !info || info->bmiHeader.biBitCount != 32) return;
  // In 64 bits, so that no sum or difference of hostile values wraps round.
  const int64_t clipWidth = int64_t{cliprect.right} - cliprect.left;
  const int64_t clipHeight = int64_t{cliprect.bottom} - cliprect.top;
  const int64_t bitmapWidth = info->bmiHeader.biWidth;
  const int64_t bitmapHeight = info->bmiHeader.biHeight;
  const int64_t bitmapRows = bitmapHeight < 0 ? -bitmapHeight : bitmapHeight;
  // A part that does not fit is dropped whole, not clipped: on a texture 640 wide, x = 600 takes a
  // clip width of 40, but 41 is refused.
  if (clipWidth <= 0 || clipHeight <= 0 || x < 0 || y < 0 || x + clipWidth > textureWidth_ ||
      y + clipHeight > textureHeight_ || cliprect.left < 0 || cliprect.top < 0 ||
      cliprect.right > bitmapWidth || cliprect.bottom > bitmapRows)
    return;

  const int64_t rowBytes = bitmapWidth * 4;
  const auto* rowBase = static_cast<const uint8_t*>(bits);
  int64_t rowStep = rowBytes;
  if (bitmapHeight >= 0) {
    // Bottom-up: the first image row is the last one in memory.
    rowBase += rowBytes * (bitmapHeight - 1);
    // For a 4 by 3 bottom-up bitmap rowBytes is 16, so rowBase starts at byte 32 and steps by -16:
    // row 0 is read at 32 and row 2 at 0.
    rowStep = -rowBytes;
  }
  const size_t copyBytes = static_cast<size_t>(clipWidth) * 4;
  for (tjs_int r = cliprect.top; r < cliprect.bottom; ++r) {
    const uint8_t* source = rowBase + r * rowStep + int64_t{cliprect.left} * 4;
    // Texture rows are pitch_ bytes apart, which may be more than the width times 4. With
    // cliprect.top 10 and y 5, bitmap row 12 goes to texture row 7.
    uint8_t* destination =
        lockedBits_ + int64_t{pitch_} * (y + (r - cliprect.top)) + int64_t{x} * 4;
    std::memcpy(destination, source, copyBytes);
  }
}

void LayerManagerInfo::EndBitmapCompletion() { UnlockTexture(); }

}  // namespace lm3
