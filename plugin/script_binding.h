// How the plug-in's native classes become script classes through the host's
// binder. A script object of a class owns one native object, made by the
// class's Create when the object is constructed and deleted when it is
// invalidated. Members are described by tables of thunks that find the
// native object, check the argument count and convert values, so a class
// file only lists its members with their bodies:
//
//   Method<Lumora, 3, LoadEffectBody>(L"loadEffect")
//   Property<Lumora, GetVisible, SetVisible>(L"visible")
//   ReadOnlyProperty<Lumora, GetPlaying>(L"playing")
//
// A native class T provides
//   static tjs_error Create(iTJSDispatch2* owner, tjs_int numparams,
//                           tTJSVariant** param, T** object);
#pragma once

#include <vector>

#include "host/api/binder.h"

namespace lm3 {

// The class ID the host gave T's class, set when the class is registered.
template <typename T>
struct ScriptClassId {
  static inline tjs_int32 value = 0;
};

// The native object of class T on `object`, or null when it carries none.
template <typename T>
T* NativeObjectOf(iTJSDispatch2* object);

template <typename T>
class NativeInstance final : public tTJSNativeInstance {
 public:
  tjs_error TJS_INTF_METHOD Construct(tjs_int numparams, tTJSVariant** param,
                                      iTJSDispatch2* tjs_obj) override {
    return T::Create(tjs_obj, numparams, param, &object_);
  }
  void TJS_INTF_METHOD Invalidate() override {
    T* object = object_;
    object_ = nullptr;
    delete object;
  }
  void TJS_INTF_METHOD Destruct() override {
    Invalidate();
    delete this;
  }
  T* object() const { return object_; }

  static tTJSNativeInstance* TJS_INTF_METHOD Make() { return new NativeInstance<T>(); }

 private:
  T* object_ = nullptr;
};

template <typename T>
T* NativeObjectOf(iTJSDispatch2* object) {
  if (!object) return nullptr;
  tTJSNativeInstance* instance = nullptr;
  if (TjsFailed(object->NativeInstanceSupport(kTjsNisGetInstance, ScriptClassId<T>::value,
                                              &instance)) ||
      !instance)
    return nullptr;
  return static_cast<NativeInstance<T>*>(instance)->object();
}

// Member bodies. A method body gets at least the arguments its entry asks
// for; a getter writes *result; a setter gets the new value. The host passes
// no result when the script discards the value: the thunks then give the
// body a scratch one, so no body has to check.
template <typename T>
using MethodBody = tjs_error (*)(T& self, tTJSVariant* result, tjs_int numparams,
                                 tTJSVariant** param);
template <typename T>
using GetterBody = void (*)(T& self, tTJSVariant* result);
template <typename T>
using SetterBody = void (*)(T& self, const tTJSVariant& value);

template <typename T, tjs_int kArguments, MethodBody<T> Body>
tjs_error TJS_INTF_METHOD MethodThunk(tTJSVariant* result, tjs_int numparams,
                                      tTJSVariant** param, iTJSDispatch2* objthis) {
  T* self = NativeObjectOf<T>(objthis);
  if (!self) return kTjsNativeClassMismatch;
  if (numparams < kArguments) return kTjsTooFewArguments;
  tTJSVariant discarded;
  return Body(*self, result ? result : &discarded, numparams, param);
}

template <typename T, GetterBody<T> Body>
tjs_error TJS_INTF_METHOD GetterThunk(tTJSVariant* result, tjs_int, tTJSVariant**,
                                      iTJSDispatch2* objthis) {
  T* self = NativeObjectOf<T>(objthis);
  if (!self) return kTjsNativeClassMismatch;
  tTJSVariant discarded;
  Body(*self, result ? result : &discarded);
  return kTjsOk;
}

template <typename T, SetterBody<T> Body>
tjs_error TJS_INTF_METHOD SetterThunk(tTJSVariant*, tjs_int numparams, tTJSVariant** param,
                                      iTJSDispatch2* objthis) {
  T* self = NativeObjectOf<T>(objthis);
  if (!self) return kTjsNativeClassMismatch;
  if (numparams < 1) return kTjsTooFewArguments;
  Body(*self, *param[0]);
  return kTjsOk;
}

// One member of a class: a method, or a property with a getter and, unless
// read-only, a setter (the host answers a missing one with kTjsAccessDenied).
struct ScriptMember {
  const tjs_char* name;
  tTJSNativeClassMethodCallback method;
  tTJSNativeClassMethodCallback getter;
  tTJSNativeClassMethodCallback setter;
};

template <typename T, tjs_int kArguments, MethodBody<T> Body>
ScriptMember Method(const tjs_char* name) {
  return {name, MethodThunk<T, kArguments, Body>, nullptr, nullptr};
}

template <typename T, GetterBody<T> Get, SetterBody<T> Set>
ScriptMember Property(const tjs_char* name) {
  return {name, nullptr, GetterThunk<T, Get>, SetterThunk<T, Set>};
}

template <typename T, GetterBody<T> Get>
ScriptMember ReadOnlyProperty(const tjs_char* name) {
  return {name, nullptr, GetterThunk<T, Get>, nullptr};
}

// A script class: its global name, the factory of its native instances, its
// class ID's home and its members (besides "finalize", which every class
// gets and which does nothing).
struct ScriptClass {
  const tjs_char* name;
  tTJSCreateNativeInstance factory;
  tjs_int32* classId;
  std::vector<ScriptMember> members;
};

template <typename T>
ScriptClass MakeScriptClass(const tjs_char* name, std::vector<ScriptMember> members) {
  return {name, NativeInstance<T>::Make, &ScriptClassId<T>::value, std::move(members)};
}

// Creates the class with its members and stores it in the global object;
// returns the class object (one reference, kept by the caller until
// UnregisterScriptClass).
iTJSDispatch2* RegisterScriptClass(const ScriptClass& scriptClass);
// Deletes the global and releases the caller's reference on the class.
void UnregisterScriptClass(const ScriptClass& scriptClass, iTJSDispatch2* classObject);

// Value conversions of the members.
inline tTJSVariant BooleanValue(bool value) { return tTJSVariant(value ? 1 : 0); }
inline tTJSVariant UnsignedValue(uint32_t value) {
  return tTJSVariant(static_cast<tjs_int64>(value));
}
inline uint32_t ToUnsigned(const tTJSVariant& value) {
  return static_cast<uint32_t>(value.AsInteger());
}
inline tjs_int ToInteger(const tTJSVariant& value) {
  return static_cast<tjs_int>(value.AsInteger());
}
inline float ToFloat(const tTJSVariant& value) { return static_cast<float>(value.AsReal()); }
// Appends `object` to the script Array `array` through its "add".
inline void AppendToArray(iTJSDispatch2* array, iTJSDispatch2* object) {
  tTJSVariant value(object);
  tTJSVariant* arguments[] = {&value};
  array->FuncCall(0, L"add", nullptr, 1, arguments, array);
}
// The value of a new object, taking over the caller's one reference to it.
inline tTJSVariant AdoptedObjectValue(iTJSDispatch2* object) {
  tTJSVariant value(object);
  if (object) object->Release();
  return value;
}

}  // namespace lm3
