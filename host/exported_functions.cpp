/*
 * Implements the host functions that plug-ins look up by signature, and fills the table that maps
 * each signature to a function address. The functions are thin adapters over the current Host, its
 * log, events, storage and global object, and over the script object classes. A failure they
 * detect leaves as a C++ exception or a null pointer, not as an error code. They are local to this
 * file, so the table is the way to reach them.
 */
#include "host/exported_functions.h"

#include "host/api/host_functions.h"
#include "host/array_class.h"
#include "host/host.h"
#include "host/host_exception.h"
#include "host/layer_class.h"
#include "host/plugin_class.h"

namespace lm3::host {
namespace {

void TJS_INTF_METHOD AddLog(const ttstr& line) { Host::Current().log().Add(line.str(), false); }

void TJS_INTF_METHOD AddImportantLog(const ttstr& line) {
  Host::Current().log().Add(line.str(), true);
}

ttstr TJS_INTF_METHOD FormatHostMessage(const tjs_char* message, const ttstr& p1) {
  return ttstr(FormatMessageText(message ? message : L"", p1.str()));
}

void TJS_INTF_METHOD ThrowExceptionMessage(const tjs_char* message) {
  throw HostException(message ? message : L"");
}

void TJS_INTF_METHOD ThrowUnboundFunctionError(const tjs_char* signature) {
  // Must not return: the plug-in's side in host_import.h ends the process if it does.
  throw UnboundFunctionError(signature ? signature : L"");
}

void TJS_INTF_METHOD AddContinuousEventHook(tTVPContinuousEventCallbackIntf* callback) {
  Host::Current().events().Add(callback);
}

void TJS_INTF_METHOD RemoveContinuousEventHook(tTVPContinuousEventCallbackIntf* callback) {
  Host::Current().events().Remove(callback);
}

IStream* TJS_INTF_METHOD CreateIStream(const ttstr& name, tjs_uint32 flags) {
  if (flags != 0) return nullptr;  // this storage only reads
  return Host::Current().storage().Open(name.str());
}

// This host evaluates one kind of expression: the name of a global.
void TJS_INTF_METHOD ExecuteExpression(const ttstr& expression, tTJSVariant* result) {
  // Without kTjsMemberMustExist an unknown name would read as void and the evaluation would seem
  // to succeed. The value is read into a local first, so the caller's *result stays untouched when
  // the lookup fails, and result may be null.
  ScriptObject* global = Host::Current().global();
  tTJSVariant value;
  if (TjsFailed(global->PropGet(kTjsMemberMustExist, expression.c_str(), &value, global)))
    throw HostException(L"cannot evaluate: " + expression.str());
  if (result) *result = value;
}

iTJSDispatch2* TJS_INTF_METHOD GetScriptDispatch() {
  ScriptObject* global = Host::Current().global();
  // This reference is the caller's to release. Without it, that release would drop one held by
  // someone else.
  global->AddRef();
  return global;
}

iTJSDispatch2* TJS_INTF_METHOD CreateArrayObject(iTJSDispatch2** classout) {
  ClassObject* arrayClass = Host::Current().arrayClass();
  // Lent without AddRef, unlike the returned array, so the caller must not release it.
  if (classout) *classout = arrayClass;
  // Starts as null, so the caller gets null if CreateNew fails without writing an object.
  iTJSDispatch2* array = nullptr;
  arrayClass->CreateNew(0, nullptr, &array, 0, nullptr, nullptr);
  return array;
}

iTJSDispatch2* TJS_INTF_METHOD GetObjectFromNativeLayer(tTJSNI_BaseLayer* layer) {
  return layer ? LayerObject::FromNative(layer) : nullptr;
}

// The cast gives null both for a null pointer and for an object of another class. Either ends in
// the exception, so callers use the result without a check of their own.
PluginClass* AsPluginClass(iTJSDispatch2* cls) {
  auto* pluginClass = dynamic_cast<PluginClass*>(cls);
  if (!pluginClass) throw HostException(L"not a class made for a plug-in");
  return pluginClass;
}

tTJSNativeClassForPlugin* TJS_INTF_METHOD CreateNativeClassForPlugin(
    const ttstr& name, tTJSCreateNativeInstance factory) {
  return new PluginClass(name, factory);
}

tjs_int32 TJS_INTF_METHOD RegisterNativeClass(const tjs_char* name) {
  return Host::ClassIdFor(name ? name : L"");
}

void TJS_INTF_METHOD NativeClassSetClassID(tTJSNativeClassForPlugin* cls, tjs_int32 classid) {
  AsPluginClass(cls)->SetClassId(classid);
}

iTJSDispatch2* TJS_INTF_METHOD CreateNativeClassMethod(tTJSNativeClassMethodCallback method) {
  auto* object = new FunctionObject(HostCallback(method));
  // Marks the object so that its references show up in TVPGetPluginObjectCount.
  object->CountAsPluginObject();
  return object;
}

iTJSDispatch2* TJS_INTF_METHOD CreateNativeClassProperty(tTJSNativeClassMethodCallback getter,
                                                         tTJSNativeClassMethodCallback setter) {
  // A null getter or setter becomes an empty callback: the property denies that access.
  auto* object = new PropertyObject(HostCallback(getter), HostCallback(setter));
  object->CountAsPluginObject();
  return object;
}

void TJS_INTF_METHOD NativeClassRegisterNCM(tTJSNativeClassForPlugin* cls, const tjs_char* name,
                                            iTJSDispatch2* member) {
  // A tTJSVariant accepts a null object, so without this check a name could be registered with
  // nothing behind it.
  if (!name || !member) throw HostException(L"a class member needs a name and an object");
  // The variant takes its own reference on the member. The plug-in still owns the one it got when
  // it created the member and has to release it.
  AsPluginClass(cls)->SetMember(name, tTJSVariant(member));
}

tjs_int TJS_INTF_METHOD GetPluginObjectCount() { return ScriptObject::PluginObjectReferences(); }

// Function cannot be deduced from the parameter, so each call names it, and the compiler then
// rejects an implementation whose parameters, result or calling convention differ from the
// declared type. The cast to void* drops that type, which makes this the last place where a
// mismatch is caught.
template <typename Function>
void Add(std::map<std::wstring, void*>& functions, typename Function::Type function) {
  functions[Function::kSignature] = reinterpret_cast<void*>(function);
}

}  // namespace

// Entries under other signatures stay in the map, while one under the same signature is replaced.
// A new host function needs its declaration in host_functions.h, an implementation above and a
// line here. The key comes from the declaration that plug-ins also use, so both sides share one
// spelling.
void AddExportedFunctions(std::map<std::wstring, void*>& functions) {
  Add<TVPAddLogFunction>(functions, AddLog);
  Add<TVPAddImportantLogFunction>(functions, AddImportantLog);
  Add<TVPFormatMessageFunction>(functions, FormatHostMessage);
  Add<TVPThrowExceptionMessageFunction>(functions, ThrowExceptionMessage);
  Add<TVPThrowPluginUnboundFunctionErrorFunction>(functions, ThrowUnboundFunctionError);
  Add<TVPAddContinuousEventHookFunction>(functions, AddContinuousEventHook);
  Add<TVPRemoveContinuousEventHookFunction>(functions, RemoveContinuousEventHook);
  Add<TVPCreateIStreamFunction>(functions, CreateIStream);
  Add<TVPExecuteExpressionFunction>(functions, ExecuteExpression);
  Add<TVPGetScriptDispatchFunction>(functions, GetScriptDispatch);
  Add<TJSCreateArrayObjectFunction>(functions, CreateArrayObject);
  Add<TVPGetObjectFrom_NI_BaseLayerFunction>(functions, GetObjectFromNativeLayer);
  Add<TJSCreateNativeClassForPluginFunction>(functions, CreateNativeClassForPlugin);
  Add<TJSRegisterNativeClassFunction>(functions, RegisterNativeClass);
  Add<TJSNativeClassSetClassIDFunction>(functions, NativeClassSetClassID);
  Add<TJSCreateNativeClassMethodFunction>(functions, CreateNativeClassMethod);
  Add<TJSCreateNativeClassPropertyFunction>(functions, CreateNativeClassProperty);
  Add<TJSNativeClassRegisterNCMFunction>(functions, NativeClassRegisterNCM);
  Add<TVPGetPluginObjectCountFunction>(functions, GetPluginObjectCount);
}

}  // namespace lm3::host
