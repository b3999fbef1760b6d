/*
 * Keeps a child and its target in step: each change of parent or index goes through the target's
 * RemoveChild and AddChild, and the destructor leaves the target and clears the glue's back
 * pointer.
 */
#include "plugin/layer_object.h"

#include "plugin/layer_base.h"
#include "plugin/layer_glue.h"
#include "plugin/tvp_functions.h"

namespace lm3 {
namespace {

using LayerObjectInstance = LayerGlue<LayerObject>;

tjs_int32 LayerObjectClassId() {
  // Registered once, at the first use; Attach and Find must use the same ID to meet.
  static const tjs_int32 id = TJSRegisterNativeClass(L"D3DLayerObjectNativeInstance");
  return id;
}

}  // namespace

LayerObject::LayerObject(iTJSDispatch2* owner) : owner_(owner) {
  if (owner_) glue_ = LayerObjectInstance::Attach(owner_, LayerObjectClassId(), this);
}

LayerObject::~LayerObject() {
  if (glue_) glue_->Forget();
  if (parent_) parent_->RemoveChild(this);
}

void LayerObject::SetParent(LayerBase* target) {
  if (parent_) parent_->RemoveChild(this);
  parent_ = target;
  if (parent_) parent_->AddChild(this);
}

void LayerObject::SetIndex(tjs_int value) {
  if (value == index_) return;
  // The target's set is sorted by index_, so the child leaves before the value changes and joins
  // again after; changing it in place would break the set's order.
  if (parent_) parent_->RemoveChild(this);
  index_ = value;
  if (parent_) parent_->AddChild(this);
}

void LayerObject::Reattach(D3DAdaptor* adaptor) {
  ReleaseDevice();
  if (adaptor) PrepareDevice(adaptor);
}

tTJSVariant LayerObject::GetBase() const {
  if (!parent_ || !parent_->owner()) return tTJSVariant();
  return tTJSVariant(parent_->owner());
}

void LayerObject::SetBase(const tTJSVariant& value) {
  SetParent(LayerBaseFromScriptObject(value.AsObjectNoAddRef()));
}

LayerObject* LayerObjectFromScriptObject(iTJSDispatch2* object) {
  return LayerObjectInstance::Find(object, LayerObjectClassId());
}

}  // namespace lm3
