// The layer framework's skeleton: a target (LayerBase) keeps its drawable
// children (LayerObject) in index order and its shared modules (LayerModule)
// by class ID, owns the Direct3D adaptor it draws with, and fans device
// release, loss and reset out to them. Script objects lead to their native
// targets and children through glue instances registered on them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "host/api/continuous_event.h"
#include "host/api/draw_device.h"
#include "host/api/tjs_value.h"
#include "plugin/d3d/double_geometry.h"

namespace lm3 {

template <typename Native>
class LayerGlue;
class LayerObject;
class LayerModule;
class D3DAdaptor;

// Children in drawing order: by index; a child joining children of equal
// index goes after them.
struct LayerObjectIndexLess {
  bool operator()(const LayerObject* a, const LayerObject* b) const;
};

class LayerBase : public tTVPContinuousEventCallbackIntf {
 public:
  // With an owner, registers the target glue on it.
  explicit LayerBase(iTJSDispatch2* owner);
  virtual ~LayerBase();
  LayerBase(const LayerBase&) = delete;
  LayerBase& operator=(const LayerBase&) = delete;

  // The per-frame callback: every visible child advances; any change asks
  // for a redraw.
  void TJS_INTF_METHOD OnContinuousCallback(tjs_uint64 tick) override;
  // The target's picture should be drawn again.
  virtual void RequestRedraw() = 0;

  iTJSDispatch2* owner() const { return owner_; }
  HWND targetWindow() const { return targetWindow_; }
  tjs_int width() const { return width_; }
  tjs_int height() const { return height_; }
  D3DAdaptor* adaptor() const { return adaptor_.get(); }
  bool hooked() const { return hooked_; }

  // The window and size the adaptor will be made with at the next Render.
  void SetTarget(HWND window, tjs_int width, tjs_int height);
  void AddContinuousHook();
  void RemoveContinuousHook();

  void AddChild(LayerObject* child);
  void RemoveChild(LayerObject* child);
  const std::multiset<LayerObject*, LayerObjectIndexLess>& children() const { return children_; }

  LayerModule* FindModule(tjs_int32 classId) const;
  // Takes `module`; the module it replaces is deleted after it is stored.
  void SetModule(tjs_int32 classId, LayerModule* module);

  // Every visible child advances once; true when any changed.
  bool UpdateChildren();
  void InvalidateChildren(const tTVPRect& rect);

  // One frame: makes the adaptor when needed, draws every visible child in
  // index order and hands the frame over through `dc` and `rect` (see
  // D3DAdaptor::EndFrame). False when nothing was handed over: no window,
  // the device was lost or reset in this frame, or the frame could not be
  // read back.
  bool Render(HDC dc, const DoubleRect* rect);

  void OnDeviceLost();
  void OnDeviceReset();
  void ReleaseChildrenAndModules();
  // Releases every device object and the adaptor, and forgets the window.
  void ReleaseDevice();

  // Script members shared by the targets.
  uint32_t GetClearColor() const { return clearColor_; }
  void SetClearColor(uint32_t colour);
  void Add(iTJSDispatch2* object);
  void Remove(iTJSDispatch2* object);
  // A new Array of the children's script objects in index order (one
  // reference for the caller).
  iTJSDispatch2* CreateChildrenArray() const;

 private:
  // Calls `visit` for every child in index order. Children may leave, join
  // or move while the walk calls into them (a script getter such as a
  // layer's "d3dvisible" can remove or re-index one): the walk goes over the
  // children as they were when it began, and `visit` checks IsChild after
  // every call that can run script code.
  template <typename Visit>
  void ForEachChild(Visit visit) const;
  // True while `child` is one of the children; it is only compared, never
  // followed, so it may be a child that was destroyed.
  bool IsChild(const LayerObject* child) const;
  void CreateAdaptor();
  // Fans a device report of the adaptor out; true when the device works.
  bool FollowDeviceState(int state);

  iTJSDispatch2* owner_;
  LayerGlue<LayerBase>* glue_ = nullptr;
  std::unique_ptr<D3DAdaptor> adaptor_;
  uint32_t clearColor_ = 0;
  HWND targetWindow_ = nullptr;
  tjs_int width_ = 0;
  tjs_int height_ = 0;
  // Keyed by the class ID as decimal text, so the order is that of the text.
  std::map<ttstr, std::unique_ptr<LayerModule>> modules_;
  std::multiset<LayerObject*, LayerObjectIndexLess> children_;
  bool hooked_ = false;
};

// The target of a script object: null for null, for an object without the
// target glue, or for one whose target is gone.
LayerBase* LayerBaseFromScriptObject(iTJSDispatch2* object);

}  // namespace lm3
