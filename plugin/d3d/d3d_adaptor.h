// The Direct3D 9 device of one drawing target and everything tied to its
// life: creation on the target's window, the fixed state every child starts
// drawing from, the frame with its hand-over (present, or read-back into a
// device context), device loss and reset, and the layer drawing services
// (blend modes, presentation shaders, view origin, layer textures, grids).
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <d3dx9math.h>

#include <cstdint>
#include <vector>

#include "plugin/d3d/double_geometry.h"
#include "plugin/d3d/presentation_shader_names.h"

namespace lm3 {

class LayerTexture;

// EndFrame and CheckDevice results.
constexpr int kDeviceWorking = 0;
constexpr int kDeviceLost = 1;
constexpr int kDeviceWasReset = 2;
// EndFrame only: the device works, but the frame could not be read back
// into the device context (a render target too large for the device, for
// example), so the context holds no picture of this frame.
constexpr int kFrameNotReadBack = 3;

class D3DAdaptor {
 public:
  // Creates the device on `window` with a back buffer of width x height.
  // Failures raise host exceptions and leave nothing allocated.
  D3DAdaptor(HWND window, int width, int height, int viewOffsetX, int viewOffsetY);
  virtual ~D3DAdaptor();
  D3DAdaptor(const D3DAdaptor&) = delete;
  D3DAdaptor& operator=(const D3DAdaptor&) = delete;

  // The fixed device state (transforms, vertex format, render, stage and
  // sampler states, the presentation shaders when the device has them).
  void RestoreDeviceObjects();

  void SetClearColor(uint32_t colour) { clearColor_ = colour; }
  void BeginFrame();
  // Hands the frame over: presents into the window without `dc`, else copies
  // the back buffer (scaled to `rect` when its size differs) into `dc`.
  // Returns kDeviceWorking, kDeviceLost, kDeviceWasReset or, for a failed
  // read-back, kFrameNotReadBack; the first of a run of failed read-backs is
  // logged with its Direct3D error.
  int EndFrame(HDC dc, const DoubleRect* rect);
  // Closes the scene of a frame that failed part way, without handing the
  // frame over.
  void AbandonFrame();

  // Polls a device that may be lost. A device seen lost for the first time
  // reports kDeviceLost even when it could be reset at once, so every holder
  // of default-pool objects releases them before the reset; a later call
  // resets it and reports kDeviceWasReset.
  int CheckDevice();
  void ResetDevice();
  // True from a report of kDeviceLost until the device works again. While
  // lost, a target polls CheckDevice instead of drawing.
  bool IsDeviceLost() const { return deviceLost_; }

  int GetTargetWidth() const { return width_; }
  int GetTargetHeight() const { return height_; }
  IDirect3DDevice9* GetDevice() const { return device_; }

  // Layer drawing.
  void SetBlendMode(uint32_t mode);
  void LoadShaderResource(ShaderKind kind, int index);
  void SetOrigin(const DoublePoint& point);
  void UpdateView();
  LayerTexture* CreateLayerTexture(int width, int height);
  void BindLayerTexture(const LayerTexture& texture);
  // `points` and `colours` hold (columns + 1) x (rows + 1) entries row by row.
  void DrawGrid(const DoublePoint* points, const uint32_t* colours, int columns, int rows);

  // Sampler 0's filters; kept so they survive a device reset.
  void SetSampler0Filter(D3DTEXTUREFILTERTYPE filter);

 private:
  void CreateDevice(HWND window);
  [[noreturn]] void FailCreation(const wchar_t* message);
  void ReleaseAll();
  HRESULT ReadBack(HDC dc, const DoubleRect* rect);
  void ApplySampler0Filter();

  int width_;
  int height_;
  int viewOffsetX_;
  int viewOffsetY_;
  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
  D3DCAPS9 caps_{};
  D3DPRESENT_PARAMETERS presentParameters_{};
  DoublePoint uvExtent_{1, 1};
  DoublePoint origin_{0, 0};
  D3DXMATRIX world_;
  D3DXMATRIX projection_;
  D3DXMATRIX view_;
  IDirect3DVertexShader9* vertexShaders_[kVertexShaderSlots] = {};
  IDirect3DPixelShader9* pixelShaders_[kPixelShaderSlots] = {};
  // The layer texture size the half-texel constant is computed for.
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool nonPowerOfTwoAllowed_ = true;
  bool shadersSupported_ = false;
  uint32_t blendMode_ = 0;
  uint32_t clearColor_ = 0xFF000040;
  bool deviceLost_ = false;
  // A failed read-back was logged, and none has succeeded since.
  bool readBackFailureLogged_ = false;
  D3DTEXTUREFILTERTYPE sampler0Filter_ = D3DTEXF_NONE;  // none: never set

  // DrawGrid's scratch space, kept between calls.
  struct GridVertex {
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
  };
  std::vector<float> gridU_;
  std::vector<float> gridV_;
  std::vector<GridVertex> gridStrip_;
};

// Sampler 0 filters linearly (true) or by nearest texel (false).
void SetLinearFiltering(D3DAdaptor* adaptor, bool linear);

}  // namespace lm3
