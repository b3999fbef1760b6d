// The draws of the textured kinds, Quad, Particle and Stripe: one draw call
// over the emitter's vertices (or a sorted run of them) with the table
// program of the record's texture group and features.

#include <cstdint>

#include "core/particle_record.h"
#include "core/quad_record.h"
#include "core/stripe_record.h"
#include "render/draw_device_steps.h"
#include "render/node_draw_steps.h"
#include "render/node_draws.h"
#include "render/vertex_layout.h"

namespace lm3 {

namespace {

// Vertex counts of the counts the walks hand over, which their sub-buffers
// bound; held to 32 bits for any other count.
std::int32_t VerticesOf(std::int64_t vertices) {
  return vertices > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(vertices);
}

struct LayeredShape {
  // Fewer primitives draw nothing.
  std::int32_t MinimumCount;
  std::int32_t VertexCount;
  std::uint32_t PrimitiveType;
};

// Features, constants, textures and program; false when no program serves
// the record, which then draws nothing.
template <typename Record, typename State>
bool SetUpLayeredMaterial(const Record* record, State& state, DrawInfo& info,
                          const NodeDrawParams& params,
                          void (*bindTextures)(const Record*, DrawInfo&, State&)) {
  RenderContext& context = DrawRenderContext();
  ShaderConstantBlock& constants = context.GetConstantBlock();
  const bool depthFade = res::IsSoftParticleEnabled(record);
  const float fogFactor = res::GetFogStrength(record);
  StartLayeredFeatures(constants, record);
  if (depthFade && info.DepthFadeViewSpace != 0) {
    constants.AddFeature(ShaderFeature_LinearDepthFade);
  }
  if (UsesFog(info, fogFactor)) {
    constants.AddFeature(ShaderFeature_Fog);
  }
  StartDrawMaterial(constants, params);
  if (depthFade) {
    constants.SoftThreshold = res::GetSoftThreshold(record);
    constants.MarkDirty(ShaderConstantDirty_SoftThreshold);
  }
  if (IsNormalMapped(record)) {
    const Vector4& specular = *res::GetSpecularColor(record);
    constants.SpecularColorAndPower =
        Vector4(specular.x, specular.y, specular.z, res::GetSpecularPower(record));
    constants.MarkDirty(ShaderConstantDirty_SpecularColor);
    constants.SetAmbientLightColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    constants.SetDiffuseColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  }
  WriteFogValues(constants, info, fogFactor);
  bindTextures(record, info, state);
  return ApplyTableProgram(context);
}

template <typename Record, typename State>
void DrawLayered(const LayeredShape& shape, std::int32_t count, const Record* record,
                 State& state, DrawInfo& info, NodeDrawParams& params, DrawStream& stream,
                 void (*bindTextures)(const Record*, DrawInfo&, State&)) {
  if (count < shape.MinimumCount) {
    return;
  }
  if (!RunDrawHook(info.MaterialCallback, info, &params) &&
      !SetUpLayeredMaterial(record, state, info, params, bindTextures)) {
    return;
  }
  stream.Stride = state.VertexStride;
  stream.VertexCount = shape.VertexCount;
  stream.PrimitiveType = shape.PrimitiveType;
  SubmitStream(info, stream);
}

}  // namespace

void DrawQuads(std::int32_t count, const res::Quad* record, QuadDrawState& state, DrawInfo& info,
               NodeDrawParams& params, DrawStream& stream) {
  DrawLayered({1, VerticesOf(std::int64_t{kQuadVertexCount} * count), kPrimitiveTriangleList}, count, record, state, info, params, stream,
              BindQuadTextures);
}

void DrawParticles(std::int32_t count, const res::Particle* record, QuadDrawState& state,
                   DrawInfo& info, NodeDrawParams& params, DrawStream& stream) {
  DrawLayered({1, VerticesOf(std::int64_t{kQuadVertexCount} * count), kPrimitiveTriangleList}, count, record, state, info, params, stream,
              BindParticleTextures);
}

void DrawStripes(std::int32_t count, std::int32_t runCount, const res::Stripe* record,
                 StripeDrawState& state, DrawInfo& info, NodeDrawParams& params,
                 DrawStream& stream) {
  DrawLayered({2, VerticesOf(2 * (std::int64_t{count} + runCount)), kPrimitiveTriangleStrip}, count, record, state, info,
              params, stream, BindStripeTextures);
}

}  // namespace lm3
