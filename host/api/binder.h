// The host's native-class binder, as a plug-in uses it to give scripts
// classes whose objects carry native instances.
//
//   1. TJSCreateNativeClassForPlugin(name, factory) makes the class object.
//   2. TJSRegisterNativeClass(name) gives the class ID for the name (the same
//      ID for the same name every time); TJSNativeClassSetClassID stores it.
//   3. TJSCreateNativeClassMethod / TJSCreateNativeClassProperty make member
//      objects; TJSNativeClassRegisterNCM adds one to the class.
//   4. The plug-in stores the class object in the global object
//      (TVPGetScriptDispatch) under its name.
//
// Constructing an object of the class: with exactly one argument that is
// void, the object is made without a native instance. Otherwise the factory
// makes a native instance, its Construct runs with the arguments (an error
// ends the construction with that code), and the instance is registered on
// the object under the class ID (a failure ends it with
// kTjsNativeClassMismatch). Each member runs with the object it is called on.
#pragma once

#include "host/api/tjs_value.h"

// The class object is a script object like any other.
using tTJSNativeClassForPlugin = iTJSDispatch2;

using tTJSCreateNativeInstance = tTJSNativeInstance*(TJS_INTF_METHOD*)();

// A method body, and the body of a property's getter (numparams 0, the value
// goes to *result) or setter (numparams 1, the new value in *param[0]).
// `result` is never null (the host gives a scratch value when the caller wants
// no result); `objthis` may be null for a call without an object.
using tTJSNativeClassMethodCallback = tjs_error(TJS_INTF_METHOD*)(tTJSVariant* result,
                                                                   tjs_int numparams,
                                                                   tTJSVariant** param,
                                                                   iTJSDispatch2* objthis);
