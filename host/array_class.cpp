#include "host/array_class.h"

namespace lm3::host {
namespace {

class ArrayClass final : public ClassObject {
 public:
  ArrayClass() : ClassObject(L"Array") {
    AddMethod(L"add", [](tTJSVariant* result, tjs_int numparams, tTJSVariant** param,
                         iTJSDispatch2* objthis) -> tjs_error {
      auto* array = dynamic_cast<ArrayObject*>(objthis);
      if (!array) return kTjsNativeClassMismatch;
      if (numparams < 1) return kTjsTooFewArguments;
      array->items().push_back(*param[0]);
      *result = tTJSVariant(static_cast<tjs_int>(array->items().size() - 1));
      return kTjsOk;
    });
    AddProperty(
        L"count",
        [](tTJSVariant* result, tjs_int, tTJSVariant**, iTJSDispatch2* objthis) -> tjs_error {
          auto* array = dynamic_cast<ArrayObject*>(objthis);
          if (!array) return kTjsNativeClassMismatch;
          *result = tTJSVariant(static_cast<tjs_int>(array->items().size()));
          return kTjsOk;
        },
        nullptr);
  }

 protected:
  tjs_error ConstructSelf(iTJSDispatch2** result, tjs_int, tTJSVariant**) override {
    if (!result) return kTjsInvalidParameter;
    *result = new ArrayObject(this);
    return kTjsOk;
  }
};

}  // namespace

ClassObject* CreateArrayClass() { return new ArrayClass(); }

const std::vector<tTJSVariant>* ArrayItems(iTJSDispatch2* object) {
  auto* array = dynamic_cast<ArrayObject*>(object);
  return array ? &array->items() : nullptr;
}

}  // namespace lm3::host
