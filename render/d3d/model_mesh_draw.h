#ifndef LUMORA_RENDER_D3D_MODEL_MESH_DRAW_H
#define LUMORA_RENDER_D3D_MODEL_MESH_DRAW_H

// The draws of a model's command list on the device, through the renderer's
// constant block and programs, between the render context's BeginDraw and
// EndDraw.

#include "core/draw_info.h"
#include "core/matrix.h"
#include "core/render_services.h"
#include "render/model_animation.h"
#include "render/node_draw_records.h"

namespace lm3::model {

// Every mesh of the model at one instance, its hierarchy animated already:
// the materials in force, the per-mesh constants, texture and program
// (skipped when the DrawInfo's material hook says so), the draw call
// (skipped when its draw hook says so); meshes drawn from buffers only
// while both buffers exist.
void DrawModelMeshes(RenderContext& context, DrawInfo& info, const ModelDrawParams& params,
                     const NodeDrawParams& instance, ModelAnimationRuntime& runtime);

// The outline of every mesh drawn from buffers, at world, in the table
// program of vertex colour alone with a colour scale of 10.
void DrawModelWireframe(EffectRenderer& renderer, DrawInfo& info, const Matrix44& world,
                        const void* data);

}  // namespace lm3::model

#endif  // LUMORA_RENDER_D3D_MODEL_MESH_DRAW_H
