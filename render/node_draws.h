#ifndef LUMORA_RENDER_NODE_DRAWS_H
#define LUMORA_RENDER_NODE_DRAWS_H

// The draw of one emitter node, step by step, as the draw walks
// (DrawNodes, DrawNodesSorted) run it: the render states of its record, the
// description of its vertices for the draw hooks, its draw parameters, and
// the draw of its kind, which chooses the program, writes the constants it
// reads, binds the record's textures and issues the draw call.
//
// The render-state cache and the constant block carry what a node does not
// set over to the next node: a constant a draw does not write (the soft
// threshold, the specular colour, the fog values) keeps the value of an
// earlier node or of the instance's begin.

#include <cstdint>

#include "core/draw_info.h"
#include "core/render_services.h"
#include "core/vector.h"
#include "core/vertex_manager.h"
#include "render/draw_states.h"
#include "render/node_draw_records.h"

namespace lm3 {

namespace res {
struct Quad;
struct Particle;
struct SimpleParticle;
struct MassParticle;
struct Model;
struct Stripe;
}  // namespace res

// The record's blend, depth test, culling, depth write and alpha test
// through the render-state cache (none forced, so equal settings cost no
// device call), unless the RenderStateCallback takes the step over. A Model
// record shares the Particle record's layout for them.
void SetupQuadRenderState(const res::Quad* record, DrawInfo& info);
void SetupParticleRenderState(const res::Particle* record, DrawInfo& info);
void SetupParticleRenderState(const res::Model* record, DrawInfo& info);
void SetupSimpleParticleRenderState(const res::SimpleParticle* record, DrawInfo& info);
void SetupStripeRenderState(const res::Stripe* record, DrawInfo& info);

// The description of entry j of table i for the draw hooks: its vertices,
// counts and kind, and the vertex declaration of the program its draw will
// choose. It looks the record's textures up as the draw does (without
// binding them), so the draw state keeps the handles and the constant block
// the feature flags and group it found; the kind's draw sets them again. A
// MassParticle node only sets vertex data, kind, entry index and run count.
void FillNodeDrawRecord(NodeDrawRecord& record, DrawTableSet& set, std::int32_t bufferIndex,
                        std::int32_t entryIndex);

// The node's resource, the effect state's colour scale and offset position,
// and no Model instance.
void MakeNodeDrawParams(NodeDrawParams& params, const void* resource, const Vector4& colorScale,
                        const Vector4& offsetPosition);

// The kinds' draws of `count` primitives from the stream's vertex data (set
// by the walk); each sets the stream's stride, vertex count and primitive
// type and hands it to the vertex manager. Quads and Particles draw
// triangle lists of six vertices per primitive; Stripes one triangle strip
// of two vertices per primitive and two per run, from two primitives on.
void DrawQuads(std::int32_t count, const res::Quad* record, QuadDrawState& state, DrawInfo& info,
               NodeDrawParams& params, DrawStream& stream);
void DrawParticles(std::int32_t count, const res::Particle* record, QuadDrawState& state,
                   DrawInfo& info, NodeDrawParams& params, DrawStream& stream);
void DrawStripes(std::int32_t count, std::int32_t runCount, const res::Stripe* record,
                 StripeDrawState& state, DrawInfo& info, NodeDrawParams& params,
                 DrawStream& stream);
// Point sprites, with the point-sprite program whatever the features: the
// base texture is always sampled. Point sprites are on for the draw only.
void DrawSimpleParticles(std::int32_t count, const res::SimpleParticle* record,
                         SimpleParticleDrawState& state, DrawInfo& info, NodeDrawParams& params,
                         DrawStream& stream);
// One model draw per instance record from the stream's vertex data, with
// the scene's lights kept aside while an unlit record draws; nothing goes
// through the stream itself.
void DrawModels(std::int32_t count, const res::Model* record, DrawInfo& info,
                NodeDrawParams& params, DrawStream& stream);

// The texture layers of a record: group = the record's TextureDrawType;
// each layer's registered texture is kept in the draw state and, when the
// layer is drawn (a texture, and an animation type other than Nothing),
// bound to its stage with the layer's sampler address and filter, adding
// the texture feature. An undrawn layer 1 makes the group Basic, and a
// Normalmapping record then loses the lighting and specular features too,
// since its vertices carry no normals where a Basic program reads them.
void BindQuadTextures(const res::Quad* record, DrawInfo& info, QuadDrawState& state);
void BindParticleTextures(const res::Particle* record, DrawInfo& info, QuadDrawState& state);
void BindStripeTextures(const res::Stripe* record, DrawInfo& info, StripeDrawState& state);
// The same look-up without binding and without sampler states.
void FindQuadTextures(const res::Quad* record, QuadDrawState& state);
void FindParticleTextures(const res::Particle* record, QuadDrawState& state);
void FindStripeTextures(const res::Stripe* record, StripeDrawState& state);

// The SimpleParticle's one texture: kept in the draw state and, when
// registered, bound to stage 0 with the record's filter (its address mode
// stays) and counted as the texture feature. Find only looks it up and
// counts it.
void BindSimpleParticleTexture(const res::SimpleParticle* record, DrawInfo& info,
                               SimpleParticleDrawState& state);
void FindSimpleParticleTexture(SimpleParticleDrawState& state, const res::SimpleParticle* record);

// The MassParticle's particle texture, when registered, bound as the stage
// 0 texture (its draw hands that to its own sampler); false when it is not.
bool BindMassParticleTexture(const res::MassParticle* record, DrawInfo& info);

}  // namespace lm3

#endif  // LUMORA_RENDER_NODE_DRAWS_H
