// A class a plug-in made through the binder: constructing it makes a script
// object that carries the native instance of the plug-in's factory under the
// class ID.
#pragma once

#include "host/api/binder.h"
#include "host/script_object.h"

namespace lm3::host {

class PluginClass final : public ClassObject {
 public:
  PluginClass(ttstr name, tTJSCreateNativeInstance factory);
  void SetClassId(tjs_int32 classId) { classId_ = classId; }
  tjs_int32 classId() const { return classId_; }

 protected:
  tjs_error ConstructSelf(iTJSDispatch2** result, tjs_int numparams,
                          tTJSVariant** param) override;

 private:
  tTJSCreateNativeInstance factory_;
  tjs_int32 classId_ = 0;
};

}  // namespace lm3::host
