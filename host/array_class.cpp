/*
 * Builds the class object behind the script's Array and lets host code reach an array's items
 * directly. Constructing through the class gives an ArrayObject, whose vector the registered
 * members then work on.
 */
#include "host/array_class.h"

namespace lm3::host {
namespace {

class ArrayClass final : public ClassObject {
 public:
  ArrayClass() : ClassObject(L"Array") {
    AddMethod(L"add", NativeMember<ArrayObject>([](ArrayObject& array, tTJSVariant* result,
                                                   tjs_int numparams, tTJSVariant** param) {
                if (numparams < 1) return kTjsTooFewArguments;
                // The item is a copy that holds its own reference on an object. The result is its
                // index, so the first add answers 0.
                array.items().push_back(*param[0]);
                *result = tTJSVariant(static_cast<tjs_int>(array.items().size() - 1));
                return kTjsOk;
              }));
    AddProperty(L"count", IntegerGetter<ArrayObject>([](ArrayObject& array) -> tjs_int64 {
                  return static_cast<tjs_int64>(array.items().size());
                }),
                nullptr);
  }

 protected:
  tjs_error ConstructSelf(iTJSDispatch2** result, tjs_int, tTJSVariant**) override {
    // Script arguments are ignored, so a new array starts empty.
    if (!result) return kTjsInvalidParameter;
    *result = new ArrayObject(this);
    return kTjsOk;
  }
};

}  // namespace

ClassObject* CreateArrayClass() { return new ArrayClass(); }

const std::vector<tTJSVariant>* ArrayItems(iTJSDispatch2* object) {
  // The cast gives null for a null pointer too.
  auto* array = dynamic_cast<ArrayObject*>(object);
  return array ? &array->items() : nullptr;
}

}  // namespace lm3::host
