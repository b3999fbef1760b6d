// The host's script values and objects: tTJSVariant (void, an object with
// the object it is called on, a string, an integer or a real number, with the
// script's conversions), the object interface iTJSDispatch2 and the native
// instances a plug-in attaches to script objects. Values and objects refer to
// each other, so they live in one header.
#pragma once

#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>

#include "host/api/tjs_base.h"
#include "host/api/ttstr.h"

class iTJSDispatch2;

enum tTJSVariantType { tvtVoid, tvtObject, tvtString, tvtInteger, tvtReal };

class tTJSVariant {
 public:
  tTJSVariant() = default;
  // Holds a reference on the object (and on objthis) while it holds them.
  tTJSVariant(iTJSDispatch2* object, iTJSDispatch2* objthis = nullptr);  // NOLINT
  tTJSVariant(const ttstr& text) : type_(tvtString), string_(text) {}    // NOLINT
  tTJSVariant(const tjs_char* text) : type_(tvtString), string_(text) {}  // NOLINT
  tTJSVariant(tjs_int value) : type_(tvtInteger), integer_(value) {}     // NOLINT
  tTJSVariant(tjs_int64 value) : type_(tvtInteger), integer_(value) {}   // NOLINT
  tTJSVariant(tjs_real value) : type_(tvtReal), real_(value) {}          // NOLINT
  tTJSVariant(const tTJSVariant& other) { CopyFrom(other); }
  tTJSVariant(tTJSVariant&& other) noexcept { Swap(other); }
  tTJSVariant& operator=(tTJSVariant other) noexcept {
    Swap(other);
    return *this;
  }
  ~tTJSVariant() { Clear(); }

  tTJSVariantType Type() const { return type_; }
  bool IsVoid() const { return type_ == tvtVoid; }

  // Conversions as the script does them: void gives 0 / false / "", a string
  // is read as a number, a real is truncated toward zero.
  tjs_int64 AsInteger() const;
  tjs_real AsReal() const;
  bool AsBoolean() const;
  ttstr AsString() const;
  // The object, without a new reference; null unless the value is an object.
  iTJSDispatch2* AsObjectNoAddRef() const { return type_ == tvtObject ? object_ : nullptr; }
  iTJSDispatch2* AsObjectThisNoAddRef() const { return type_ == tvtObject ? objthis_ : nullptr; }

  void Clear();

 private:
  void CopyFrom(const tTJSVariant& other);
  void Swap(tTJSVariant& other) noexcept {
    std::swap(type_, other.type_);
    std::swap(object_, other.object_);
    std::swap(objthis_, other.objthis_);
    std::swap(string_, other.string_);
    std::swap(integer_, other.integer_);
    std::swap(real_, other.real_);
  }

  tTJSVariantType type_ = tvtVoid;
  iTJSDispatch2* object_ = nullptr;
  iTJSDispatch2* objthis_ = nullptr;
  ttstr string_;
  tjs_int64 integer_ = 0;
  tjs_real real_ = 0;
};

class tTJSNativeInstance;

// A script object. `membername` null means the object itself (calling a
// function object, constructing from a class object). `objthis` is the object
// a member runs on; null lets the object use itself.
class iTJSDispatch2 {
 public:
  virtual tjs_uint TJS_INTF_METHOD AddRef() = 0;
  virtual tjs_uint TJS_INTF_METHOD Release() = 0;

  virtual tjs_error TJS_INTF_METHOD FuncCall(tjs_uint32 flag, const tjs_char* membername,
                                             tTJSVariant* result, tjs_int numparams,
                                             tTJSVariant** param, iTJSDispatch2* objthis) = 0;
  // On success *result holds a new object with one reference for the caller.
  virtual tjs_error TJS_INTF_METHOD CreateNew(tjs_uint32 flag, const tjs_char* membername,
                                              iTJSDispatch2** result, tjs_int numparams,
                                              tTJSVariant** param, iTJSDispatch2* objthis) = 0;
  // A missing member reads as void, or fails with kTjsMemberNotFound under
  // kTjsMemberMustExist.
  virtual tjs_error TJS_INTF_METHOD PropGet(tjs_uint32 flag, const tjs_char* membername,
                                            tTJSVariant* result, iTJSDispatch2* objthis) = 0;
  // Writing a member that does not exist adds it.
  virtual tjs_error TJS_INTF_METHOD PropSet(tjs_uint32 flag, const tjs_char* membername,
                                            const tTJSVariant* param, iTJSDispatch2* objthis) = 0;
  virtual tjs_error TJS_INTF_METHOD DeleteMember(tjs_uint32 flag, const tjs_char* membername,
                                                 iTJSDispatch2* objthis) = 0;
  // Invalidating an object calls Invalidate on all its native instances, then
  // Destruct on each; afterwards IsValid answers kTjsNotValid.
  virtual tjs_error TJS_INTF_METHOD Invalidate(tjs_uint32 flag, const tjs_char* membername,
                                               iTJSDispatch2* objthis) = 0;
  // kTjsValid or kTjsNotValid (0).
  virtual tjs_error TJS_INTF_METHOD IsValid(tjs_uint32 flag, const tjs_char* membername,
                                            iTJSDispatch2* objthis) = 0;
  // kTjsNisRegister: attaches *pointer under classid (fails when that ID is
  // taken). kTjsNisGetInstance: *pointer = the instance, or fails when none.
  virtual tjs_error TJS_INTF_METHOD NativeInstanceSupport(tjs_uint32 flag, tjs_int32 classid,
                                                          tTJSNativeInstance** pointer) = 0;

 protected:
  ~iTJSDispatch2() = default;  // objects go through Release
};

// What a plug-in attaches to a script object under a class ID.
class tTJSNativeInstance {
 public:
  // Runs when a script constructs an object of the plug-in's class.
  virtual tjs_error TJS_INTF_METHOD Construct(tjs_int numparams, tTJSVariant** param,
                                              iTJSDispatch2* tjs_obj) = 0;
  // The script object is being invalidated.
  virtual void TJS_INTF_METHOD Invalidate() = 0;
  // Frees the instance; the object forgets it.
  virtual void TJS_INTF_METHOD Destruct() = 0;

 protected:
  ~tTJSNativeInstance() = default;  // instances go through Destruct
};

// ---- tTJSVariant's operations that reach the object interface ----

inline tTJSVariant::tTJSVariant(iTJSDispatch2* object, iTJSDispatch2* objthis)
    : type_(tvtObject), object_(object), objthis_(objthis) {
  if (object_) object_->AddRef();
  if (objthis_) objthis_->AddRef();
}

inline void tTJSVariant::Clear() {
  iTJSDispatch2* object = object_;
  iTJSDispatch2* objthis = objthis_;
  type_ = tvtVoid;
  object_ = objthis_ = nullptr;
  string_ = ttstr();
  integer_ = 0;
  real_ = 0;
  if (object) object->Release();
  if (objthis) objthis->Release();
}

inline void tTJSVariant::CopyFrom(const tTJSVariant& other) {
  type_ = other.type_;
  object_ = other.object_;
  objthis_ = other.objthis_;
  string_ = other.string_;
  integer_ = other.integer_;
  real_ = other.real_;
  if (object_) object_->AddRef();
  if (objthis_) objthis_->AddRef();
}

inline tjs_int64 tTJSVariant::AsInteger() const {
  switch (type_) {
    case tvtInteger: return integer_;
    case tvtReal: return static_cast<tjs_int64>(real_);
    case tvtString: {
      const wchar_t* text = string_.c_str();
      while (*text == L' ' || *text == L'\t') ++text;
      const wchar_t* digits = text + (*text == L'-' || *text == L'+');
      // Decimal, or hexadecimal after "0x"; a leading 0 does not mean octal.
      int base = digits[0] == L'0' && (digits[1] == L'x' || digits[1] == L'X') ? 16 : 10;
      wchar_t* end = nullptr;
      long long value = std::wcstoll(text, &end, base);
      if (end && (*end == L'.' || *end == L'e' || *end == L'E'))
        return static_cast<tjs_int64>(std::wcstod(text, nullptr));
      return value;
    }
    default: return 0;
  }
}

inline tjs_real tTJSVariant::AsReal() const {
  switch (type_) {
    case tvtInteger: return static_cast<tjs_real>(integer_);
    case tvtReal: return real_;
    case tvtString: return std::wcstod(string_.c_str(), nullptr);
    default: return 0;
  }
}

inline bool tTJSVariant::AsBoolean() const {
  switch (type_) {
    case tvtObject: return object_ != nullptr;
    case tvtReal: return real_ != 0;
    case tvtVoid: return false;
    default: return AsInteger() != 0;
  }
}

inline ttstr tTJSVariant::AsString() const {
  switch (type_) {
    case tvtString: return string_;
    case tvtInteger: return ttstr(std::to_wstring(integer_));
    case tvtReal: return ttstr(std::to_wstring(real_));
    case tvtObject: return ttstr(object_ ? L"(object)" : L"(null)");
    default: return ttstr();
  }
}
