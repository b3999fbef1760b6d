// The host's Array: "add" appends its argument, "count" gives the length.
#pragma once

#include <vector>

#include "host/script_object.h"

namespace lm3::host {

class ArrayObject final : public ScriptObject {
 public:
  explicit ArrayObject(ScriptObject* arrayClass) : ScriptObject(arrayClass) {}
  std::vector<tTJSVariant>& items() { return items_; }

 private:
  std::vector<tTJSVariant> items_;
};

// The Array class object (one reference for the caller).
ClassObject* CreateArrayClass();

// The items of an Array, or null for any other object.
const std::vector<tTJSVariant>* ArrayItems(iTJSDispatch2* object);

}  // namespace lm3::host
