/*
 * Implements the host's script objects: named members, a class to inherit them from, and native
 * instances attached by class ID. A call with a member name looks the member up here and then
 * along the class chain, and is passed on to the object found; a call without a name goes to the
 * virtual CallSelf, ConstructSelf, GetSelf or SetSelf, which functions, properties and classes
 * override. Lifetime is by reference count, with invalidation as a separate step before deletion.
 * An invalidated object may live on while references remain, but it refuses access to its members.
 */
#include "host/script_object.h"

#include <algorithm>

namespace lm3::host {
namespace {

// Sum of the references held on all marked objects. AddRef and Release move it together with each
// object's own count.
tjs_int g_pluginObjectReferences = 0;

}  // namespace

// The reference on the class keeps it alive as long as its objects, because FindMember follows
// class_ without further checks.
ScriptObject::ScriptObject(ScriptObject* classObject) : class_(classObject) {
  if (class_) class_->AddRef();
}

ScriptObject::~ScriptObject() {
  if (class_) class_->Release();
}

// References taken before the marking are added in one go; a second call must do nothing, or they
// would be counted twice.
void ScriptObject::CountAsPluginObject() {
  if (countsAsPluginObject_) return;
  countsAsPluginObject_ = true;
  g_pluginObjectReferences += static_cast<tjs_int>(references_);
}

tjs_int ScriptObject::PluginObjectReferences() { return g_pluginObjectReferences; }

tjs_uint TJS_INTF_METHOD ScriptObject::AddRef() {
  if (countsAsPluginObject_) ++g_pluginObjectReferences;
  return ++references_;
}

// From one reference the count goes to 0, back to 1 for the cleanup, then to 0 and deletion. If
// the cleanup took a reference, it ends at 1 and the object stays, invalidated; its next last
// Release finds nothing to invalidate and deletes it. The temporary reference is not added to the
// plug-in total.
tjs_uint TJS_INTF_METHOD ScriptObject::Release() {
  if (countsAsPluginObject_) --g_pluginObjectReferences;
  if (--references_ > 0) return references_;
  // The last reference is gone: invalidate, keeping the object alive while
  // native instances and members let go of it; whoever still holds it then
  // keeps it.
  ++references_;
  InvalidateSelf();
  if (--references_ > 0) return references_;
  delete this;
  return 0;
}

void ScriptObject::InvalidateSelf() {
  if (!valid_) return;
  // Cleared before any callback runs, so a nested invalidation returns at once and named calls
  // made during the cleanup are refused.
  valid_ = false;
  OnInvalidate();
  // Every instance hears of the invalidation before any is destroyed: one
  // instance's cleanup may still reach another one on this object.
  std::vector<std::pair<tjs_int32, tTJSNativeInstance*>> instances;
  instances.swap(nativeInstances_);
  for (auto& entry : instances) entry.second->Invalidate();
  for (auto& entry : instances) entry.second->Destruct();
  std::map<ttstr, tTJSVariant> members;
  // Releasing the values can run the cleanup of other objects, so members_ is emptied before the
  // first value goes.
  members.swap(members_);
  members.clear();
}

void ScriptObject::SetMember(const ttstr& name, const tTJSVariant& value) {
  members_[name] = value;
}

// The nearest definition wins: the object's own member hides one of the same name in its class.
// The pointer leads into a map and is valid only until that member is erased, which is why callers
// copy the variant before running foreign code.
const tTJSVariant* ScriptObject::FindMember(const ttstr& name) const {
  for (const ScriptObject* object = this; object; object = object->class_) {
    auto found = object->members_.find(name);
    if (found != object->members_.end()) return &found->second;
  }
  return nullptr;
}

ScriptObject* ScriptObject::AsProperty(const tTJSVariant& value) {
  // The cast gives null for void values and for dispatch objects that are not ScriptObjects; those
  // are treated as plain values.
  auto* object = dynamic_cast<ScriptObject*>(value.AsObjectNoAddRef());
  return object && object->IsProperty() ? object : nullptr;
}

tjs_error TJS_INTF_METHOD ScriptObject::FuncCall(tjs_uint32 flag, const tjs_char* membername,
                                                 tTJSVariant* result, tjs_int numparams,
                                                 tTJSVariant** param, iTJSDispatch2* objthis) {
  if (!membername) return CallSelf(result, numparams, param, objthis);
  if (!valid_) return kTjsInvalidObject;
  const tTJSVariant* member = FindMember(membername);
  if (!member) return kTjsMemberNotFound;
  iTJSDispatch2* function = member->AsObjectNoAddRef();
  if (!function) return kTjsInvalidType;
  tTJSVariant keep(*member);  // the call may replace the member
  // The name is used up by the lookup, so the function is called without one. A method found on
  // the class still runs on this object, unless the caller named another in objthis.
  return function->FuncCall(flag, nullptr, result, numparams, param, objthis ? objthis : this);
}

tjs_error TJS_INTF_METHOD ScriptObject::CreateNew(tjs_uint32 flag, const tjs_char* membername,
                                                  iTJSDispatch2** result, tjs_int numparams,
                                                  tTJSVariant** param, iTJSDispatch2* objthis) {
  if (!membername) return ConstructSelf(result, numparams, param);
  if (!valid_) return kTjsInvalidObject;
  const tTJSVariant* member = FindMember(membername);
  if (!member) return kTjsMemberNotFound;
  iTJSDispatch2* cls = member->AsObjectNoAddRef();
  if (!cls) return kTjsInvalidType;
  tTJSVariant keep(*member);
  return cls->CreateNew(flag, nullptr, result, numparams, param, objthis ? objthis : this);
}

tjs_error TJS_INTF_METHOD ScriptObject::PropGet(tjs_uint32 flag, const tjs_char* membername,
                                                tTJSVariant* result, iTJSDispatch2* objthis) {
  if (!membername) return GetSelf(result, objthis);
  if (!valid_) return kTjsInvalidObject;
  const tTJSVariant* member = FindMember(membername);
  if (!member) {
    // A missing member normally reads as void with a success code; only this flag makes it an
    // error.
    if (flag & kTjsMemberMustExist) return kTjsMemberNotFound;
    if (result) result->Clear();
    return kTjsOk;
  }
  if (ScriptObject* property = AsProperty(*member)) {
    tTJSVariant keep(*member);
    tTJSVariant scratch;
    // The getter runs even when the caller wants no result, with a scratch variant to write to.
    return property->GetSelf(result ? result : &scratch, objthis ? objthis : this);
  }
  if (result) *result = *member;
  return kTjsOk;
}

tjs_error TJS_INTF_METHOD ScriptObject::PropSet(tjs_uint32, const tjs_char* membername,
                                                const tTJSVariant* param, iTJSDispatch2* objthis) {
  if (!param) return kTjsInvalidParameter;
  if (!membername) return SetSelf(param, objthis);
  if (!valid_) return kTjsInvalidObject;
  const tTJSVariant* member = FindMember(membername);
  if (member) {
    if (ScriptObject* property = AsProperty(*member)) {
      tTJSVariant keep(*member);
      return property->SetSelf(param, objthis ? objthis : this);
    }
  }
  tTJSVariant value(*param);  // param may be the member being replaced
  // Plain values are stored on this object even when the name was found on its class, so the class
  // and its other objects keep theirs. A property found on the class is handled above, through its
  // setter.
  members_[membername] = std::move(value);
  return kTjsOk;
}

tjs_error TJS_INTF_METHOD ScriptObject::DeleteMember(tjs_uint32, const tjs_char* membername,
                                                     iTJSDispatch2*) {
  if (!membername) return kTjsNotImplemented;
  if (!valid_) return kTjsInvalidObject;
  // Only the object's own members can be deleted; an inherited one gives kTjsMemberNotFound.
  auto found = members_.find(membername);
  if (found == members_.end()) return kTjsMemberNotFound;
  tTJSVariant removed = std::move(found->second);
  members_.erase(found);
  removed.Clear();  // after the member is gone, so its release sees it gone
  return kTjsOk;
}

tjs_error TJS_INTF_METHOD ScriptObject::Invalidate(tjs_uint32 flag, const tjs_char* membername,
                                                   iTJSDispatch2* objthis) {
  if (!membername) {
    AddRef();  // the object lives through its own invalidation
    InvalidateSelf();
    // This may delete the object, so nothing after it may touch a field.
    Release();
    return kTjsOk;
  }
  if (!valid_) return kTjsInvalidObject;
  const tTJSVariant* member = FindMember(membername);
  if (!member) return kTjsMemberNotFound;
  tTJSVariant keep(*member);
  iTJSDispatch2* object = keep.AsObjectNoAddRef();
  return object ? object->Invalidate(flag, nullptr, objthis) : kTjsInvalidType;
}

tjs_error TJS_INTF_METHOD ScriptObject::IsValid(tjs_uint32 flag, const tjs_char* membername,
                                                iTJSDispatch2* objthis) {
  if (!membername) return valid_ ? kTjsValid : kTjsNotValid;
  if (!valid_) return kTjsNotValid;
  const tTJSVariant* member = FindMember(membername);
  if (!member) return kTjsMemberNotFound;
  iTJSDispatch2* object = member->AsObjectNoAddRef();
  // A member that holds no object has nothing to invalidate and counts as valid.
  return object ? object->IsValid(flag, nullptr, objthis) : kTjsValid;
}

tjs_error TJS_INTF_METHOD ScriptObject::NativeInstanceSupport(tjs_uint32 flag, tjs_int32 classid,
                                                              tTJSNativeInstance** pointer) {
  if (!pointer) return kTjsInvalidParameter;
  auto found = std::find_if(nativeInstances_.begin(), nativeInstances_.end(),
                            [classid](const auto& entry) { return entry.first == classid; });
  if (flag == kTjsNisGetInstance) {
    if (found == nativeInstances_.end()) return kTjsFailed;
    *pointer = found->second;
    return kTjsOk;
  }
  if (flag == kTjsNisRegister) {
    // One instance per class ID. Once registered, the instance belongs to this object, which ends
    // it in InvalidateSelf; after a refusal it remains the caller's to destroy, as
    // PluginClass::ConstructSelf does.
    if (!valid_ || found != nativeInstances_.end() || !*pointer) return kTjsFailed;
    nativeInstances_.emplace_back(classid, *pointer);
    return kTjsOk;
  }
  return kTjsNotImplemented;
}

// A plain object can be neither called, constructed nor assigned to; reading it without a name
// gives the object itself.
tjs_error ScriptObject::CallSelf(tTJSVariant*, tjs_int, tTJSVariant**, iTJSDispatch2*) {
  return kTjsInvalidType;
}

tjs_error ScriptObject::ConstructSelf(iTJSDispatch2**, tjs_int, tTJSVariant**) {
  return kTjsInvalidType;
}

tjs_error ScriptObject::GetSelf(tTJSVariant* result, iTJSDispatch2*) {
  if (result) *result = tTJSVariant(this);
  return kTjsOk;
}

tjs_error ScriptObject::SetSelf(const tTJSVariant*, iTJSDispatch2*) { return kTjsInvalidType; }

tjs_error FunctionObject::CallSelf(tTJSVariant* result, tjs_int numparams, tTJSVariant** param,
                                   iTJSDispatch2* objthis) {
  if (!valid()) return kTjsInvalidObject;
  tTJSVariant scratch;
  // The body can write its result without a null check.
  return body_(result ? result : &scratch, numparams, param, objthis);
}

tjs_error PropertyObject::GetSelf(tTJSVariant* result, iTJSDispatch2* objthis) {
  if (!valid()) return kTjsInvalidObject;
  if (!getter_) return kTjsAccessDenied;
  return getter_(result, 0, nullptr, objthis);
}

tjs_error PropertyObject::SetSelf(const tTJSVariant* value, iTJSDispatch2* objthis) {
  if (!valid()) return kTjsInvalidObject;
  if (!setter_) return kTjsAccessDenied;
  // Callbacks take writable variants, so the setter gets a copy and the caller's value stays as it
  // was.
  tTJSVariant argument(*value);
  tTJSVariant* arguments[] = {&argument};
  tTJSVariant scratch;
  return setter_(&scratch, 1, arguments, objthis);
}

void ClassObject::AddMethod(const ttstr& name, HostCallback body) {
  auto* method = new FunctionObject(std::move(body));
  SetMember(name, tTJSVariant(method));
  // The member now holds its own reference; giving up the creator's lets the function go when the
  // member does.
  method->Release();
}

// An empty getter or setter makes that direction fail with kTjsAccessDenied, which is how a
// read-only property is made.
void ClassObject::AddProperty(const ttstr& name, HostCallback getter, HostCallback setter) {
  auto* property = new PropertyObject(std::move(getter), std::move(setter));
  SetMember(name, tTJSVariant(property));
  property->Release();
}

}  // namespace lm3::host
