// The host functions a plug-in reaches through the exporter: for each, its
// full signature string and its pointer type. The host's exporter answers
// exactly these strings.
#pragma once

#include <windows.h>
#include <objidl.h>

#include "host/api/binder.h"
#include "host/api/continuous_event.h"
#include "host/api/tjs_value.h"

class tTJSNI_BaseLayer;  // the host's native side of a Layer (opaque)

#define TVP_HOST_FUNCTION(Name, Signature, ...)                 \
  struct Name##Function {                                      \
    using Type = __VA_ARGS__;                                  \
    static constexpr const tjs_char* kSignature = Signature;  \
  }

// Log lines, message formatting and host exceptions.
TVP_HOST_FUNCTION(TVPAddLog, L"void ::TVPAddLog(const ttstr &)",
                  void(TJS_INTF_METHOD*)(const ttstr& line));
TVP_HOST_FUNCTION(TVPAddImportantLog, L"void ::TVPAddImportantLog(const ttstr &)",
                  void(TJS_INTF_METHOD*)(const ttstr& line));
// Every "%1" of the message becomes p1.
TVP_HOST_FUNCTION(TVPFormatMessage, L"ttstr ::TVPFormatMessage(const tjs_char *,const ttstr &)",
                  ttstr(TJS_INTF_METHOD*)(const tjs_char* message, const ttstr& p1));
// Raises a host exception; does not return.
TVP_HOST_FUNCTION(TVPThrowExceptionMessage, L"void ::TVPThrowExceptionMessage(const tjs_char *)",
                  void(TJS_INTF_METHOD*)(const tjs_char* message));
// Raises the host's unbound-function error for a signature; does not return.
TVP_HOST_FUNCTION(TVPThrowPluginUnboundFunctionError,
                  L"void ::TVPThrowPluginUnboundFunctionError(const tjs_char *)",
                  void(TJS_INTF_METHOD*)(const tjs_char* signature));

// The per-frame callback.
TVP_HOST_FUNCTION(TVPAddContinuousEventHook,
                  L"void ::TVPAddContinuousEventHook(tTVPContinuousEventCallbackIntf *)",
                  void(TJS_INTF_METHOD*)(tTVPContinuousEventCallbackIntf* callback));
TVP_HOST_FUNCTION(TVPRemoveContinuousEventHook,
                  L"void ::TVPRemoveContinuousEventHook(tTVPContinuousEventCallbackIntf *)",
                  void(TJS_INTF_METHOD*)(tTVPContinuousEventCallbackIntf* callback));

// Storage: a stream over the named file (flags 0: read), or null when there
// is none. The caller releases it.
TVP_HOST_FUNCTION(TVPCreateIStream, L"IStream * ::TVPCreateIStream(const ttstr &,tjs_uint32)",
                  IStream*(TJS_INTF_METHOD*)(const ttstr& name, tjs_uint32 flags));

// Scripts and their objects.
// Evaluates an expression; this host evaluates the name of a global.
TVP_HOST_FUNCTION(TVPExecuteExpression, L"void ::TVPExecuteExpression(const ttstr &,tTJSVariant *)",
                  void(TJS_INTF_METHOD*)(const ttstr& expression, tTJSVariant* result));
// The global object, with one reference for the caller.
TVP_HOST_FUNCTION(TVPGetScriptDispatch, L"iTJSDispatch2 * ::TVPGetScriptDispatch()",
                  iTJSDispatch2*(TJS_INTF_METHOD*)());
// A new Array with one reference for the caller; *classout, when given,
// receives the Array class object without a reference.
TVP_HOST_FUNCTION(TJSCreateArrayObject, L"iTJSDispatch2 * ::TJSCreateArrayObject(iTJSDispatch2 * *)",
                  iTJSDispatch2*(TJS_INTF_METHOD*)(iTJSDispatch2** classout));
// The script object of a native layer, without a new reference: it stays
// valid while the layer lives.
TVP_HOST_FUNCTION(TVPGetObjectFrom_NI_BaseLayer,
                  L"iTJSDispatch2 * ::TVPGetObjectFrom_NI_BaseLayer(tTJSNI_BaseLayer *)",
                  iTJSDispatch2*(TJS_INTF_METHOD*)(tTJSNI_BaseLayer* layer));

// The native-class binder (see binder.h). Every object made here has one
// reference for the caller.
TVP_HOST_FUNCTION(TJSCreateNativeClassForPlugin,
                  L"tTJSNativeClassForPlugin * ::TJSCreateNativeClassForPlugin(const ttstr &,tTJSCreateNativeInstance)",
                  tTJSNativeClassForPlugin*(TJS_INTF_METHOD*)(const ttstr& name,
                                                              tTJSCreateNativeInstance factory));
TVP_HOST_FUNCTION(TJSRegisterNativeClass, L"tjs_int32 ::TJSRegisterNativeClass(const tjs_char *)",
                  tjs_int32(TJS_INTF_METHOD*)(const tjs_char* name));
TVP_HOST_FUNCTION(TJSNativeClassSetClassID,
                  L"void ::TJSNativeClassSetClassID(tTJSNativeClassForPlugin *,tjs_int32)",
                  void(TJS_INTF_METHOD*)(tTJSNativeClassForPlugin* cls, tjs_int32 classid));
TVP_HOST_FUNCTION(TJSCreateNativeClassMethod,
                  L"iTJSDispatch2 * ::TJSCreateNativeClassMethod(tTJSNativeClassMethodCallback)",
                  iTJSDispatch2*(TJS_INTF_METHOD*)(tTJSNativeClassMethodCallback method));
// A null getter or setter makes reading, resp. writing, fail with
// kTjsAccessDenied.
TVP_HOST_FUNCTION(TJSCreateNativeClassProperty,
                  L"iTJSDispatch2 * ::TJSCreateNativeClassProperty(tTJSNativeClassMethodCallback,tTJSNativeClassMethodCallback)",
                  iTJSDispatch2*(TJS_INTF_METHOD*)(tTJSNativeClassMethodCallback getter,
                                                   tTJSNativeClassMethodCallback setter));
// The class takes its own reference on the member.
TVP_HOST_FUNCTION(TJSNativeClassRegisterNCM,
                  L"void ::TJSNativeClassRegisterNCM(tTJSNativeClassForPlugin *,const tjs_char *,iTJSDispatch2 *)",
                  void(TJS_INTF_METHOD*)(tTJSNativeClassForPlugin* cls, const tjs_char* name,
                                         iTJSDispatch2* member));
// References currently held on the objects plug-ins made through the binder
// (class objects, members, and objects of their classes).
TVP_HOST_FUNCTION(TVPGetPluginObjectCount, L"tjs_int ::TVPGetPluginObjectCount()",
                  tjs_int(TJS_INTF_METHOD*)());

#undef TVP_HOST_FUNCTION
