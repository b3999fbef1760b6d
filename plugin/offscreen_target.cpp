/*
 * Renders a target's children into the pixels of a script layer. UpdateToLayer reads the layer's
 * size and buffer, fits a memory bitmap to that size, advances and renders the children into it,
 * then copies the rows across and tells the layer to update. The bitmap is kept between calls and
 * rebuilt when the layer's size changes. A hidden window, made in the constructor, serves as the
 * target's window until destruction.
 */
#include "plugin/offscreen_target.h"

#include <cstring>

#include "plugin/d3d_window_class.h"
#include "plugin/tvp_functions.h"

namespace lm3 {
namespace {

// The layer's image as the Layer class reports it.
struct LayerImage {
  tjs_int width = 0;
  tjs_int height = 0;
  tjs_int pitch = 0;
  uint8_t* buffer = nullptr;
};

// Reads the image properties through the global Layer class, with the layer
// as the object. False when a property cannot be read.
bool ReadLayerImage(iTJSDispatch2* layer, LayerImage& image) {
  tTJSVariant layerClass;
  TVPExecuteExpression(L"Layer", &layerClass);
  iTJSDispatch2* cls = layerClass.AsObjectNoAddRef();
  if (!cls || !layer) return false;
  tTJSVariant values[4];
  const tjs_char* names[4] = {L"imageWidth", L"imageHeight", L"mainImageBufferPitch",
                              L"mainImageBufferForWrite"};
  for (int i = 0; i < 4; ++i)
    if (TjsFailed(cls->PropGet(0, names[i], &values[i], layer))) return false;
  image.width = static_cast<tjs_int>(values[0].AsInteger());
  image.height = static_cast<tjs_int>(values[1].AsInteger());
  image.pitch = static_cast<tjs_int>(values[2].AsInteger());
  // The script value carries the address as an integer; uintptr_t gives it pointer width before
  // the cast.
  image.buffer = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(values[3].AsInteger()));
  return true;
}

}  // namespace

tjs_error D3D::Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param, D3D** object) {
  if (numparams < 2) return kTjsTooFewArguments;
  const tjs_int width = static_cast<tjs_int>(param[0]->AsInteger());
  const tjs_int height = static_cast<tjs_int>(param[1]->AsInteger());
  // The device's projection and texel offsets divide by the size.
  if (width < 1 || height < 1) return kTjsInvalidParameter;
  *object = new D3D(owner, width, height);
  return kTjsOk;
}

D3D::D3D(iTJSDispatch2* owner, tjs_int width, tjs_int height)
    : LayerBase(owner),
      window_(CreateWindowExW(0, kD3DWindowClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
  SetTarget(window_, width, height);
}

D3D::~D3D() {
  FreeDIB();
  // The device goes before the window that was set as its target.
  ReleaseDevice();
  if (window_) DestroyWindow(window_);
}

bool D3D::UpdateToLayer(iTJSDispatch2* layer) {
  if (!targetWindow()) return false;
  LayerImage image;
  // A layer whose image cannot be read, or that has no buffer, is not
  // written to.
  if (!ReadLayerImage(layer, image)) return false;
  SetDIBSize(image.width, image.height);
  if (!memoryDc_ || !image.buffer) return false;

  // Children advance only after the layer and the bitmap have passed their checks, so a call
  // refused above leaves the animation where it was.
  UpdateChildren();
  const DoubleRect rect{0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
  if (!Render(memoryDc_, &rect)) return false;

  // GDI may queue its drawing, so bits_ must not be read before the flush.
  GdiFlush();  // the read-back went through GDI
  // Rows of 32-bit pixels have no padding in the bitmap: at width 100 a row is 400 bytes and row 3
  // starts at byte 1200. The layer has its own pitch, hence the copy row by row.
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  uint8_t* destination = image.buffer;
  for (tjs_int y = 0; y < image.height; ++y) {
    std::memcpy(destination, bits_ + y * rowBytes, rowBytes);
    destination += image.pitch;
  }
  layer->FuncCall(0, L"update", nullptr, 0, nullptr, layer);
  return true;
}

void D3D::SetDIBSize(tjs_int width, tjs_int height) {
  if (width == dibWidth_ && height == dibHeight_) return;
  FreeDIB();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dib_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib_) {
    memoryDc_ = CreateCompatibleDC(nullptr);
    if (memoryDc_) {
      previousBitmap_ = SelectObject(memoryDc_, dib_);
      bits_ = static_cast<const uint8_t*>(bits);
    } else {
      // Without a DC the bitmap is dropped too, so a non-null memoryDc_ means that dib_ and bits_
      // are also there.
      DeleteObject(dib_);
      dib_ = nullptr;
    }
  }
  dibWidth_ = width;
  dibHeight_ = height;
}

void D3D::FreeDIB() {
  if (!memoryDc_) return;
  // A bitmap should not be deleted while it is selected into a DC, so the earlier one goes back
  // first.
  SelectObject(memoryDc_, previousBitmap_);
  DeleteDC(memoryDc_);
  DeleteObject(dib_);
  dib_ = nullptr;
  previousBitmap_ = nullptr;
  memoryDc_ = nullptr;
  bits_ = nullptr;
}

}  // namespace lm3
