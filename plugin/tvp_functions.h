// The host functions the plug-in calls, reached through the exporter given
// to V2Link: each is looked up by its signature string on first use and
// remembered; one the host does not export raises the host's unbound-function
// error at that first use.
#pragma once

#include "host/api/exporter.h"
#include "host/api/host_functions.h"

namespace lm3 {

void SetHostExporter(iTVPFunctionExporter* exporter);

void TVPAddLog(const ttstr& line);
void TVPAddImportantLog(const ttstr& line);
ttstr TVPFormatMessage(const tjs_char* message, const ttstr& p1);
[[noreturn]] void TVPThrowExceptionMessage(const tjs_char* message);
void TVPAddContinuousEventHook(tTVPContinuousEventCallbackIntf* callback);
void TVPRemoveContinuousEventHook(tTVPContinuousEventCallbackIntf* callback);
IStream* TVPCreateIStream(const ttstr& name, tjs_uint32 flags);
void TVPExecuteExpression(const ttstr& expression, tTJSVariant* result);
iTJSDispatch2* TVPGetScriptDispatch();
iTJSDispatch2* TJSCreateArrayObject(iTJSDispatch2** classout = nullptr);
iTJSDispatch2* TVPGetObjectFrom_NI_BaseLayer(tTJSNI_BaseLayer* layer);
tTJSNativeClassForPlugin* TJSCreateNativeClassForPlugin(const ttstr& name,
                                                        tTJSCreateNativeInstance factory);
tjs_int32 TJSRegisterNativeClass(const tjs_char* name);
void TJSNativeClassSetClassID(tTJSNativeClassForPlugin* cls, tjs_int32 classid);
iTJSDispatch2* TJSCreateNativeClassMethod(tTJSNativeClassMethodCallback method);
iTJSDispatch2* TJSCreateNativeClassProperty(tTJSNativeClassMethodCallback getter,
                                            tTJSNativeClassMethodCallback setter);
void TJSNativeClassRegisterNCM(tTJSNativeClassForPlugin* cls, const tjs_char* name,
                               iTJSDispatch2* member);
tjs_int TVPGetPluginObjectCount();

}  // namespace lm3
