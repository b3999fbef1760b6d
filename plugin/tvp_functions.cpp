/*
 * Forwards the plug-in's calls to the host through the exporter pointer that SetHostExporter
 * stores. Each wrapper instantiates Host with its own function type, takes the function pointer
 * this yields and calls it at once with its arguments unchanged. SetHostExporter has to run before
 * the first wrapper does, since the pointer starts out null.
 */
#include "plugin/tvp_functions.h"

#include "host/api/host_import.h"

namespace lm3 {
namespace {

// Shared by all the wrappers; this code borrows the exporter and does not release it.
iTVPFunctionExporter* g_exporter = nullptr;

// The host function of `Function`, looked up once.
template <typename Function>
typename Function::Type Host() {
  // Each Function type has its own instantiation and so its own static import, which is
  // constructed when that wrapper is first called. Resolving one function therefore leaves the
  // others untouched.
  static HostImport<Function> import;
  return import.Resolve(g_exporter);
}

}  // namespace

// Nothing is looked up here, so a function the host lacks goes unnoticed until its wrapper is
// first called.
void SetHostExporter(iTVPFunctionExporter* exporter) { g_exporter = exporter; }

void TVPAddLog(const ttstr& line) { Host<TVPAddLogFunction>()(line); }

void TVPAddImportantLog(const ttstr& line) { Host<TVPAddImportantLogFunction>()(line); }

ttstr TVPFormatMessage(const tjs_char* message, const ttstr& p1) {
  return Host<TVPFormatMessageFunction>()(message, p1);
}

// The header marks this [[noreturn]], and returning from such a function is undefined behaviour,
// hence the second raise after the host's own.
void TVPThrowExceptionMessage(const tjs_char* message) {
  Host<TVPThrowExceptionMessageFunction>()(message);
  // The host's function raises; should it ever return, the caller must not go on.
  TVPThrowPluginUnboundFunctionError(g_exporter, TVPThrowExceptionMessageFunction::kSignature);
}

void TVPAddContinuousEventHook(tTVPContinuousEventCallbackIntf* callback) {
  Host<TVPAddContinuousEventHookFunction>()(callback);
}

void TVPRemoveContinuousEventHook(tTVPContinuousEventCallbackIntf* callback) {
  Host<TVPRemoveContinuousEventHookFunction>()(callback);
}

IStream* TVPCreateIStream(const ttstr& name, tjs_uint32 flags) {
  return Host<TVPCreateIStreamFunction>()(name, flags);
}

void TVPExecuteExpression(const ttstr& expression, tTJSVariant* result) {
  Host<TVPExecuteExpressionFunction>()(expression, result);
}

iTJSDispatch2* TVPGetScriptDispatch() { return Host<TVPGetScriptDispatchFunction>()(); }

iTJSDispatch2* TJSCreateArrayObject(iTJSDispatch2** classout) {
  return Host<TJSCreateArrayObjectFunction>()(classout);
}

iTJSDispatch2* TVPGetObjectFrom_NI_BaseLayer(tTJSNI_BaseLayer* layer) {
  return Host<TVPGetObjectFrom_NI_BaseLayerFunction>()(layer);
}

tTJSNativeClassForPlugin* TJSCreateNativeClassForPlugin(const ttstr& name,
                                                        tTJSCreateNativeInstance factory) {
  return Host<TJSCreateNativeClassForPluginFunction>()(name, factory);
}

tjs_int32 TJSRegisterNativeClass(const tjs_char* name) {
  return Host<TJSRegisterNativeClassFunction>()(name);
}

void TJSNativeClassSetClassID(tTJSNativeClassForPlugin* cls, tjs_int32 classid) {
  Host<TJSNativeClassSetClassIDFunction>()(cls, classid);
}

iTJSDispatch2* TJSCreateNativeClassMethod(tTJSNativeClassMethodCallback method) {
  return Host<TJSCreateNativeClassMethodFunction>()(method);
}

iTJSDispatch2* TJSCreateNativeClassProperty(tTJSNativeClassMethodCallback getter,
                                            tTJSNativeClassMethodCallback setter) {
  return Host<TJSCreateNativeClassPropertyFunction>()(getter, setter);
}

void TJSNativeClassRegisterNCM(tTJSNativeClassForPlugin* cls, const tjs_char* name,
                               iTJSDispatch2* member) {
  Host<TJSNativeClassRegisterNCMFunction>()(cls, name, member);
}

tjs_int TVPGetPluginObjectCount() { return Host<TVPGetPluginObjectCountFunction>()(); }

}  // namespace lm3
