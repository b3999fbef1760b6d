#include "plugin/plugin_entry.h"

#include <memory>

#include "plugin/d3d_window_class.h"
#include "plugin/registration_lines.h"
#include "plugin/script_classes.h"
#include "plugin/tvp_functions.h"

namespace lm3 {
namespace {

tjs_int g_objectCountAtLink = 0;
bool g_linked = false;

// A class entry: registers on the link pass, unregisters on the unlink pass.
void AddClass(RegistrationLines& lines, int line, const ScriptClass& scriptClass) {
  auto classObject = std::make_shared<iTJSDispatch2*>(nullptr);
  lines.Add(
      line, [&scriptClass, classObject] { *classObject = RegisterScriptClass(scriptClass); },
      [&scriptClass, classObject] {
        if (*classObject) UnregisterScriptClass(scriptClass, *classObject);
        *classObject = nullptr;
      });
}

// The entries in the order they are defined; the lines run them as
//   0: the window class; 1: D3D, DrawDeviceD3D, Lumora; 2: (unlink) the window class.
const RegistrationLines& Registrations() {
  static const RegistrationLines lines = [] {
    RegistrationLines defined;
    AddClass(defined, 1, LumoraScriptClass());
    AddClass(defined, 1, DrawDeviceD3DScriptClass());
    defined.Add(0, RegisterD3DWindowClass, nullptr);
    defined.Add(2, nullptr, UnregisterD3DWindowClass);
    AddClass(defined, 1, D3DScriptClass());
    return defined;
  }();
  return lines;
}

}  // namespace

HRESULT LinkPlugin(iTVPFunctionExporter* exporter) {
  SetHostExporter(exporter);
  Registrations().RunLinkPass();
  g_linked = true;
  g_objectCountAtLink = TVPGetPluginObjectCount();
  return S_OK;
}

HRESULT UnlinkPlugin() {
  if (!g_linked) return S_OK;
  if (TVPGetPluginObjectCount() > g_objectCountAtLink) return E_FAIL;
  Registrations().RunUnlinkPass();
  g_linked = false;
  return S_OK;
}

}  // namespace lm3
