// What a script would do, for tests and the player: construct a class by its
// global name, call methods, read and write properties, each giving back the
// host's result code with the value. Host exceptions raised inside pass
// through to the caller, as they would reach the script.
#pragma once

#include <initializer_list>
#include <vector>

#include "host/api/tjs_value.h"

namespace lm3::host {

struct ScriptResult {
  tjs_error code = kTjsOk;
  tTJSVariant value;
  bool ok() const { return !TjsFailed(code); }
  iTJSDispatch2* object() const { return value.AsObjectNoAddRef(); }
};

using ScriptArguments = std::vector<tTJSVariant>;

// The global member `name` (void when there is none).
tTJSVariant GetGlobal(const wchar_t* name);

// new className(arguments...); the value holds the new object.
ScriptResult NewObject(const wchar_t* className, const ScriptArguments& arguments = {});

// object.method(arguments...).
ScriptResult CallMethod(const tTJSVariant& object, const wchar_t* method,
                        const ScriptArguments& arguments = {});

// holder.method called with `objthis` as its object, as a script does with
// a method taken from one object and applied to another (objthis void: no
// object at all).
ScriptResult CallMethodOn(const tTJSVariant& holder, const wchar_t* method,
                          const tTJSVariant& objthis, const ScriptArguments& arguments = {});

// object.name; with mustExist, a missing member is kTjsMemberNotFound.
ScriptResult GetProperty(const tTJSVariant& object, const wchar_t* name, bool mustExist = false);

// object.name = value.
tjs_error SetProperty(const tTJSVariant& object, const wchar_t* name, const tTJSVariant& value);

// invalidate object.
void InvalidateObject(const tTJSVariant& object);

}  // namespace lm3::host
