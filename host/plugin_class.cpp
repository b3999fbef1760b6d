/*
 * Constructs script objects for a plug-in's class: a ScriptObject is made, the factory supplies
 * its native instance, and the two are joined under classId_. SetClassId has to run before the
 * first construction, because the instance is registered under the ID held at that moment.
 */
#include "host/plugin_class.h"

namespace lm3::host {

PluginClass::PluginClass(ttstr name, tTJSCreateNativeInstance factory)
    : ClassObject(std::move(name)), factory_(factory) {
  CountAsPluginObject();
}

tjs_error PluginClass::ConstructSelf(iTJSDispatch2** result, tjs_int numparams,
                                     tTJSVariant** param) {
  if (!result) return kTjsInvalidParameter;
  auto* object = new ScriptObject(this);
  object->CountAsPluginObject();
  // One void argument makes the object without its native instance.
  if (numparams == 1 && param[0]->IsVoid()) {
    *result = object;
    return kTjsOk;
  }
  tTJSNativeInstance* instance = factory_ ? factory_() : nullptr;
  if (!instance) {
    object->Release();
    return kTjsNativeClassMismatch;
  }
  // Until the object is handed out, any failure takes back both.
  tjs_error code;
  try {
    // Construct runs before the registration, so looking up this class's instance on `object` from
    // inside it still gives kTjsFailed.
    code = instance->Construct(numparams, param, object);
    if (!TjsFailed(code) &&
        TjsFailed(object->NativeInstanceSupport(kTjsNisRegister, classId_, &instance)))
      code = kTjsNativeClassMismatch;
  } catch (...) {
    instance->Destruct();
    object->Release();
    throw;
  }
  if (TjsFailed(code)) {
    instance->Destruct();
    object->Release();
    return code;
  }
  *result = object;
  return kTjsOk;
}

}  // namespace lm3::host
