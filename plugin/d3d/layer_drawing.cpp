// The adaptor's layer drawing: blend modes, presentation shaders, the view
// and the textured grids that show host layer bitmaps.
#include <string>

#include "plugin/d3d/d3d_adaptor.h"
#include "plugin/d3d/host_services.h"
#include "plugin/d3d/layer_texture.h"
#include "plugin/d3d/power_of_two.h"

namespace lm3 {

namespace {

// One row serves both drawing paths: the three blend values go to the device as they are, while
// colourOp picks a pixel shader or, without shaders, the setup of texture stage 1.
struct BlendKind {
  D3DBLENDOP op;
  D3DBLEND source;
  D3DBLEND destination;
  int colourOp;
};

// By blend kind (mode & 0x0F): alpha, additive, subtractive, multiplicative,
// screen, subtract the inverted colour, opaque copy.
const BlendKind kBlendKinds[] = {
    {D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, kColourOpNone},
    {D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE, kColourOpNone},
    {D3DBLENDOP_REVSUBTRACT, D3DBLEND_SRCALPHA, D3DBLEND_ONE, kColourOpNone},
    {D3DBLENDOP_ADD, D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCALPHA, kColourOpMultiplyAlpha},
    {D3DBLENDOP_ADD, D3DBLEND_INVDESTCOLOR, D3DBLEND_ONE, kColourOpMultiplyAlpha},
    {D3DBLENDOP_REVSUBTRACT, D3DBLEND_SRCALPHA, D3DBLEND_ONE, kColourOpInvert},
    {D3DBLENDOP_ADD, D3DBLEND_ONE, D3DBLEND_ZERO, kColourOpNone},
};
constexpr uint32_t kBlendKindCount = sizeof kBlendKinds / sizeof kBlendKinds[0];

}  // namespace

// Splits the mode into a table row (low four bits) and a colour scale (next four). Mode 0x13 gives
// row 3, multiplicative, with scale 0x10: with shaders that is pixel slot 1 * 6 + 2 = 8, without
// them MODULATE2X in stage 0 and an alpha multiply in stage 1.
void D3DAdaptor::SetBlendMode(uint32_t mode) {
  blendMode_ = mode;
  // Kinds 7 to 15 have no row; they draw as kind 0 (plain alpha blending), so
  // a stray value neither reads past the table nor leaves a previous mode.
  uint32_t kindIndex = mode & 0x0F;
  if (kindIndex >= kBlendKindCount) kindIndex = 0;
  const BlendKind& kind = kBlendKinds[kindIndex];
  const uint32_t scale = mode & 0xF0;

  if (!shadersSupported_) {
    if (scale == 0)
      device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    else if (scale == 0x10)
      device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    // Stage 1 multiplies the colour by its own alpha, because this blend uses the source factor
    // for the destination colour. At alpha 0 the source term becomes 0 and INVSRCALPHA keeps the
    // whole destination, so transparent texels change nothing.
    if (kind.colourOp == kColourOpMultiplyAlpha) {
      device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
      device_->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT | D3DTA_ALPHAREPLICATE);
      device_->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    } else if (kind.colourOp == kColourOpInvert) {
      // The complement turns a colour of 0.2 into 0.8 before it is subtracted, so white takes
      // nothing away from the destination and black takes the most.
      device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
      device_->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT | D3DTA_COMPLEMENT);
    } else {
      // Stage state persists on the device, so stage 1 must be switched off here or an earlier
      // multiply or invert mode would still apply.
      device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
  } else {
    LoadShaderResource(ShaderKind::Pixel, PixelShaderSlot(scale != 0 ? 1 : 0, kind.colourOp));
  }

  device_->SetRenderState(D3DRS_BLENDOP, kind.op);
  device_->SetRenderState(D3DRS_DESTBLEND, kind.destination);
  device_->SetRenderState(D3DRS_SRCBLEND, kind.source);
  if (kindIndex != 0) {
    // Keep the destination's alpha.
    device_->SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD);
    device_->SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_ONE);
    device_->SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ZERO);
  } else {
    // Plain alpha blending accumulates coverage: source alpha 0.5 over destination alpha 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    device_->SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD);
    device_->SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA);
    device_->SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
  }
}

// Creates the program on first use, keeps it in its slot and makes it current. The index must lie
// inside the slot table, since it is used there before PresentationShaderName checks its range. A
// slot that stays empty sets a null shader, which selects the fixed-function pipeline for that
// stage.
void D3DAdaptor::LoadShaderResource(ShaderKind kind, int index) {
  const bool vertex = kind == ShaderKind::Vertex;
  if (vertex ? !vertexShaders_[index] : !pixelShaders_[index]) {
    // Any failed step leaves the slot empty (tried again on its next use);
    // the device never gets a null program.
    const char* name = PresentationShaderName(kind, index);
    const std::wstring wideName =
        name ? std::wstring(name, name + std::char_traits<char>::length(name)) : std::wstring();
    HRSRC resource =
        name ? FindResourceW(PluginModuleHandle(), wideName.c_str(), RT_RCDATA) : nullptr;
    // The lookup names the plug-in's own module, because a null module would search the host's
    // executable instead. Memory from LockResource needs no unlock or free.
    HGLOBAL loaded = resource ? LoadResource(PluginModuleHandle(), resource) : nullptr;
    const auto* program = loaded ? static_cast<const DWORD*>(LockResource(loaded)) : nullptr;
    // A slot takes a shader only from a creation that succeeded.
    if (program && vertex) {
      IDirect3DVertexShader9* shader = nullptr;
      if (SUCCEEDED(device_->CreateVertexShader(program, &shader))) vertexShaders_[index] = shader;
    } else if (program) {
      IDirect3DPixelShader9* shader = nullptr;
      if (SUCCEEDED(device_->CreatePixelShader(program, &shader))) pixelShaders_[index] = shader;
    }
  }
  if (vertex)
    device_->SetVertexShader(vertexShaders_[index]);
  else
    device_->SetPixelShader(pixelShaders_[index]);
}

void D3DAdaptor::SetOrigin(const DoublePoint& point) {
  if (point == origin_) return;
  origin_ = point;
  UpdateView();
}

// Eye and target share x and y, so the camera looks straight along z at the plane z = 0. After the
// flip below, the world point (px + 0.5, py + 0.5) lies in the centre of the view, with x growing
// to the right and y downwards. The half unit allows for Direct3D 9 pixel centres lying on whole
// coordinates.
void D3DAdaptor::UpdateView() {
  const double px = viewOffsetX_ - origin_.x;
  const double py = viewOffsetY_ - origin_.y;
  const D3DXVECTOR3 eye(static_cast<float>(-(px + 0.5)), static_cast<float>(py + 0.5),
                        static_cast<float>(-(height_ / 2)));
  const D3DXVECTOR3 at(static_cast<float>(-(px + 0.5)), static_cast<float>(py + 0.5), 0.0f);
  const D3DXVECTOR3 up(0.0f, -1.0f, 0.0f);
  D3DXMatrixLookAtLH(&view_, &eye, &at, &up);
  // With up pointing to negative y, the look-at matrix mirrors both x and y. Negating _11 undoes
  // the mirroring of x alone, and this is also why the eye's x was given with its sign reversed:
  // _41 is already the wanted shift.
  view_._11 = -view_._11;
  device_->SetTransform(D3DTS_VIEW, &view_);
  // SetTransform does not reach vertex shaders, so they get the product in registers 0 to 3.
  // Transposed, each register holds one column of the matrix, ready for a dot product with the
  // position. The product uses world_ and projection_ as they stand at this call.
  if (shadersSupported_) {
    D3DXMATRIX m = world_ * view_ * projection_;
    D3DXMATRIX transposed;
    D3DXMatrixTranspose(&transposed, &m);
    device_->SetVertexShaderConstantF(0, transposed, 4);
  }
}

// The caller owns the result, which is null if the device refuses the texture. Where power-of-two
// sizes are needed, a 640 x 480 bitmap gets a 1024 x 512 texture and the extent (0.625, 0.9375).
LayerTexture* D3DAdaptor::CreateLayerTexture(int width, int height) {
  int textureWidth = width;
  int textureHeight = height;
  if (!nonPowerOfTwoAllowed_) {
    textureWidth = static_cast<int>(NextPowerOfTwo(static_cast<uint32_t>(width)));
    textureHeight = static_cast<int>(NextPowerOfTwo(static_cast<uint32_t>(height)));
  }
  IDirect3DTexture9* texture = nullptr;
  // Managed textures keep a system-memory copy, so they survive a device reset without being
  // created again.
  if (FAILED(device_->CreateTexture(textureWidth, textureHeight, 1, 0, D3DFMT_A8R8G8B8,
                                    D3DPOOL_MANAGED, &texture, nullptr)))
    return nullptr;
  return new LayerTexture(texture,
                          DoublePoint{width * 1.0 / textureWidth, height * 1.0 / textureHeight});
}

// Call this before DrawGrid, which scales its texture coordinates by the extent stored here.
void D3DAdaptor::BindLayerTexture(const LayerTexture& texture) {
  device_->SetTexture(0, texture.texture());
  uvExtent_ = texture.uvExtent();
}

// Points and colours hold (columns + 1) * (rows + 1) entries, row by row, and columns must be at
// least 1. The texture coordinates stop at the bitmap's edge, not the texture's: with an extent of
// 0.625 and 4 columns, u runs 0, 0.15625, 0.3125, 0.46875, 0.625.
void D3DAdaptor::DrawGrid(const DoublePoint* points, const uint32_t* colours, int columns,
                          int rows) {
  gridU_.clear();
  gridV_.clear();
  for (int i = 0; i <= columns; ++i)
    gridU_.push_back(static_cast<float>(i * uvExtent_.x / columns));
  for (int j = 0; j <= rows; ++j) gridV_.push_back(static_cast<float>(j * uvExtent_.y / rows));
  const int stride = columns + 1;
  for (int j = 0; j < rows; ++j) {
    gridStrip_.clear();
    for (int i = 0; i <= columns; ++i) {
      // Taking the upper and then the lower point of each column makes the zigzag of a triangle
      // strip. With 3 columns that is 8 vertices and 6 triangles, hence 2 * columns below.
      for (int row : {j, j + 1}) {
        const DoublePoint& p = points[row * stride + i];
        gridStrip_.push_back(GridVertex{static_cast<float>(p.x), static_cast<float>(p.y), 0.0f,
                                        colours[row * stride + i], gridU_[i], gridV_[row]});
      }
    }
    // The vertices are read during the call, so the next row can refill the same buffer. The call
    // also leaves vertex stream 0 unset.
    device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2 * columns, gridStrip_.data(),
                             sizeof(GridVertex));
  }
}

}  // namespace lm3
