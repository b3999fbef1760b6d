/*
 * Turns a class description into a script class and takes it away again. Registration creates the
 * class object, gives it an ID, adds its members and publishes it under its global name. Removal
 * deletes that name and drops the caller's class reference.
 */
#include "plugin/script_binding.h"

#include "plugin/tvp_functions.h"

namespace lm3 {
namespace {

tjs_error TJS_INTF_METHOD Finalize(tTJSVariant*, tjs_int, tTJSVariant**, iTJSDispatch2*) {
  return kTjsOk;
}

void AddMember(iTJSDispatch2* classObject, const tjs_char* name, iTJSDispatch2* member) {
  TJSNativeClassRegisterNCM(classObject, name, member);
  member->Release();
}

}  // namespace

iTJSDispatch2* RegisterScriptClass(const ScriptClass& scriptClass) {
  iTJSDispatch2* classObject = TJSCreateNativeClassForPlugin(scriptClass.name, scriptClass.factory);
  *scriptClass.classId = TJSRegisterNativeClass(scriptClass.name);
  // The same ID is stored where the member thunks look up native objects, so it must be in place
  // before a member runs.
  TJSNativeClassSetClassID(classObject, *scriptClass.classId);
  AddMember(classObject, L"finalize", TJSCreateNativeClassMethod(Finalize));
  // A non-null method decides the kind of member, so a property entry must leave it null.
  for (const ScriptMember& member : scriptClass.members) {
    AddMember(classObject, member.name,
              member.method ? TJSCreateNativeClassMethod(member.method)
                            : TJSCreateNativeClassProperty(member.getter, member.setter));
  }
  iTJSDispatch2* global = TVPGetScriptDispatch();
  tTJSVariant value(classObject);
  global->PropSet(0, scriptClass.name, &value, global);
  global->Release();
  return classObject;
}

void UnregisterScriptClass(const ScriptClass& scriptClass, iTJSDispatch2* classObject) {
  iTJSDispatch2* global = TVPGetScriptDispatch();
  global->DeleteMember(0, scriptClass.name, global);
  global->Release();
  classObject->Release();
}

}  // namespace lm3
