// The script members both targets share (clearColor, add, remove, children)
// and those every child shares (base, index), for any native class T that
// derives from LayerBase, resp. LayerObject.
#pragma once

#include "plugin/layer_base.h"
#include "plugin/layer_object.h"
#include "plugin/script_binding.h"

namespace lm3::shared_members {

template <typename T>
void GetClearColor(T& self, tTJSVariant* result) {
  *result = UnsignedValue(self.GetClearColor());
}
template <typename T>
void SetClearColor(T& self, const tTJSVariant& value) {
  self.SetClearColor(ToUnsigned(value));
}
template <typename T>
tjs_error Add(T& self, tTJSVariant*, tjs_int, tTJSVariant** param) {
  // AsObjectNoAddRef lends the variant's object without adding a reference, so anything T::Add
  // keeps beyond this call needs a reference of its own.
  self.Add(param[0]->AsObjectNoAddRef());
  return kTjsOk;
}
template <typename T>
tjs_error Remove(T& self, tTJSVariant*, tjs_int, tTJSVariant** param) {
  // Borrowed as in Add: no reference is taken here, so none is to be released once the object has
  // been removed.
  self.Remove(param[0]->AsObjectNoAddRef());
  return kTjsOk;
}
template <typename T>
void GetChildren(T& self, tTJSVariant* result) {
  *result = AdoptedObjectValue(self.CreateChildrenArray());
}

template <typename T>
std::vector<ScriptMember> TargetMembers() {
  // Add and Remove ignore the count they are passed and read param[0] at once, so neither may run
  // without an argument.
  return {Property<T, GetClearColor<T>, SetClearColor<T>>(L"clearColor"),
          Method<T, 1, Add<T>>(L"add"), Method<T, 1, Remove<T>>(L"remove")};
}

template <typename T>
void GetBase(T& self, tTJSVariant* result) {
  *result = self.GetBase();
}
template <typename T>
void SetBase(T& self, const tTJSVariant& value) {
  // The variant reaches T unconverted, whereas an index becomes an integer first, so T::SetBase
  // has to deal with whatever type the script assigns.
  self.SetBase(value);
}
template <typename T>
void GetIndex(T& self, tTJSVariant* result) {
  *result = tTJSVariant(self.index());
}
template <typename T>
void SetIndex(T& self, const tTJSVariant& value) {
  self.SetIndex(ToInteger(value));
}

template <typename T>
std::vector<ScriptMember> ChildMembers() {
  return {Property<T, GetBase<T>, SetBase<T>>(L"base"),
          Property<T, GetIndex<T>, SetIndex<T>>(L"index")};
}

}  // namespace lm3::shared_members
