// What the plug-in's exported V2Link and V2Unlink do.
#pragma once

#include <windows.h>

#include "host/api/exporter.h"

namespace lm3 {

// Keeps the exporter, registers the window class "KRKRD3D" and the classes
// D3D, DrawDeviceD3D and Lumora, then records the host's plug-in object
// count. Returns S_OK.
HRESULT LinkPlugin(iTVPFunctionExporter* exporter);

// E_FAIL, changing nothing, while scripts hold more plug-in objects than at
// link time; otherwise removes the classes (in the same order) and last the
// window class, and returns S_OK.
HRESULT UnlinkPlugin();

}  // namespace lm3
