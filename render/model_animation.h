#ifndef LUMORA_RENDER_MODEL_ANIMATION_H
#define LUMORA_RENDER_MODEL_ANIMATION_H

// The animation runtime of one model: where the parts of its file lie, and
// the per-draw work on its node hierarchy. Each draw of the model evaluates
// every node-animation record at the draw's time into its node's local
// matrix and then propagates world matrices from the root; the mesh draw and
// the skinning read the nodes' world matrices.

#include <cstdint>

#include "core/matrix.h"
#include "render/model_file_layout.h"

namespace lm3::model {

struct ModelAnimationRuntime {
  void* data;
  const void* header;
  const void* recorded;  // data + header 0x20, kept but not read
  std::uint8_t* curveArea;
  NodeAnimationRecord* records;
  ModelNode* nodes;  // node 0 is the root
  const SkinRecord* skin;
};

// Fills the runtime for a file that passed ValidateModelFile and prepares
// the file in place, once: every curve chunk gets its key address, and every
// record's track offsets become chunk addresses (null for no track).
void SetupModelAnimation(ModelAnimationRuntime& runtime, void* data);

ModelNode& GetRootNode(const ModelAnimationRuntime& runtime);

// AnimateModelNode for every record, in file order.
void AnimateModel(ModelAnimationRuntime& runtime, float t);

// The record's target node gets its local matrix at time t: the transpose
// of the matrix track when that has keys; otherwise built from the nine
// scalar tracks (a track absent or without keys gives the node's default)
// as RotX * RotY * RotZ * Translate * Scale, angles in degrees. A target
// that names no node changes nothing.
void AnimateModelNode(ModelAnimationRuntime& runtime, const NodeAnimationRecord& record, float t);

// world = local * parentWorld for the node, then for its children with the
// node's world as their parent, down the whole subtree.
void UpdateNodeWorldMatrices(ModelAnimationRuntime& runtime, ModelNode& node,
                             const Matrix44& parentWorld);

// Depth first from the node, the node itself first, then its children in
// order: the first node whose name equals `name` byte for byte, or null.
ModelNode* FindModelNodeByName(ModelAnimationRuntime& runtime, ModelNode& node, const char* name);

// Depth first in the same order: the first node of the given kind. A node
// matches only while skip is 0 or below; skip is passed on unchanged.
ModelNode* FindModelNode(ModelAnimationRuntime& runtime, ModelNode& node, std::int32_t skip,
                         std::uint32_t kind);

}  // namespace lm3::model

#endif  // LUMORA_RENDER_MODEL_ANIMATION_H
