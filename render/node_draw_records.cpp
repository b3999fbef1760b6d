// What the draw hooks see of a node: its vertices, counts and kind, the
// declaration its program reads them through, and its draw parameters.

#include <cstdint>

#include "core/model_record.h"
#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/simple_particle_record.h"
#include "core/stripe_record.h"
#include "render/draw_device_steps.h"
#include "render/draw_table.h"
#include "render/model_lookup.h"
#include "render/node_draw_steps.h"
#include "render/node_draws.h"
#include "render/vertex_layout.h"

namespace lm3 {

namespace {

// The count arrives in 64 bits and is capped to fit the record's 32-bit field: 400,000,000 quads
// of six vertices would be 2,400,000,000, which is stored as INT32_MAX.
void DescribeVertices(NodeDrawRecord& record, std::int64_t vertexCount, std::int32_t stride,
                      std::int32_t verticesPerPrimitive) {
  record.VertexCount = vertexCount > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(vertexCount);
  record.VertexStride = stride;
  record.VerticesPerPrimitive = verticesPerPrimitive;
}

// Reads the program group and feature flags from the shared constant block, so the caller must
// have set both for this node first; otherwise the elements would describe an earlier node's
// program.
void DescribeTableProgram(NodeDrawRecord& record) {
  const ShaderConstantBlock& constants = DrawConstants();
  record.ElementCount = GetTableProgramElements(DrawRenderContext(), constants.ProgramGroup,
                                                constants.FeatureFlags, record.Elements);
}

// Quad, Particle and Stripe: the features and textures as their draw will
// find them.
template <typename Record, typename State>
void DescribeLayeredProgram(NodeDrawRecord& record, const Record* resource, State& state,
                            void (*findTextures)(const Record*, State&)) {
  // The order matters: this call zeroes the feature flags, so the texture look-up has to follow it
  // to add its own, and the program can be chosen only once both are done.
  StartLayeredFeatures(DrawConstants(), resource);
  findTextures(resource, state);
  DescribeTableProgram(record);
}

// Quad and Particle: six vertices a primitive.
template <typename Record>
void DescribeQuads(NodeDrawRecord& record, const DrawEntry& entry,
                   void (*findTextures)(const Record*, QuadDrawState&)) {
  auto& state = *static_cast<QuadDrawState*>(entry.DrawState);
  // Widening the first factor makes the whole product 64-bit, so it cannot overflow before
  // DescribeVertices caps it.
  DescribeVertices(record, std::int64_t{kQuadVertexCount} * entry.PrimitiveCount, state.VertexStride,
                   kQuadVertexCount);
  DescribeLayeredProgram(record, static_cast<const Record*>(entry.Resource), state, findTextures);
}

// SimpleParticle and Model draws start from no material and no texture.
void StartUntexturedFeatures() {
  // The flags are zeroed before vertex colour is added so that no feature of an earlier node is
  // left in the shared block.
  ShaderConstantBlock& constants = DrawConstants();
  ClearDrawMaterial(constants);
  constants.FeatureFlags = 0;
  constants.AddFeature(ShaderFeature_VertexColor);
}

}  // namespace

// Copies the fields common to every kind, then lets the kind decide the vertex counts and the
// program. Besides the record it writes to the constant block and, for the textured kinds, the
// entry's draw state.
void FillNodeDrawRecord(NodeDrawRecord& record, DrawTableSet& set, std::int32_t bufferIndex,
                        std::int32_t entryIndex) {
  DrawEntry* entry = GetDrawEntry(set, bufferIndex, entryIndex);
  if (entry == nullptr) {
    // The record is left untouched here, so the caller sees whatever it held before the call.
    return;
  }
  record.VertexData = entry->Base;
  record.Kind = entry->Kind;
  record.EntryIndex = entryIndex;
  record.RunCount = entry->RunCount;
  // Both counts are widened here so that the sums and products in the cases below are done in 64
  // bits.
  const std::int64_t primitives = entry->PrimitiveCount;
  const std::int64_t runs = entry->RunCount;
  switch (entry->Kind) {
    case EmitterTypeConst_Quad:
      DescribeQuads(record, *entry, FindQuadTextures);
      break;
    case EmitterTypeConst_Particle:
      DescribeQuads(record, *entry, FindParticleTextures);
      break;
    case EmitterTypeConst_Stripe: {
      auto& state = *static_cast<StripeDrawState*>(entry->DrawState);
      // Each run needs one more pair of vertices than it has primitives: 3 primitives in 2 runs
      // take 2 x (3 + 2) = 10 vertices.
      DescribeVertices(record, 2 * (primitives + runs), state.VertexStride, 2);
      DescribeLayeredProgram(record, static_cast<const res::Stripe*>(entry->Resource), state,
                             FindStripeTextures);
      break;
    }
    case EmitterTypeConst_SimpleParticle: {
      DescribeVertices(record, primitives, kSimpleParticleVertexBytes, 1);
      StartUntexturedFeatures();
      FindSimpleParticleTexture(*static_cast<SimpleParticleDrawState*>(entry->DrawState),
                                static_cast<const res::SimpleParticle*>(entry->Resource));
      // The point-sprite program is asked for directly, so the feature flags set above have no
      // part in these elements.
      record.ElementCount = GetPointSpriteProgramElements(DrawRenderContext(), record.Elements);
      break;
    }
    case EmitterTypeConst_Model: {
      const auto& state = *static_cast<const ModelDrawState*>(entry->DrawState);
      // A vertex here stands for one whole instance record: 40 copies give a count of 40 with the
      // instance stride, not the vertices of the model's meshes.
      DescribeVertices(record, primitives, state.InstanceStride, 1);
      StartUntexturedFeatures();
      // A registered model replaces the features with its meshes': the
      // declaration is then that of a table program its meshes draw with.
      ApplyModelMaterialFlags(res::GetModelNameField(static_cast<const res::Model*>(entry->Resource)));
      DescribeTableProgram(record);
      break;
    }
    // A kind without a case keeps the vertex counts, stride and elements the record came with.
    default:
      break;
  }
}

void MakeNodeDrawParams(NodeDrawParams& params, const void* resource, const Vector4& colorScale,
                        const Vector4& offsetPosition) {
  // Starting from the defaults clears the model instance, texture offset, fog factor and lighting
  // flag, so a reused struct carries nothing over from the node before.
  params = NodeDrawParams();
  params.Resources[0] = resource;
  params.Resources[1] = resource;
  params.ColorScale = colorScale;
  params.OffsetPosition = offsetPosition;
}

}  // namespace lm3
