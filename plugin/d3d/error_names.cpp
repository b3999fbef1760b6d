#include "plugin/d3d/error_names.h"

#include <dxerr9.h>

namespace lm3 {

// mingw-w64's DirectX error library carries the names in its own tables, so
// it needs nothing of the platform at run time.
const wchar_t* Direct3DErrorName(HRESULT hr) { return DXGetErrorString9W(hr); }

}  // namespace lm3
