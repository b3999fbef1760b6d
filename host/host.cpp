/*
 * Builds the script environment a plug-in sees: a global object that holds the host's classes as
 * members, and a process-wide pointer to the current host. The constructor creates the objects,
 * publishes the classes and makes itself current last; the destructor silences the change
 * callback, invalidates the global object and then drops its references. Writes and deletions by
 * name on the global object are passed on to onGlobalChange once they have succeeded.
 */
#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "host/array_class.h"
#include "host/exporter.h"
#include "host/layer_class.h"
#include "host/window_class.h"

namespace lm3::host {
namespace {

// Not owned. The latest constructor sets it and only the host it points to clears it, so
// destroying an older host leaves a newer one current.
Host* g_current = nullptr;

// The global object tells the host when a member comes or goes.
class GlobalObject final : public ScriptObject {
 public:
  explicit GlobalObject(Host& host) : host_(host) {}

  tjs_error TJS_INTF_METHOD PropSet(tjs_uint32 flag, const tjs_char* membername,
                                    const tTJSVariant* param, iTJSDispatch2* objthis) override {
    tjs_error code = ScriptObject::PropSet(flag, membername, param, objthis);
    if (!TjsFailed(code) && membername && host_.onGlobalChange)
      host_.onGlobalChange(membername, true);
    return code;
  }
  tjs_error TJS_INTF_METHOD DeleteMember(tjs_uint32 flag, const tjs_char* membername,
                                         iTJSDispatch2* objthis) override {
    tjs_error code = ScriptObject::DeleteMember(flag, membername, objthis);
    if (!TjsFailed(code) && membername && host_.onGlobalChange)
      host_.onGlobalChange(membername, false);
    return code;
  }

 private:
  Host& host_;
};

void SetGlobal(ScriptObject* global, ClassObject* cls) {
  global->SetMember(cls->name(), tTJSVariant(cls));
}

}  // namespace

Host::Host(std::wstring storageRoot)
    : global_(new GlobalObject(*this)),
      arrayClass_(CreateArrayClass()),
      layerClass_(CreateLayerClass()),
      windowClass_(CreateWindowClass()),
      storage_(std::move(storageRoot)) {
  SetGlobal(global_, arrayClass_);
  SetGlobal(global_, layerClass_);
  SetGlobal(global_, windowClass_);
  g_current = this;
}

Host::~Host() {
  // Cleared first, so that nothing done to the global object during teardown reaches the callback.
  onGlobalChange = nullptr;
  global_->Invalidate(0, nullptr, global_);
  global_->Release();
  windowClass_->Release();
  layerClass_->Release();
  arrayClass_->Release();
  if (g_current == this) g_current = nullptr;
}

Host& Host::Current() {
  if (!g_current) {
    std::fputs("host function called without a host\n", stderr);
    std::abort();
  }
  return *g_current;
}

iTVPFunctionExporter* Host::exporter() { return &HostExporter(); }

tjs_int32 Host::ClassIdFor(const std::wstring& name) {
  static std::map<std::wstring, tjs_int32> classIds;
  auto found = classIds.find(name);
  if (found != classIds.end()) return found->second;
  // IDs follow the order of first request: the first name gets 1, the second 2.
  auto id = static_cast<tjs_int32>(classIds.size() + 1);
  classIds.emplace(name, id);
  return id;
}

}  // namespace lm3::host
