/*
 * Performs single script operations on host objects from C++. Each helper takes the object pointer
 * out of a variant, reports an empty one as a result code, and makes the call through
 * iTJSDispatch2. Arguments are copied first, since the callee gets pointers to variants it may
 * write to.
 */
#include "host/script.h"

#include "host/host.h"

namespace lm3::host {
namespace {

// The pointers lead into the vector's own storage, so `arguments` must neither grow nor go away
// while they are in use.
std::vector<tTJSVariant*> Pointers(ScriptArguments& arguments) {
  std::vector<tTJSVariant*> pointers;
  for (tTJSVariant& argument : arguments) pointers.push_back(&argument);
  return pointers;
}

}  // namespace

tTJSVariant GetGlobal(const wchar_t* name) {
  ScriptObject* global = Host::Current().global();
  tTJSVariant value;
  // The result code is dropped: a missing name leaves `value` void, which callers see as a null
  // object.
  global->PropGet(0, name, &value, global);
  return value;
}

ScriptResult NewObject(const wchar_t* className, const ScriptArguments& arguments) {
  ScriptResult result;
  tTJSVariant cls = GetGlobal(className);
  if (!cls.AsObjectNoAddRef()) {
    result.code = kTjsMemberNotFound;
    return result;
  }
  ScriptArguments copies = arguments;
  std::vector<tTJSVariant*> pointers = Pointers(copies);
  iTJSDispatch2* object = nullptr;
  result.code = cls.AsObjectNoAddRef()->CreateNew(0, nullptr, &object,
                                                   static_cast<tjs_int>(pointers.size()),
                                                   pointers.data(), nullptr);
  // CreateNew hands over one reference. The variant takes its own, so the one received is released
  // here.
  if (object) {
    result.value = tTJSVariant(object);
    object->Release();
  }
  return result;
}

ScriptResult CallMethodOn(const tTJSVariant& holder, const wchar_t* method,
                          const tTJSVariant& objthis, const ScriptArguments& arguments) {
  ScriptResult result;
  iTJSDispatch2* target = holder.AsObjectNoAddRef();
  if (!target) {
    result.code = kTjsInvalidObject;
    return result;
  }
  ScriptArguments copies = arguments;
  std::vector<tTJSVariant*> pointers = Pointers(copies);
  // The call may clear the variables that `holder` and `objthis` refer to. These copies keep both
  // objects alive until it returns.
  tTJSVariant keepHolder(holder);
  tTJSVariant keepThis(objthis);
  // A function object called directly runs with exactly the given object.
  result.code = target->FuncCall(0, method, &result.value, static_cast<tjs_int>(pointers.size()),
                                 pointers.data(), objthis.AsObjectNoAddRef());
  return result;
}

ScriptResult CallMethod(const tTJSVariant& object, const wchar_t* method,
                        const ScriptArguments& arguments) {
  return CallMethodOn(object, method, object, arguments);
}

ScriptResult GetProperty(const tTJSVariant& object, const wchar_t* name, bool mustExist) {
  ScriptResult result;
  iTJSDispatch2* target = object.AsObjectNoAddRef();
  if (!target) {
    result.code = kTjsInvalidObject;
    return result;
  }
  // Reading can run a getter, so the object is held for the length of the call.
  tTJSVariant keep(object);
  result.code = target->PropGet(mustExist ? kTjsMemberMustExist : 0, name, &result.value, target);
  return result;
}

tjs_error SetProperty(const tTJSVariant& object, const wchar_t* name, const tTJSVariant& value) {
  iTJSDispatch2* target = object.AsObjectNoAddRef();
  if (!target) return kTjsInvalidObject;
  tTJSVariant keep(object);
  return target->PropSet(0, name, &value, target);
}

void InvalidateObject(const tTJSVariant& object) {
  if (iTJSDispatch2* target = object.AsObjectNoAddRef()) {
    tTJSVariant keep(object);
    target->Invalidate(0, nullptr, target);
  }
}

}  // namespace lm3::host
