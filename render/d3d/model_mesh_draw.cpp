/*
 * Draws a model by walking its command list: a material command replaces the values in force, and
 * a mesh command draws with the values resolved last. For each mesh the shared constant block is
 * filled, a program is applied, and the triangles go out either straight from the file's memory or
 * from the device buffers kept in the mesh record. Hooks in the DrawInfo can take the place of the
 * set-up and of the draw call. A second path draws the buffer meshes as wireframe and puts the
 * fill mode and world matrix back after each one.
 */
#include "render/d3d/model_mesh_draw.h"

#include <d3d9.h>

#include <cstdint>

#include "core/enumerations.h"
#include "core/shader_programs.h"
#include "core/vertex_manager.h"
#include "render/d3d/draw_device.h"
#include "render/d3d/model_buffers.h"
#include "render/d3d/program_binding.h"
#include "render/model_draw_values.h"
#include "render/model_file_layout.h"
#include "render/model_textures.h"

namespace lm3::model {
namespace {

// Describes the mesh for both the draw hook and DrawMesh. The stream owns nothing: its data
// pointers lead into the file image, and the buffers are borrowed from the mesh record without an
// added reference.
DrawStream MeshStream(const void* data, const ModelMesh& mesh, std::uint32_t tag) {
  // The loader has checked every range against the file.
  const std::uint8_t* dataArea = ModelBytesAt(data, kDataAreaAt, 0);
  DrawStream stream;
  stream.VertexData = dataArea + mesh.vertexOffset;
  stream.Stride = static_cast<std::int32_t>(mesh.stride);
  stream.PrimitiveType = kPrimitiveTriangleList;
  stream.IndexFormat = kIndexFormat16;
  stream.IndexData = dataArea + mesh.indexOffset;
  if (tag == ModelCommand_BufferMesh) {
    stream.VertexBuffer = ModelBufferAt<IDirect3DVertexBuffer9>(mesh.vertexBuffer);
    stream.IndexBuffer = ModelBufferAt<IDirect3DIndexBuffer9>(mesh.indexBuffer);
  }
  stream.VertexCount = static_cast<std::int32_t>(mesh.count);
  return stream;
}

// The mesh's count / 3 triangles; a mesh from buffers only while both exist.
void DrawMesh(IDirect3DDevice9* device, const DrawStream& stream, std::uint32_t tag) {
  const auto count = static_cast<UINT>(stream.VertexCount);
  // Fewer than three indices make no triangle. Leftover indices are dropped by the division, so
  // 301 gives 100 triangles, the same as 300.
  if (count / 3 == 0) return;
  if (tag == ModelCommand_MemoryMesh) {
    // Direct3D 9 leaves stream 0 and the index buffer unset after a draw from user memory, so the
    // buffered branch below sets both for each mesh.
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, count, count / 3, stream.IndexData,
                                   D3DFMT_INDEX16, stream.VertexData,
                                   static_cast<UINT>(stream.Stride));
  } else if (stream.VertexBuffer != nullptr && stream.IndexBuffer != nullptr) {
    device->SetIndices(stream.IndexBuffer);
    device->SetStreamSource(0, stream.VertexBuffer, 0, static_cast<UINT>(stream.Stride));
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, count, 0, count / 3);
  }
}

// The constants, texture and program of one mesh; false when no program
// serves it.
bool SetUpMesh(RenderContext& context, DrawInfo& info, const NodeDrawParams& instance,
               ModelAnimationRuntime& runtime, const ModelMaterialValues& material,
               std::uint32_t tag, const ModelMesh& mesh) {
  ShaderConstantBlock& block = context.GetConstantBlock();
  // Cleared for each mesh, so that features added for the previous one do not select this one's
  // program.
  block.FeatureFlags = 0;
  if ((mesh.flags & kMeshTextured) != 0) {
    BindModelTexture(reinterpret_cast<const char*>(
                         ModelBytesAt(runtime.data, kTextureNameAreaAt, mesh.textureNameOffset)),
                     info);
  }
  block.AddFeature(GetModelMeshFeatures(mesh));
  if (info.FogSettings != nullptr) block.AddFeature(ShaderFeature_Fog);

  // Until a material has been seen, the block keeps the material colours it already holds.
  if (material.seen) {
    block.SetDiffuseColor(material.diffuse);
    block.SetSpecularColor(material.specular);
    block.SetEmissionColor(material.emission);
    // The power shares a vector with the specular colour and is stored straight into the field, so
    // the dirty mark is raised by hand.
    block.SpecularColorAndPower.w = material.power;
    block.MarkDirty(ShaderConstantDirty_SpecularColor);
  }
  block.SetColorScale(instance.ColorScale);
  block.SetOffsetPosition(instance.OffsetPosition);
  // The instance record starts with the instance's world matrix.
  block.SetWorldMatrix(*static_cast<const Matrix44*>(instance.ModelInstance));
  block.SetTexture0Scroll(*instance.TextureOffset);
  if (info.FogSettings != nullptr) {
    // Eight floats in a row: the fog colour first, then the fog parameters. The factor comes from
    // the instance instead.
    const float* fog = info.FogSettings;
    block.SetFogColor(Vector4(fog[0], fog[1], fog[2], fog[3]));
    block.SetFogParameters(Vector4(fog[4], fog[5], fog[6], fog[7]));
    block.FogFactor = instance.FogFactor;
    block.MarkDirty(ShaderConstantDirty_FogFactor);
  }

  // A skinned mesh gets its joint matrices computed into the block's own palette. The bind shape
  // and model matrix are pointers into the runtime, which must therefore stay in place until the
  // draw is done.
  if (IsSkinnedModelMesh(&runtime, mesh)) {
    block.JointCount = ComputeJointPalette(runtime, block.JointPalette);
    block.BindShapeMatrix = &runtime.skin->bindShape;
    block.JointMatrices = block.JointPalette;
    block.ModelMatrix = &runtime.nodes[runtime.skin->rootNode].world;
    return tag == ModelCommand_MemoryMesh ? ApplyTableProgram(context) : BindModelProgram(context);
  }
  if (tag == ModelCommand_BufferMesh) {
    // A buffer mesh without skin moves with the node of the mesh kind found from the root; with no
    // such node the model matrix is null.
    const ModelNode* meshNode = FindModelNode(runtime, GetRootNode(runtime), 0, kMeshNodeKind);
    block.ModelMatrix = meshNode != nullptr ? &meshNode->world : nullptr;
  }
  return ApplyTableProgram(context);
}

}  // namespace

void DrawModelMeshes(RenderContext& context, DrawInfo& info, const ModelDrawParams& params,
                     const NodeDrawParams& instance, ModelAnimationRuntime& runtime) {
  ShaderConstantBlock& block = context.GetConstantBlock();
  // Declared outside the walk, so one material serves each following mesh until the next material
  // command.
  ModelMaterialValues material;
  ForEachModelCommand(runtime.data, [&](std::uint32_t tag, const std::uint32_t* payload) {
    if (tag == ModelCommand_Material) {
      material = ResolveModelMaterial(*reinterpret_cast<const ModelMaterial*>(payload),
                                      params.Color, instance.Lighting != 0);
      return;
    }
    if (!IsModelMeshTag(tag)) return;
    const ModelMesh& mesh = *reinterpret_cast<const ModelMesh*>(payload);
    bool drawable = true;
    // A material hook that answers true replaces the set-up, and the mesh then still counts as
    // drawable.
    if (!RunDrawHook(info.MaterialCallback, info, &instance)) {
      drawable = SetUpMesh(context, info, instance, runtime, material, tag, mesh);
    }
    const DrawStream stream = MeshStream(runtime.data, mesh, tag);
    // When no program serves the mesh, the draw hook is not asked either.
    if (drawable && !RunDrawHook(info.DrawCallback, info, &stream))
      DrawMesh(block.Device, stream, tag);
    // The matrix belongs to this mesh's node; left in place, it would reach a following mesh that
    // sets none of its own.
    block.ModelMatrix = nullptr;
  });
}

void DrawModelWireframe(EffectRenderer& renderer, DrawInfo& info, const Matrix44& world,
                        const void* data) {
  RenderContext& context = renderer.GetRenderContext();
  ShaderConstantBlock& block = context.GetConstantBlock();
  IDirect3DDevice9* device = DeviceOf(info);
  ForEachModelMesh(data, [&](std::uint32_t tag, const ModelMesh& mesh) {
    if (tag != ModelCommand_BufferMesh) return;
    // State left by earlier draws is cleared first, so that vertex colour is the one feature this
    // function adds to the program choice.
    block.FeatureFlags = 0;
    block.ResetMaterialConstants();
    block.StageTextures[0] = nullptr;
    block.StageTextures[1] = nullptr;
    block.ProgramGroup = 0;
    renderer.SelectBlendState(info, BlendTypeConst_Non);
    renderer.SelectDepthTest(info, DepthTestTypeConst_Less);
    // Set on the device directly, so it is put back by hand below, even when no program could be
    // applied.
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
    block.SetWorldMatrix(world);
    block.SetColorScale(Vector4(10.0f, 10.0f, 10.0f, 10.0f));
    block.AddFeature(ShaderFeature_VertexColor);
    if (ApplyTableProgram(context)) DrawMesh(device, MeshStream(data, mesh, tag), tag);
    Matrix44 identity;
    block.SetWorldMatrix(SetIdentityMatrix44(identity));
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    block.ModelMatrix = nullptr;
  });
}

}  // namespace lm3::model
