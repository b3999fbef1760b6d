#ifndef LUMORA_CORE_RENDER_SERVICES_H
#define LUMORA_CORE_RENDER_SERVICES_H

// What the effect runtime calls of the rendering code. The runtime holds the
// renderer and the draw-table sets, so their layout is declared here, free of
// any platform header (Direct3D interfaces are only declared, devices are
// opaque pointers); the rendering code defines every function declared
// below, and tests link recording stand-ins for what it does not define.

#include <cstdint>

#include "core/log_sink.h"
#include "core/enumerations.h"
#include "core/shader_constant_block.h"
#include "core/shader_programs.h"

namespace lm3 {

class DrawInfo;
struct EffectState;
struct ResourceRegistry;

// The renderer's constant block and shader programs.
class RenderContext {
 public:
  RenderContext();
  // Destroys the graphics-card particle programs and releases every shader
  // program of the renderer.
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // Brackets one effect instance's draws; the device is kept in between,
  // and the end leaves no vertex stream bound to it.
  void BeginDraw(DrawInfo& info);
  void EndDraw();

  ShaderConstantBlock& GetConstantBlock() { return constants_; }
  ShaderProgramTable& GetProgramTable() { return programs_; }
  ParticleProgramSet& GetParticleProgramSet() { return particles_; }

  // Whether the device last asked has what the MassParticle simulation
  // needs; the renderer's Direct3D half asks once per device.
  struct MassParticleSupport {
    const void* Device = nullptr;
    bool Supported = false;
  };
  MassParticleSupport& GetMassParticleSupport() { return massParticleSupport_; }

 private:
  ShaderConstantBlock constants_;
  ShaderProgramTable programs_;
  ParticleProgramSet particles_;
  MassParticleSupport massParticleSupport_;
};

// The one renderer of a runtime context: the device render states saved
// around an instance's draw, the render context and the render-state cache.
//
// The cache remembers the last value each setter gave the device: a setter
// issues its device calls only when the requested value differs from the
// cached one or when forced, and stores the value before the call (device
// results are not examined). The draw of every effect instance clears the
// switches and forces every cached state first, so state that other code
// set between instance draws never misleads it. Modes come from effect
// files: a mode outside its preset table issues nothing and leaves the cache
// as it is. Every setter draws on the device of the DrawInfo it is given.
//
// The constructor stays defaulted: the runtime context constructs the
// renderer in zero-filled storage, and the cache starts from those zeros.
class EffectRenderer {
 public:
  EffectRenderer() = default;
  EffectRenderer(const EffectRenderer&) = delete;
  EffectRenderer& operator=(const EffectRenderer&) = delete;

  // Creates the shader programs and lookup textures on the device that
  // deviceHolder points at (once the effect manager has a device); a program
  // the device refuses is reported to log and never used. A second call
  // replaces the first call's objects. Finalize leaves them in place: they
  // live until the render context is destroyed.
  void Initialize(void* const* deviceHolder, const LogSink& log);
  void Finalize();

  // The ten render states that an instance's draw may change, read before
  // it (telling the DrawInfo's listener, code 2) and written back after it;
  // the cache is not touched.
  void SaveRenderStates(DrawInfo& info);
  void RestoreRenderStates(DrawInfo& info);

  // Forgets every cached switch, so that the forced setters that follow
  // leave cache and device agreeing.
  void ClearStateBits();
  // Switches: culling of clockwise faces, depth test, depth write, alpha test.
  void SetCullMode(DrawInfo& info, bool on, bool force);
  void SetZEnable(DrawInfo& info, bool on, bool force);
  void SetZWriteEnable(DrawInfo& info, bool on, bool force);
  void SetAlphaTestEnable(DrawInfo& info, bool on, bool force);

  // Selectors of the effect data's modes: a DepthTestTypeConst (ZFUNC), a
  // BlendTypeConst (blending on, SRCBLEND, DESTBLEND) and an
  // AlphaTestTypeConst with its reference in [0, 1] (ALPHAFUNC, ALPHAREF).
  void SelectDepthTest(DrawInfo& info, std::int32_t mode);
  void SelectBlendState(DrawInfo& info, std::int32_t mode);
  void SelectAlphaTest(DrawInfo& info, std::int32_t mode, float reference);
  // Their forced forms for the reset: LessEqual, Non, LessEqual.
  void SetDepthTestLessEqual(DrawInfo& info, bool force);
  void SetBlendTypeNon(DrawInfo& info, bool force);
  void SetAlphaTestLessEqual(DrawInfo& info, float reference, bool force);

  // Address (U and V) and filter (MAG and MIN) of sampler stage 0 or 1.
  void SetTextureAddressClamp(DrawInfo& info, std::int32_t stage);
  void SetTextureAddressRepeat(DrawInfo& info, std::int32_t stage, bool force);
  void SetTextureAddressMirror(DrawInfo& info, std::int32_t stage);
  void SetTextureFilterNearest(DrawInfo& info, std::int32_t stage);
  void SetTextureFilterLinear(DrawInfo& info, std::int32_t stage, bool force);

  RenderContext& GetRenderContext() { return renderContext_; }

  static constexpr int kSavedRenderStateCount = 10;

 private:
  std::uint32_t savedRenderStates_[kSavedRenderStateCount];
  RenderContext renderContext_;
  // Bit 0 culling, 1 depth test, 2 depth write, 3 alpha test.
  std::uint32_t stateBits_;
  std::int32_t depthTestMode_;
  std::int32_t blendMode_;
  std::int32_t alphaTestMode_;
  float alphaReference_;
  // Per sampler stage 0 and 1: a TextureAddressTypeConst and a
  // TextureFilterTypeConst.
  std::int32_t textureAddress_[2];
  std::int32_t textureFilter_[2];
};

// Draw tables. Each effect instance owns one set: per vertex buffer one
// table with one entry per emitter of its node table. All zero until
// CreateDrawTables; the rendering code reads and writes the fields (the
// tables' layout is the renderer's, render/draw_table.h).
struct DrawTable;
struct DrawTableSet {
  EffectState* state = nullptr;
  void* drawStates = nullptr;
  std::int32_t entryCount = 0;
  DrawTable* tables = nullptr;
};
static_assert(sizeof(DrawTableSet) == 4 * sizeof(void*), "the draw-table set is four words");

struct DrawTableBuildContext {
  EffectState* State;
  float CapacityScale;
};

// Builds the tables of every vertex buffer from the effect state's node table
// and per-node counters (entryCount and bufferCount are the state's node and
// vertex-buffer counts); false when an allocation fails (what was built
// stays in the set for DestroyDrawTables) or the counts are not the state's.
// An instance without emitters has nothing to allocate but its empty
// tables, and succeeds; the instance build does not call it without vertex
// buffers.
bool CreateDrawTables(DrawTableSet& set, const DrawTableBuildContext& context, std::int32_t entryCount,
                      std::int32_t bufferCount);
void DestroyDrawTables(DrawTableSet& set, std::int32_t bufferCount);

// What an instance's draw tables will take from the runtime allocator,
// counted emitter by emitter before the instance is built, for its memory
// estimate.
struct DrawTableEstimate {
  std::int64_t Entries = 0;
  // The one block of draw-state objects.
  std::int64_t DrawStateBytes = 0;
  // One table's Model instance blocks, block headers included.
  std::int64_t InstanceBlockBytes = 0;
};
// Counts one emitter of the node table, of its record's kind and with its
// primitive capacity.
void CountDrawTableEmitter(DrawTableEstimate& estimate, EmitterTypeConst kind,
                           std::int32_t primitiveCapacity);
// Everything CreateDrawTables allocates for bufferCount tables over the
// counted emitters, block headers included, saturated; 0 without buffers.
std::int64_t GetDrawTableBytes(const DrawTableEstimate& estimate, std::int32_t bufferCount);
// Takes this frame's vertex block for the buffer and cuts it into the
// emitters' sub-buffers; EndDrawTable closes the fill.
void BeginDrawTable(DrawTableSet& set, std::int32_t bufferIndex, DrawInfo& info);
void EndDrawTable(DrawTableSet& set, std::int32_t bufferIndex, DrawInfo& info);
// The entry's write position, advanced by bytes; null when the entry got no
// memory this frame or the bytes would pass the end of its sub-buffer.
void* AllocateEmitterVertices(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex,
                              std::int32_t bytes);
void* GetDrawEntryState(DrawTableSet& set, std::int32_t bufferIndex, std::int32_t entryIndex);
// Issues an instance's draws in node-table order.
void DrawNodes(DrawTableSet& set, DrawInfo& info, std::int32_t bufferIndex);
// The depth-sorted twin: draws the merged list's items in order, each with
// its owner's draw state.
template <typename Item>
struct DepthSortList;
struct DepthSortEntry;
void DrawNodesSorted(const DepthSortList<DepthSortEntry*>& merged, DrawTableSet& set, DrawInfo& info,
                     std::int32_t bufferIndex);
// On restart: puts every initialised MassParticle simulation back to its
// start state, using the device that deviceHolder points at.
void ResetMassParticleStates(DrawTableSet& set, void* const* deviceHolder);

// Models. The registry's model map holds the rendering code's model handles;
// the runtime reads a model's surface through these two.
struct ModelMeshDescription {
  std::int32_t IndexCount;
  const std::uint16_t* Indices;
  const void* Positions;
  std::int32_t PositionStride;
  const void* Normals;
  std::int32_t NormalStride;
  float SurfaceArea;
  // Per triangle, the summed area of the triangles before it.
  const float* CumulativeAreas;
  const void* TriangleTable;
};
using ModelMeshVisitor = void (*)(const ModelMeshDescription& mesh, void* user);

// The loaded data of the model whose name the record field holds, or null
// when no model of that name is registered.
const void* FindModelData(const void* modelNameField, const ResourceRegistry& registry);
// Calls visitor once with the model's mesh; a model without a mesh does not
// call it.
void VisitModelMesh(const void* modelData, ModelMeshVisitor visitor, void* user);

}  // namespace lm3

#endif  // LUMORA_CORE_RENDER_SERVICES_H
