// A minimal plug-in built like the real one, for the host's own tests. Its
// class "Thrower" has methods that raise host errors from inside plug-in
// frames: "throwWithGuard" raises a host exception while a local object with
// a destructor is alive (the destructor writes "guard destroyed" to the host
// log), "callUnbound" uses a host function the host does not export.
#include <windows.h>

#include "host/api/host_import.h"

namespace {

iTVPFunctionExporter* g_exporter = nullptr;

HostImport<TVPAddLogFunction> g_addLog;
HostImport<TVPThrowExceptionMessageFunction> g_throw;
HostImport<TVPGetScriptDispatchFunction> g_globalObject;
HostImport<TJSCreateNativeClassForPluginFunction> g_createClass;
HostImport<TJSCreateNativeClassMethodFunction> g_createMethod;
HostImport<TJSNativeClassRegisterNCMFunction> g_registerMember;

struct TVPNoSuchFunctionFunction {
  using Type = void(TJS_INTF_METHOD*)();
  static constexpr const tjs_char* kSignature = L"void ::TVPNoSuchFunction()";
};
HostImport<TVPNoSuchFunctionFunction> g_missing;

struct Guard {
  ~Guard() { g_addLog.Resolve(g_exporter)(ttstr(L"guard destroyed")); }
};

tjs_error TJS_INTF_METHOD ThrowWithGuard(tTJSVariant*, tjs_int, tTJSVariant**, iTJSDispatch2*) {
  Guard guard;
  g_throw.Resolve(g_exporter)(L"thrown inside the plug-in");
  return kTjsOk;  // not reached
}

tjs_error TJS_INTF_METHOD CallUnbound(tTJSVariant*, tjs_int, tTJSVariant**, iTJSDispatch2*) {
  Guard guard;
  g_missing.Resolve(g_exporter)();
  return kTjsOk;  // not reached
}

void AddMethod(iTJSDispatch2* cls, const tjs_char* name, tTJSNativeClassMethodCallback body) {
  iTJSDispatch2* method = g_createMethod.Resolve(g_exporter)(body);
  g_registerMember.Resolve(g_exporter)(cls, name, method);
  method->Release();
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT __stdcall V2Link(iTVPFunctionExporter* exporter) {
  g_exporter = exporter;
  iTJSDispatch2* cls = g_createClass.Resolve(g_exporter)(ttstr(L"Thrower"), nullptr);
  AddMethod(cls, L"throwWithGuard", ThrowWithGuard);
  AddMethod(cls, L"callUnbound", CallUnbound);
  iTJSDispatch2* global = g_globalObject.Resolve(g_exporter)();
  tTJSVariant value(cls);
  global->PropSet(0, L"Thrower", &value, global);
  global->Release();
  cls->Release();
  return S_OK;
}

extern "C" __declspec(dllexport) HRESULT __stdcall V2Unlink() {
  iTJSDispatch2* global = g_globalObject.Resolve(g_exporter)();
  global->DeleteMember(0, L"Thrower", global);
  global->Release();
  return S_OK;
}
