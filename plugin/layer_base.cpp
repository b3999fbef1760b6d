#include "plugin/layer_base.h"

#include <algorithm>
#include <vector>

#include "plugin/d3d/d3d_adaptor.h"
#include "plugin/layer_glue.h"
#include "plugin/layer_module.h"
#include "plugin/layer_object.h"
#include "plugin/script_binding.h"
#include "plugin/tvp_functions.h"

namespace lm3 {
namespace {

using LayerBaseInstance = LayerGlue<LayerBase>;

tjs_int32 LayerBaseClassId() {
  static const tjs_int32 id = TJSRegisterNativeClass(L"D3DLayerBaseNativeInstance");
  return id;
}

ttstr ModuleKey(tjs_int32 classId) { return ttstr(static_cast<tjs_int>(classId)); }

}  // namespace

bool LayerObjectIndexLess::operator()(const LayerObject* a, const LayerObject* b) const {
  return a->index() < b->index();
}

LayerBase::LayerBase(iTJSDispatch2* owner) : owner_(owner) {
  if (owner_) glue_ = LayerBaseInstance::Attach(owner_, LayerBaseClassId(), this);
}

LayerBase::~LayerBase() {
  if (glue_) glue_->Forget();
  RemoveContinuousHook();
  ReleaseDevice();
  // The children belong to their own script objects: they only lose their
  // parent (quietly: a target being destroyed draws nothing again).
  for (LayerObject* child : children_) child->ForgetParent();
  children_.clear();
  modules_.clear();
}

void TJS_INTF_METHOD LayerBase::OnContinuousCallback(tjs_uint64) {
  if (UpdateChildren()) RequestRedraw();
}

void LayerBase::SetTarget(HWND window, tjs_int width, tjs_int height) {
  targetWindow_ = window;
  width_ = width;
  height_ = height;
}

void LayerBase::AddContinuousHook() {
  RemoveContinuousHook();
  TVPAddContinuousEventHook(this);
  hooked_ = true;
}

void LayerBase::RemoveContinuousHook() {
  if (!hooked_) return;
  TVPRemoveContinuousEventHook(this);
  hooked_ = false;
}

void LayerBase::AddChild(LayerObject* child) {
  if (child) {
    child->ReleaseDevice();
    // A lost device takes no new objects; the reset prepares the child.
    if (adaptor_ && !adaptor_->IsDeviceLost()) child->PrepareDevice(adaptor_.get());
    children_.insert(child);  // after children of equal index
  }
  RequestRedraw();
}

void LayerBase::RemoveChild(LayerObject* child) {
  if (!child) return;
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (*it == child) {
      child->ReleaseDevice();
      children_.erase(it);
      break;
    }
  }
  RequestRedraw();
}

LayerModule* LayerBase::FindModule(tjs_int32 classId) const {
  auto found = modules_.find(ModuleKey(classId));
  return found == modules_.end() ? nullptr : found->second.get();
}

void LayerBase::SetModule(tjs_int32 classId, LayerModule* module) {
  std::unique_ptr<LayerModule>& slot = modules_[ModuleKey(classId)];
  if (slot.get() == module) return;
  std::unique_ptr<LayerModule> replaced = std::move(slot);
  slot.reset(module);
}

template <typename Visit>
void LayerBase::ForEachChild(Visit visit) const {
  const std::vector<LayerObject*> snapshot(children_.begin(), children_.end());
  for (LayerObject* child : snapshot)
    if (IsChild(child)) visit(child);
}

bool LayerBase::IsChild(const LayerObject* child) const {
  return std::find(children_.begin(), children_.end(), child) != children_.end();
}

bool LayerBase::UpdateChildren() {
  bool changed = false;
  ForEachChild([&](LayerObject* child) {
    if (child->IsVisible() && IsChild(child) && child->Update()) changed = true;
  });
  return changed;
}

void LayerBase::InvalidateChildren(const tTVPRect& rect) {
  ForEachChild([&](LayerObject* child) { child->Invalidate(rect); });
}

void LayerBase::CreateAdaptor() {
  // A failed creation raises and stores nothing: the next frame tries again.
  adaptor_ = std::make_unique<D3DAdaptor>(targetWindow_, width_, height_, 0, 0);
  adaptor_->SetClearColor(clearColor_);
  SetLinearFiltering(adaptor_.get(), true);
}

bool LayerBase::Render(HDC dc, const DoubleRect* rect) {
  if (!adaptor_ && targetWindow_) CreateAdaptor();
  if (!adaptor_) return false;
  // A lost device draws nothing: it is only polled until it works again,
  // and the holders of device objects hear of the loss and of the reset.
  // Once reset, it draws this frame.
  if (adaptor_->IsDeviceLost()) {
    FollowDeviceState(adaptor_->CheckDevice());
    if (adaptor_->IsDeviceLost()) return false;
  }

  D3DAdaptor* adaptor = adaptor_.get();
  adaptor->BeginFrame();
  try {
    ForEachChild([&](LayerObject* child) {
      if (!child->IsVisible() || !IsChild(child)) return;
      child->PrepareDevice(adaptor);
      if (!IsChild(child)) return;
      adaptor->RestoreDeviceObjects();
      child->Draw(adaptor);
    });
  } catch (...) {
    // A scene left open would make every later frame fail.
    adaptor->AbandonFrame();
    throw;
  }
  return FollowDeviceState(adaptor->EndFrame(dc, rect));
}

bool LayerBase::FollowDeviceState(int state) {
  if (state == kDeviceLost) {
    OnDeviceLost();
    return false;
  }
  if (state == kDeviceWasReset) {
    OnDeviceReset();
    return false;
  }
  return state != kFrameNotReadBack;
}

void LayerBase::OnDeviceLost() {
  ForEachChild([](LayerObject* child) { child->OnDeviceLost(); });
  for (auto& entry : modules_) entry.second->OnDeviceLost();
}

void LayerBase::OnDeviceReset() {
  // Children first: a child that asks a module for a service during its
  // reset gets the module before the module itself is reset.
  ForEachChild([&](LayerObject* child) { child->OnDeviceReset(adaptor_.get()); });
  for (auto& entry : modules_) entry.second->OnDeviceReset(adaptor_.get());
}

void LayerBase::ReleaseChildrenAndModules() {
  ForEachChild([](LayerObject* child) { child->ReleaseDevice(); });
  for (auto& entry : modules_) entry.second->ReleaseDevice();
}

void LayerBase::ReleaseDevice() {
  ReleaseChildrenAndModules();
  adaptor_.reset();
  targetWindow_ = nullptr;
}

void LayerBase::SetClearColor(uint32_t colour) {
  clearColor_ = colour;
  if (adaptor_) adaptor_->SetClearColor(colour);
}

void LayerBase::Add(iTJSDispatch2* object) {
  LayerObject* child = LayerObjectFromScriptObject(object);
  if (!child) {
    RequestRedraw();
    return;
  }
  child->SetParent(this);
}

void LayerBase::Remove(iTJSDispatch2* object) {
  LayerObject* child = LayerObjectFromScriptObject(object);
  if (!child) return;
  if (child->parent() == this)
    child->SetParent(nullptr);
  else
    RequestRedraw();
}

iTJSDispatch2* LayerBase::CreateChildrenArray() const {
  iTJSDispatch2* array = TJSCreateArrayObject();
  ForEachChild([&](LayerObject* child) {
    iTJSDispatch2* object = child->owner();
    if (object && object->IsValid(0, nullptr, object) != 0) AppendToArray(array, object);
  });
  return array;
}

LayerBase* LayerBaseFromScriptObject(iTJSDispatch2* object) {
  return LayerBaseInstance::Find(object, LayerBaseClassId());
}

}  // namespace lm3
