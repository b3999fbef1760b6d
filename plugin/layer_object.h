// A drawable child of a target (LayerBase), ordered by its index.
#pragma once

#include <cstdint>

#include "host/api/tjs_value.h"

namespace lm3 {

template <typename Native>
class LayerGlue;
class LayerBase;

class LayerObject {
 public:
  // With an owner, registers the child glue on it.
  explicit LayerObject(iTJSDispatch2* owner);
  // Leaves its parent.
  virtual ~LayerObject();
  LayerObject(const LayerObject&) = delete;
  LayerObject& operator=(const LayerObject&) = delete;

  virtual bool IsVisible() { return true; }
  // One update; true when something changed.
  virtual bool Update() { return false; }

  iTJSDispatch2* owner() const { return owner_; }
  LayerBase* parent() const { return parent_; }
  tjs_int index() const { return index_; }

  // Leaves the current parent (if any) and joins `target` (if any) in index order.
  void SetParent(LayerBase* target);
  void SetIndex(tjs_int value);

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
