// A drawable child of a target (LayerBase), ordered by its index. Between a
// PrepareDevice and the next ReleaseDevice (or OnDeviceLost) it may hold
// objects of the target's device.
#pragma once

#include <cstdint>

#include "host/api/draw_device.h"
#include "host/api/tjs_value.h"

namespace lm3 {

template <typename Native>
class LayerGlue;
class LayerBase;
class D3DAdaptor;

class LayerObject {
 public:
  // With an owner, registers the child glue on it.
  explicit LayerObject(iTJSDispatch2* owner);
  // Leaves its parent. Only this base's ReleaseDevice runs then: a derived
  // child releases its own device objects in its own destructor.
  virtual ~LayerObject();
  LayerObject(const LayerObject&) = delete;
  LayerObject& operator=(const LayerObject&) = delete;

  virtual bool IsVisible() { return true; }
  virtual void PrepareDevice(D3DAdaptor*) {}
  virtual void ReleaseDevice() {}
  virtual void OnDeviceReset(D3DAdaptor* adaptor) { PrepareDevice(adaptor); }
  virtual void OnDeviceLost() { ReleaseDevice(); }
  // One update; true when something changed.
  virtual bool Update() { return false; }
  virtual void Draw(D3DAdaptor* adaptor) = 0;
  // Window coordinates that need drawing again.
  virtual void Invalidate(const tTVPRect&) {}

  iTJSDispatch2* owner() const { return owner_; }
  LayerBase* parent() const { return parent_; }
  tjs_int index() const { return index_; }

  // Leaves the current parent (if any) and joins `target` (if any) in index order.
  void SetParent(LayerBase* target);
  void SetIndex(tjs_int value);
  // Drops the device objects and, with an adaptor, makes them again.
  void Reattach(D3DAdaptor* adaptor);

  // Script members shared by the children.
  tTJSVariant GetBase() const;
  void SetBase(const tTJSVariant& value);

 private:
  friend class LayerBase;
  // The parent is being destroyed.
  void ForgetParent() { parent_ = nullptr; }

  iTJSDispatch2* owner_;
  LayerGlue<LayerObject>* glue_ = nullptr;
  LayerBase* parent_ = nullptr;
  tjs_int index_ = 0;
};

// The child of a script object, as LayerBaseFromScriptObject.
LayerObject* LayerObjectFromScriptObject(iTJSDispatch2* object);

}  // namespace lm3
