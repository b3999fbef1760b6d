// The host's script objects: members by name (an object's own, then its
// class's), native instances by class ID, validity and reference counting.
// Function objects and property objects are script objects whose own call,
// read and write run a body.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "host/api/tjs_value.h"

namespace lm3::host {

// The body of a host method, getter (numparams 0) or setter (numparams 1).
using HostCallback = std::function<tjs_error(tTJSVariant* result, tjs_int numparams,
                                             tTJSVariant** param, iTJSDispatch2* objthis)>;

class ScriptObject : public iTJSDispatch2 {
 public:
  // Members missing on the object are looked up on `classObject`.
  explicit ScriptObject(ScriptObject* classObject = nullptr);
  ScriptObject(const ScriptObject&) = delete;
  ScriptObject& operator=(const ScriptObject&) = delete;

  tjs_uint TJS_INTF_METHOD AddRef() override;
  tjs_uint TJS_INTF_METHOD Release() override;
  tjs_error TJS_INTF_METHOD FuncCall(tjs_uint32 flag, const tjs_char* membername,
                                     tTJSVariant* result, tjs_int numparams, tTJSVariant** param,
                                     iTJSDispatch2* objthis) override;
  tjs_error TJS_INTF_METHOD CreateNew(tjs_uint32 flag, const tjs_char* membername,
                                      iTJSDispatch2** result, tjs_int numparams,
                                      tTJSVariant** param, iTJSDispatch2* objthis) override;
  tjs_error TJS_INTF_METHOD PropGet(tjs_uint32 flag, const tjs_char* membername,
                                    tTJSVariant* result, iTJSDispatch2* objthis) override;
  tjs_error TJS_INTF_METHOD PropSet(tjs_uint32 flag, const tjs_char* membername,
                                    const tTJSVariant* param, iTJSDispatch2* objthis) override;
  tjs_error TJS_INTF_METHOD DeleteMember(tjs_uint32 flag, const tjs_char* membername,
                                         iTJSDispatch2* objthis) override;
  tjs_error TJS_INTF_METHOD Invalidate(tjs_uint32 flag, const tjs_char* membername,
                                       iTJSDispatch2* objthis) override;
  tjs_error TJS_INTF_METHOD IsValid(tjs_uint32 flag, const tjs_char* membername,
                                    iTJSDispatch2* objthis) override;
  tjs_error TJS_INTF_METHOD NativeInstanceSupport(tjs_uint32 flag, tjs_int32 classid,
                                                  tTJSNativeInstance** pointer) override;

  bool valid() const { return valid_; }
  tjs_uint references() const { return references_; }
  ScriptObject* classObject() const { return class_; }
  // Sets the object's own member.
  void SetMember(const ttstr& name, const tTJSVariant& value);
  bool HasOwnMember(const ttstr& name) const { return members_.count(name) != 0; }
  // Invalidates the object (once): every native instance's Invalidate, then
  // every one's Destruct, then the members are dropped.
  void InvalidateSelf();

  // From now on every reference on this object counts as a plug-in object
  // reference (see PluginObjectReferences).
  void CountAsPluginObject();
  // References held on plug-in objects, process-wide.
  static tjs_int PluginObjectReferences();

 protected:
  virtual ~ScriptObject();
  // The object itself called, constructed, read or written. By default it
  // is no function, class or property.
  virtual tjs_error CallSelf(tTJSVariant* result, tjs_int numparams, tTJSVariant** param,
                             iTJSDispatch2* objthis);
  virtual tjs_error ConstructSelf(iTJSDispatch2** result, tjs_int numparams, tTJSVariant** param);
  virtual bool IsProperty() const { return false; }
  // The object is being invalidated, before its native instances and members
  // go: an object tied to other objects lets go of them here.
  virtual void OnInvalidate() {}
  virtual tjs_error GetSelf(tTJSVariant* result, iTJSDispatch2* objthis);
  virtual tjs_error SetSelf(const tTJSVariant* value, iTJSDispatch2* objthis);

 private:
  const tTJSVariant* FindMember(const ttstr& name) const;
  static ScriptObject* AsProperty(const tTJSVariant& value);

  tjs_uint references_ = 1;
  bool valid_ = true;
  bool countsAsPluginObject_ = false;
  ScriptObject* class_;
  std::map<ttstr, tTJSVariant> members_;
  // In registration order, so invalidation runs in a stable order.
  std::vector<std::pair<tjs_int32, tTJSNativeInstance*>> nativeInstances_;
};

// A function: calling it runs the body with the object it is called on.
class FunctionObject : public ScriptObject {
 public:
  explicit FunctionObject(HostCallback body) : body_(std::move(body)) {}

 protected:
  tjs_error CallSelf(tTJSVariant* result, tjs_int numparams, tTJSVariant** param,
                     iTJSDispatch2* objthis) override;

 private:
  HostCallback body_;
};

// A property: reading runs the getter, writing the setter; a missing one is
// kTjsAccessDenied.
class PropertyObject : public ScriptObject {
 public:
  PropertyObject(HostCallback getter, HostCallback setter)
      : getter_(std::move(getter)), setter_(std::move(setter)) {}

 protected:
  bool IsProperty() const override { return true; }
  tjs_error GetSelf(tTJSVariant* result, iTJSDispatch2* objthis) override;
  tjs_error SetSelf(const tTJSVariant* value, iTJSDispatch2* objthis) override;

 private:
  HostCallback getter_;
  HostCallback setter_;
};

// A class: its members serve its objects; constructing it makes one.
class ClassObject : public ScriptObject {
 public:
  explicit ClassObject(ttstr name) : name_(std::move(name)) {}
  const ttstr& name() const { return name_; }
  void AddMethod(const ttstr& name, HostCallback body);
  void AddProperty(const ttstr& name, HostCallback getter, HostCallback setter);

 private:
  ttstr name_;
};

// Members of the host's own classes, for objects of the native type Native;
// any other object is answered with kTjsNativeClassMismatch. A method body
// is tjs_error(Native&, tTJSVariant* result, tjs_int numparams, tTJSVariant** param).
template <typename Native, typename Body>
HostCallback NativeMember(Body body) {
  return [body](tTJSVariant* result, tjs_int numparams, tTJSVariant** param,
                iTJSDispatch2* objthis) -> tjs_error {
    auto* object = dynamic_cast<Native*>(objthis);
    if (!object) return kTjsNativeClassMismatch;
    return body(*object, result, numparams, param);
  };
}

// The getter and setter of an integer property.
template <typename Native>
HostCallback IntegerGetter(tjs_int64 (*read)(Native&)) {
  return NativeMember<Native>([read](Native& object, tTJSVariant* result, tjs_int, tTJSVariant**) {
    *result = tTJSVariant(read(object));
    return kTjsOk;
  });
}
template <typename Native>
HostCallback IntegerSetter(void (*write)(Native&, tjs_int64)) {
  return NativeMember<Native>([write](Native& object, tTJSVariant*, tjs_int, tTJSVariant** param) {
    write(object, param[0]->AsInteger());
    return kTjsOk;
  });
}

}  // namespace lm3::host
