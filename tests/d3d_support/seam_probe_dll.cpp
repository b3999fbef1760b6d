// A small DLL that calls Direct3DCreate9 through its own import, as the
// plug-in does, so tests can show the seam patches another module.
#include <windows.h>
#include <d3d9.h>

extern "C" __declspec(dllexport) IDirect3D9* ProbeDirect3DCreate9() {
  return Direct3DCreate9(D3D_SDK_VERSION);
}
