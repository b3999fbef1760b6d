#include "plugin/layer_base.h"

#include "plugin/layer_glue.h"
#include "plugin/layer_object.h"
#include "plugin/tvp_functions.h"

namespace lm3 {
namespace {

using LayerBaseInstance = LayerGlue<LayerBase>;

tjs_int32 LayerBaseClassId() {
  static const tjs_int32 id = TJSRegisterNativeClass(L"D3DLayerBaseNativeInstance");
  return id;
}

}  // namespace

bool LayerObjectIndexLess::operator()(const LayerObject* a, const LayerObject* b) const {
  return a->index() < b->index();
}

LayerBase::LayerBase(iTJSDispatch2* owner) : owner_(owner) {
  if (owner_) glue_ = LayerBaseInstance::Attach(owner_, LayerBaseClassId(), this);
}

LayerBase::~LayerBase() {
  if (glue_) glue_->Forget();
  // The children belong to their own script objects: they only lose their
  // parent (quietly: a target being destroyed draws nothing again).
  for (LayerObject* child : children_) child->ForgetParent();
  children_.clear();
}

void TJS_INTF_METHOD LayerBase::OnContinuousCallback(tjs_uint64) {
  if (UpdateChildren()) RequestRedraw();
}

void LayerBase::AddChild(LayerObject* child) {
  if (child) children_.insert(child);  // after children of equal index
  RequestRedraw();
}

void LayerBase::RemoveChild(LayerObject* child) {
  if (!child) return;
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (*it == child) {
      children_.erase(it);
      break;
    }
  }
  RequestRedraw();
}

bool LayerBase::UpdateChildren() {
  bool changed = false;
  for (LayerObject* child : children_)
    if (child->IsVisible() && child->Update()) changed = true;
  return changed;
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
  for (LayerObject* child : children_) {
    iTJSDispatch2* object = child->owner();
    if (!object || object->IsValid(0, nullptr, object) == 0) continue;
    tTJSVariant value(object);
    tTJSVariant* arguments[] = {&value};
    array->FuncCall(0, L"add", nullptr, 1, arguments, array);
  }
  return array;
}

LayerBase* LayerBaseFromScriptObject(iTJSDispatch2* object) {
  return LayerBaseInstance::Find(object, LayerBaseClassId());
}

}  // namespace lm3
