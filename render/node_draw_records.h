#ifndef LUMORA_RENDER_NODE_DRAW_RECORDS_H
#define LUMORA_RENDER_NODE_DRAW_RECORDS_H

// The records the draw walks build for each node: its draw parameters,
// which the kinds' draws and the model draw read, and the description of its
// vertices that the draw hooks see.

#include <cstdint>

#include "core/enumerations.h"
#include "core/vector.h"

namespace lm3 {

// Built per node by the draw walks.
struct NodeDrawParams {
  // The node's resource record, in both words.
  const void* Resources[2] = {nullptr, nullptr};
  // The effect state's colour scale and offset position.
  Vector4 ColorScale = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
  Vector4 OffsetPosition = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
  // Model nodes only: the current instance record (its first member is the
  // instance's world matrix), that instance's texture offset, the fog factor
  // and the lighting flag.
  const void* ModelInstance = nullptr;
  const Vector4* TextureOffset = nullptr;
  float FogFactor = 0.0f;
  std::uint8_t Lighting = 0;
};

static_assert(sizeof(NodeDrawParams) == 4 * 14, "node draw parameters layout");

// One element of a vertex declaration, as the device describes it.
struct VertexElement {
  std::uint16_t Stream;
  std::uint16_t Offset;
  std::uint8_t Type;
  std::uint8_t Method;
  std::uint8_t Usage;
  std::uint8_t UsageIndex;
};

// The longest declaration of the effect programs, its end mark included.
constexpr std::uint32_t kMaxNodeVertexElements = 7;

// What a node's vertices look like to the draw hooks.
struct NodeDrawRecord {
  // The declaration of the program the node's draw uses, as the device
  // returns it, and how many elements it returned.
  VertexElement Elements[kMaxNodeVertexElements] = {};
  std::uint32_t ElementCount = 0;
  // The node's sub-buffer.
  const void* VertexData = nullptr;
  std::int32_t VertexCount = 0;
  std::int32_t VertexStride = 0;
  std::int32_t VerticesPerPrimitive = 0;
  EmitterTypeConst Kind = EmitterTypeConst_Quad;
  std::int32_t EntryIndex = 0;
  std::int32_t RunCount = 0;
};

static_assert(sizeof(VertexElement) == 8 && sizeof(NodeDrawRecord) == 8 * 7 + 4 * 8,
              "node draw record layout");

// What DrawInfo::OnBeginDrawNode and OnEndDrawNode are given.
struct NodeDrawHookRecord {
  const void* Resource;
  NodeDrawRecord* DrawRecord;
};

// What the PreDrawNodeCallback and PostDrawNodeCallback are given: the
// node's resource record twice, and its draw record.
struct NodeCallbackRecord {
  const void* Resources[2];
  NodeDrawRecord* DrawRecord;
};

// What the RenderStateCallback is given: the node's resource record twice.
struct RenderStateCallbackRecord {
  const void* Resources[2];
};

static_assert(sizeof(NodeDrawHookRecord) == 2 * 4 && sizeof(NodeCallbackRecord) == 3 * 4 &&
                  sizeof(RenderStateCallbackRecord) == 2 * 4,
              "hook record layouts");

// What a Model node's draw hands to the model with each instance: the
// instance's age in frames and its colour. The first word is always 0.0 and
// not read.
struct ModelDrawParams {
  float Unused = 0.0f;
  float Frame = 0.0f;
  float Color[4] = {};
};

}  // namespace lm3

#endif  // LUMORA_RENDER_NODE_DRAW_RECORDS_H
