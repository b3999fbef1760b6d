#ifndef LUMORA_CORE_D3D_TYPES_H
#define LUMORA_CORE_D3D_TYPES_H

// The Direct3D 9 interfaces that records of the platform-free layers point
// at. Declared here, not taken from the platform headers, so that core/ and
// render/ build without them; the Direct3D half of the renderer sees the
// full interfaces.

struct IDirect3DDevice9;
struct IDirect3DBaseTexture9;
struct IDirect3DTexture9;
struct IDirect3DVolumeTexture9;
struct IDirect3DSurface9;
struct IDirect3DVertexBuffer9;
struct IDirect3DIndexBuffer9;
struct IDirect3DVertexDeclaration9;
struct IDirect3DVertexShader9;
struct IDirect3DPixelShader9;

#endif  // LUMORA_CORE_D3D_TYPES_H
