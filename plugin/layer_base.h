// The layer framework's skeleton: a target (LayerBase) keeps its drawable
// children (LayerObject) in index order; script objects lead to their native
// targets and children through glue instances registered on them.
#pragma once

#include <cstdint>
#include <set>

#include "host/api/continuous_event.h"
#include "host/api/tjs_value.h"

namespace lm3 {

template <typename Native>
class LayerGlue;
class LayerObject;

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

  void TJS_INTF_METHOD OnContinuousCallback(tjs_uint64 tick) override;
  // The target's picture should be drawn again.
  virtual void RequestRedraw() = 0;

  iTJSDispatch2* owner() const { return owner_; }

  void AddChild(LayerObject* child);
  void RemoveChild(LayerObject* child);
  // Every visible child advances once; true when any changed.
  bool UpdateChildren();
  const std::multiset<LayerObject*, LayerObjectIndexLess>& children() const { return children_; }

  // Script members shared by the targets.
  uint32_t GetClearColor() const { return clearColor_; }
  void SetClearColor(uint32_t colour) { clearColor_ = colour; }
  void Add(iTJSDispatch2* object);
  void Remove(iTJSDispatch2* object);
  // A new Array of the children's script objects in index order (one
  // reference for the caller).
  iTJSDispatch2* CreateChildrenArray() const;

 private:
  iTJSDispatch2* owner_;
  LayerGlue<LayerBase>* glue_ = nullptr;
  uint32_t clearColor_ = 0;
  std::multiset<LayerObject*, LayerObjectIndexLess> children_;
};

// The target of a script object: null for null, for an object without the
// target glue, or for one whose target is gone.
LayerBase* LayerBaseFromScriptObject(iTJSDispatch2* object);

}  // namespace lm3
