// The per-frame fill and draw of an instance, the capacity count that sizes
// its draw tables, and its teardown.

#include "core/effect_factory.h"
#include "core/render_services.h"
#include "core/runtime_buffer.h"
#include "core/runtime_globals.h"
#include "sim/effect_tree.h"
#include "sim/emitter_nodes.h"
#include "sim/node_children.h"

namespace lm3 {

namespace {

// Fills, draws, counts and tears down one effect instance. The fill, count and teardown walks
// share one dispatch on the child's kind: a control null recurses into its children, an emitter
// goes to that walk's emitter function, an object reference passes on the children it refers to,
// and another kind is skipped. Drawing does not walk the tree; it works from the draw tables and
// depth list held by the effect state. Teardown runs the count walk before it destroys nodes,
// because the count reads them.
void DrawChildNodes(ControlNullObject& node, DrawInfo& info);

void DrawChild(const NodeChild& child, DrawInfo& info) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    DrawChildNodes(*static_cast<ControlNullObject*>(child.Object), info);
  } else if (IsEmitterKind(child.Kind)) {
    DrawEmitterNode(child.Kind, child.Object, info);
  } else if (child.Kind == NodeTypeConst_ObjectReference) {
    // Referenced children go through the same dispatch, so a control null or a further reference
    // behind a reference is drawn too.
    ForEachReferencedChild(*static_cast<ObjectReferenceObject*>(child.Object),
                           [&info](const NodeChild& inner) { DrawChild(inner, info); });
  }
}

// Tree order: depth-first, children in record order.
void DrawChildNodes(ControlNullObject& node, DrawInfo& info) {
  ForEachControlNullChild(node, [&info](const NodeChild& child) { DrawChild(child, info); });
}

void CountChildCapacities(const NodeChild& child) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    CountNodeCapacities(*static_cast<ControlNullObject*>(child.Object));
  } else if (IsEmitterKind(child.Kind)) {
    CountEmitterCapacities(child.Kind, child.Object);
  } else if (child.Kind == NodeTypeConst_ObjectReference) {
    ForEachReferencedChild(*static_cast<ObjectReferenceObject*>(child.Object), CountChildCapacities);
  }
}

// For control nulls and references this releases what the child owns, not the child object itself;
// the parent frees its ChildBlock after the walk over it has finished.
void DestroyChild(const NodeChild& child) {
  if (child.Kind == NodeTypeConst_ControlNull) {
    DestroyNodeObject(*static_cast<ControlNullObject*>(child.Object));
  } else if (IsEmitterKind(child.Kind)) {
    DestroyEmitterObject(child.Kind, child.Object);
  } else if (child.Kind == NodeTypeConst_ObjectReference) {
    DestroyObjectReferenceObject(*static_cast<ObjectReferenceObject*>(child.Object));
  }
}

void BeginRender(EffectRenderer& renderer, DrawInfo& info) {
  // Saved before any state is changed, so that EndRender can put back what was set before.
  renderer.SaveRenderStates(info);
  RenderContext& context = renderer.GetRenderContext();
  context.BeginDraw(info);
  ShaderConstantBlock& constants = context.GetConstantBlock();
  constants.SetViewMatrix(*info.GetViewMatrix());
  constants.SetProjectionMatrix(*info.GetProjectionMatrix());
  // Forced, so that device and cache both take each value.
  renderer.ClearStateBits();
  renderer.SetCullMode(info, true, true);
  renderer.SetZEnable(info, true, true);
  renderer.SetZWriteEnable(info, false, true);
  renderer.SetAlphaTestEnable(info, false, true);
  renderer.SetDepthTestLessEqual(info, true);
  renderer.SetBlendTypeNon(info, true);
  renderer.SetAlphaTestLessEqual(info, 0.0f, true);
  for (std::int32_t stage = 0; stage < 2; ++stage) {
    renderer.SetTextureAddressRepeat(info, stage, true);
    renderer.SetTextureFilterLinear(info, stage, true);
  }
}

void EndRender(EffectRenderer& renderer, DrawInfo& info) {
  renderer.RestoreRenderStates(info);
  renderer.GetRenderContext().EndDraw();
}

}  // namespace

void FillEffectVertices(ControlNullObject& root, DrawInfo& info) {
  EffectState& state = GetRootEffectState(root);
  // Read once, so that clearing before the walk and merging after the tables are closed stay
  // paired.
  const bool depthSorted = IsEffectDepthSortEnabled(state);
  if (depthSorted) {
    ClearDepthSortLists(state);
  }
  // Taken once, so that the begin and end calls name the same buffer.
  const std::int32_t buffer = GetCurrentVertexBufferIndex();
  SetActiveBufferIndex(state, buffer);
  BeginDrawTable(GetDrawTables(state), buffer, info);
  DrawChildNodes(root, info);
  EndDrawTable(GetDrawTables(state), buffer, info);
  if (depthSorted) {
    MergeDepthSortLists(state);
  }
}

void RenderEffectInstance(ControlNullObject& root, DrawInfo& info) {
  RenderEffectState(GetRootEffectState(root), info);
}

void RenderEffectState(EffectState& state, DrawInfo& info) {
  EffectRenderer& renderer = GetEffectRenderer();
  BeginRender(renderer, info);
  ShaderConstantBlock& constants = renderer.GetRenderContext().GetConstantBlock();
  Matrix44 identity;
  SetIdentityMatrix44(identity);
  constants.SetWorldMatrix(identity);
  const Matrix44& camera = *info.GetInverseViewMatrix();
  constants.SetCameraDirection(Vector4(camera(2, 0), camera(2, 1), camera(2, 2), camera(2, 3)));
  // The draw index comes from its own getter, not the one the fill uses, so the state is switched
  // to it before its depth list is fetched.
  const std::int32_t buffer = GetDrawVertexBufferIndex();
  SetActiveBufferIndex(state, buffer);
  if (IsEffectDepthSortEnabled(state)) {
    DrawNodesSorted(*GetCurrentDepthList(state), GetDrawTables(state), info, buffer);
  } else {
    DrawNodes(GetDrawTables(state), info, buffer);
  }
  EndRender(renderer, info);
}

// Recurses through the whole subtree but adds nothing for the node itself.
void CountNodeCapacities(ControlNullObject& node) {
  ForEachControlNullChild(node, CountChildCapacities);
}

void DestroyNodeObject(ControlNullObject& node) {
  // Record doubles as the mark of a live node: it is cleared at the end, so a second call returns
  // here.
  if (node.Record == nullptr) {
    return;
  }
  ForEachControlNullChild(node, DestroyChild);
  FreeRuntimeArrayAndClear(node.ChildBlock);
  FreeRuntimeArrayAndClear(node.InstanceStates);
  FreeRuntimeArrayAndClear(node.InstanceRecords);
  FreeRuntimeArrayAndClear(node.LiveIndices);
  FreeRuntimeArrayAndClear(node.FieldStates);
  FreeRuntimeArrayAndClear(node.ParentPointers);
  FreeRuntimeArrayAndClear(node.GeneratorRecords);
  node.Record = nullptr;
  node.State = nullptr;
}

void DestroyObjectReferenceObject(ObjectReferenceObject& reference) {
  ForEachReferencedChild(reference, DestroyChild);
  FreeRuntimeArrayAndClear(reference.ChildBlock);
  reference.Record = nullptr;
  reference.State = nullptr;
}

void DestroyEffectInstance(EffectFactory& /*factory*/, ControlNullObject* root) {
  if (root == nullptr) {
    return;
  }
  // A root that failed before its effect state was made has no draw tables
  // and no state to destroy, only node objects.
  if (root->Record != nullptr && root->InstanceStates != nullptr) {
    EffectState& state = GetRootEffectState(*root);
    ClearNodeCounters(state);
    CountNodeCapacities(*root);
    DestroyDrawTables(GetDrawTables(state), static_cast<std::int32_t>(state.VertexBufferCount));
    // Destroyed in place, after the draw tables that are reached through it and before
    // DestroyNodeObject frees InstanceStates.
    state.~EffectState();
  }
  DestroyNodeObject(*root);
  // The destructor is called by hand because the memory goes back through FreeRuntimeArray, which
  // a delete expression would bypass.
  root->~ControlNullObject();
  FreeRuntimeArray(root);
}

}  // namespace lm3
