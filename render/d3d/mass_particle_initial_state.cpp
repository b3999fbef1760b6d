/*
 * Renders the starting state of a MassParticle emitter into its texture maps: velocity, position,
 * colour with size and, unless the goal is a point, a goal map. InitializeMassParticleMaps builds
 * a short-lived InitialPasses and calls Run, which sets up the device, chooses the passes by the
 * generate shape and finally copies the first position and velocity maps to the originals. A pass
 * binds a program, sets its target and constants and draws one point per texel. The passes share
 * one random generator, so their order decides which numbers each of them gets.
 */
#include "render/d3d/mass_particle_initial_state.h"

#include <cstdint>

#include "core/runtime_globals.h"
#include "render/d3d/draw_device.h"
#include "render/d3d/mass_particle_resources.h"
#include "render/d3d/particle_map_operations.h"
#include "render/d3d/particle_program_set.h"
#include "render/d3d/particle_samplers.h"
#include "render/mass_particle_pass_values.h"

namespace lm3 {

namespace {

// The initial-state programs by what they write.
enum InitialStateProgram : std::uint32_t {
  // These values go to BindShaderProgram as indices within the initial-state category, so they
  // have to match the indices under which those programs were created. Inserting one in the middle
  // would shift all that follow.
  InitialStateProgram_Position = 0,
  InitialStateProgram_PositionAtShape = 1,
  InitialStateProgram_PositionOnModel = 2,
  InitialStateProgram_SphereShape = 3,
  InitialStateProgram_CylinderShape = 4,
  InitialStateProgram_CubeShape = 5,
  InitialStateProgram_Velocity = 6,
  InitialStateProgram_VelocityFromSphere = 7,
  InitialStateProgram_VelocityFromCylinder = 8,
  InitialStateProgram_VelocityFromCube = 9,
  InitialStateProgram_VelocityFromModel = 10,
  InitialStateProgram_ColorSize = 11,
  InitialStateProgram_ColorSizeUniform = 12,
};

// The two noise offsets of one pass, drawn time first.
struct NoiseOffsets {
  float time;
  float uv;
};

// A model's surface textures as the passes bind them.
struct ModelSurface {
  // The textures are references into the emitter's state, so they must outlive this struct; params
  // is a copy.
  const GpuRenderTarget& index;
  const GpuRenderTarget& position;
  const GpuRenderTarget& normal;
  Vector4 params;
};

// The passes of a single run. It keeps references to the caller's state and generator and to the
// renderer's context, so it must not outlive the call that made it. The helpers take the program
// set but no program: they work on the one Bind selected last, so Bind comes first in each pass.
class InitialPasses {
 public:
  InitialPasses(MassParticleGpuState& state, DrawInfo& info, const res::MassParticle* resource,
                XorShiftRandom& random)
      : state_(state),
        resource_(resource),
        random_(random),
        holder_(info.GetDeviceAddress()),
        device_(DeviceOf(info)),
        context_(GetEffectRenderer().GetRenderContext()),
        set_(context_.GetParticleProgramSet()) {}

  void Run(DrawInfo& info);

 private:
  // Takes two numbers from the shared generator. An added, dropped or moved call changes the
  // offsets of every later pass, even with the same seed.
  NoiseOffsets Draw() {
    // Two statements fix the order, time before uv; as two arguments of one function call they
    // could be evaluated either way round.
    const float time = RandomFloatInRange(random_, 0.001f, 1.0f);
    const float uv = RandomFloatInRange(random_, 0.001f, 1.0f);
    return {time, uv};
  }
  void Bind(std::uint32_t program) {
    BindShaderProgram(context_, program, ParticleProgramCategory_InitialState);
  }
  void Vector(std::uint32_t word, const Vector4& value) {
    SetParticleProgramVector(set_, holder_, &value.x, word);
  }
  void Vector(std::uint32_t word, const Vector3& value) {
    SetParticleProgramVector(set_, holder_, &value.x, word);
  }
  void Offsets(const NoiseOffsets& noise) {
    Vector(InitialStateWord_Time, Vector4(noise.time, 0.0f, 0.0f, 0.0f));
    Vector(InitialStateWord_NoiseUVOffset, Vector4(noise.uv, 0.0f, 0.0f, 0.0f));
  }
  void Texture(std::uint32_t word, const GpuRenderTarget& texture) {
    // Point filtering, because a texel holds the data of one particle or surface entry and
    // blending it with its neighbours would give a value that belongs to none.
    BindParticleTexture(set_, word, texture.Texture, holder_, D3DTEXF_POINT);
  }
  void Unbind(std::uint32_t word) { BindSamplerTexture(holder_, set_, nullptr, word); }
  // One one-pixel point per texel of the map, all `capacity` of them.
  void DrawPoints() {
    device_->DrawPrimitive(D3DPT_POINTLIST, 0, static_cast<UINT>(state_.Capacity));
  }
  // The value passes' noise: texels of [0, 1] as [-1, 1], from the volume.
  void ValueNoise() {
    SetParticleProgramVector(set_, holder_, kNoiseScalar, InitialStateWord_NoiseScalar);
    SetParticleProgramVector(set_, holder_, kNoiseOffset, InitialStateWord_NoiseOffset);
    BindNoiseSampler(InitialStateWord_NoiseTexture, set_, holder_);
  }

  void InitializeShape();
  void InitializePointEmission();
  void InitializeShapeEmission(std::uint32_t shapeProgram, std::uint32_t directedVelocity);
  void InitializeModelEmission();
  void InitializeVelocityMap(const GpuRenderTarget& target, const NoiseOffsets& noise);
  void InitializePositionMap(const GpuRenderTarget& target, const NoiseOffsets& noise);
  void InitializeModelVelocities(const ModelSurface& model, const NoiseOffsets& noise);
  void InitializeModelPositions(const GpuRenderTarget& target, const ModelSurface& model,
                                const NoiseOffsets& noise);
  template <typename ShapeBlock>
  void RenderShape(std::uint32_t program, const ShapeBlock* shape, const GpuRenderTarget& target);
  void InitializeColorSizeMap(const D3DVIEWPORT9& savedViewport);
  void InitializeGoalMap();

  MassParticleGpuState& state_;
  const res::MassParticle* resource_;
  XorShiftRandom& random_;
  void* const* holder_;
  IDirect3DDevice9* device_;
  RenderContext& context_;
  ParticleProgramSet& set_;
};

void InitialPasses::Run(DrawInfo& info) {
  // The passes write to the maps at Current while the copies at the end read index 0, so Current
  // must be 0 before the first pass.
  state_.Current = 0;
  // A vertex is two floats, 8 bytes. The passes all draw from this buffer, so it is set once for
  // the whole run.
  device_->SetStreamSource(0, state_.VertexBuffer, 0, sizeof(float) * 2);
  SetParticlePassStates(GetEffectRenderer(), info, 1.0f, 1.0f);

  SavedRenderTargets saved(device_, false);
  // The viewport spans the whole map: a Side of 64 gives 64 x 64 = 4096 texels, one for each point
  // DrawPoints draws.
  const D3DVIEWPORT9 viewport{0, 0, static_cast<DWORD>(state_.Side),
                              static_cast<DWORD>(state_.Side), 0.0f, 1.0f};
  device_->SetViewport(&viewport);
  InitializeShape();
  // This pass is given the saved viewport because the point size depends on the height of the
  // caller's view, not on the map-sized viewport now in force.
  InitializeColorSizeMap(saved.Viewport());
  if (res::GetGoalShapeType(resource_) != FieldGoalShapeTypeConst_Point) InitializeGoalMap();
  saved.Restore();

  // The originals receive the state just rendered, as a copy apart from the maps that Current
  // selects.
  CopyRenderTarget(device_, state_.OrigPosition, state_.Position[0]);
  CopyRenderTarget(device_, state_.OrigVelocity, state_.Velocity[0]);
}

// Fills the velocity and position maps by the generate shape. The cube, sphere and cylinder differ
// just in the two programs they hand on; an unknown type draws nothing and leaves both maps as
// they were.
void InitialPasses::InitializeShape() {
  const auto* shape = res::GetGenerateShapeBlock(resource_);
  switch (res::GetGenerateShapeType(shape)) {
    case GenerateShapeTypeConst_Point:
      InitializePointEmission();
      break;
    case GenerateShapeTypeConst_Cube:
      InitializeShapeEmission(InitialStateProgram_CubeShape, InitialStateProgram_VelocityFromCube);
      break;
    case GenerateShapeTypeConst_Sphere:
      InitializeShapeEmission(InitialStateProgram_SphereShape,
                              InitialStateProgram_VelocityFromSphere);
      break;
    case GenerateShapeTypeConst_Cylinder:
      InitializeShapeEmission(InitialStateProgram_CylinderShape,
                              InitialStateProgram_VelocityFromCylinder);
      break;
    case GenerateShapeTypeConst_Model:
      InitializeModelEmission();
      break;
    default:
      break;
  }
}

// Also the fallback when a shape target or the model textures cannot be made. Velocity and
// position get a noise pair each, four random numbers in all, with velocity drawn first.
void InitialPasses::InitializePointEmission() {
  const NoiseOffsets velocityNoise = Draw();
  Bind(InitialStateProgram_Velocity);
  InitializeVelocityMap(state_.Velocity[state_.Current], velocityNoise);
  const NoiseOffsets positionNoise = Draw();
  Bind(InitialStateProgram_Position);
  InitializePositionMap(state_.Position[state_.Current], positionNoise);
}

// Draws three noise pairs: one in RenderShape, one for velocity and one for position. The shape
// pass must come first because the position program, and the directed velocity program if used,
// read the shape target it fills.
void InitialPasses::InitializeShapeEmission(std::uint32_t shapeProgram,
                                            std::uint32_t directedVelocity) {
  // Without its shape target the emitter emits from its position.
  if (!CreateParticleMap(device_, state_.Side, state_.ShapeTarget)) {
    InitializePointEmission();
    return;
  }
  const auto* shape = res::GetGenerateShapeBlock(resource_);
  RenderShape(shapeProgram, shape, state_.ShapeTarget);

  const NoiseOffsets velocityNoise = Draw();
  // Along the generate direction, a particle's velocity depends on its point on the shape, so that
  // program needs the shape texture; the plain one is given none.
  if (res::IsTranslateSpeedAlongGenerateDirection(shape)) {
    Bind(directedVelocity);
    Texture(InitialStateWord_ShapeTexture, state_.ShapeTarget);
  } else {
    Bind(InitialStateProgram_Velocity);
  }
  InitializeVelocityMap(state_.Velocity[state_.Current], velocityNoise);

  const NoiseOffsets positionNoise = Draw();
  Bind(InitialStateProgram_PositionAtShape);
  Texture(InitialStateWord_ShapeTexture, state_.ShapeTarget);
  InitializePositionMap(state_.Position[state_.Current], positionNoise);
}

void InitialPasses::InitializeModelEmission() {
  const auto* shape = res::GetGenerateShapeBlock(resource_);
  Vector4 params;
  // The random generator goes in here as well, so this call stands before the noise for the passes
  // is drawn and must stay there to keep the numbers the same.
  if (!CreateModelSurfaceTextures(state_, random_, res::GetShapeModelNameField(shape),
                                  *res::GetGenerateShapeModelScale(shape),
                                  state_.ModelIndexTexture, state_.ModelPositionTexture,
                                  state_.ModelNormalTexture, device_, params)) {
    InitializePointEmission();
    return;
  }
  const ModelSurface model{state_.ModelIndexTexture, state_.ModelPositionTexture,
                           state_.ModelNormalTexture, params};
  // One pair of offsets for both passes, so that both pick the same point
  // of the same triangle.
  const NoiseOffsets noise = Draw();
  // The directed branch binds its program inside InitializeModelVelocities; the plain branch has
  // to bind its own before InitializeVelocityMap.
  if (res::IsTranslateSpeedAlongGenerateDirection(shape)) {
    InitializeModelVelocities(model, noise);
  } else {
    Bind(InitialStateProgram_Velocity);
    InitializeVelocityMap(state_.Velocity[state_.Current], noise);
  }
  InitializeModelPositions(state_.Position[state_.Current], model, noise);
}

// Draws the velocity map with whichever program the caller has bound, so plain, shape and model
// emission can share it. Textures special to that program must be bound by then too.
void InitialPasses::InitializeVelocityMap(const GpuRenderTarget& target,
                                          const NoiseOffsets& noise) {
  SetPassTargets(device_, target.Surface, nullptr);
  Offsets(noise);
  // The WParam word means something else in each kind of pass: the lifetime here, the start age in
  // the position pass and the point size in the colour and size pass.
  Vector(InitialStateWord_WParam, GetLifetimePassParam(resource_));
  Vector(InitialStateWord_InitialValue, *res::GetVelocityValue(resource_));
  Vector(InitialStateWord_VarianceScalar, *res::GetVelocityValueRange(resource_));
  ValueNoise();
  DrawPoints();
}

// Like InitializeVelocityMap, this relies on the program the caller bound. The target is a
// parameter because the goal map is filled through it as well as the position map.
void InitialPasses::InitializePositionMap(const GpuRenderTarget& target,
                                          const NoiseOffsets& noise) {
  SetPassTargets(device_, target.Surface, nullptr);
  Offsets(noise);
  Vector(InitialStateWord_WParam, GetStartAgePassParam(resource_, state_.Side));
  Vector(InitialStateWord_InitialValue, *res::GetPositionValue(resource_));
  Vector(InitialStateWord_VarianceScalar, *res::GetPositionValueRange(resource_));
  ValueNoise();
  DrawPoints();
  // Direct3D 9 does not allow a texture to be sampled while it is the render target, so the shape
  // map is taken off its sampler once its last reader is done. This also runs for callers that
  // bound none.
  Unbind(InitialStateWord_ShapeTexture);
}

void InitialPasses::InitializeModelVelocities(const ModelSurface& model,
                                              const NoiseOffsets& noise) {
  Bind(InitialStateProgram_VelocityFromModel);
  Vector(InitialStateWord_ModelParam, model.params);
  Texture(InitialStateWord_IndexTexture, model.index);
  Texture(InitialStateWord_NormalTexture, model.normal);
  InitializeVelocityMap(state_.Velocity[state_.Current], noise);
}

// Takes the noise from its caller instead of drawing it, so that model emission can pass in the
// pair its velocity pass used.
void InitialPasses::InitializeModelPositions(const GpuRenderTarget& target,
                                             const ModelSurface& model,
                                             const NoiseOffsets& noise) {
  Bind(InitialStateProgram_PositionOnModel);
  Vector(InitialStateWord_ModelParam, model.params);
  Texture(InitialStateWord_IndexTexture, model.index);
  Texture(InitialStateWord_PositionTexture, model.position);
  InitializePositionMap(target, noise);
}

// Draws points of a cube, sphere or cylinder into target. It is a template because the generate
// shape and the goal shape are different block types, read through the same accessors.
template <typename ShapeBlock>
void InitialPasses::RenderShape(std::uint32_t program, const ShapeBlock* shape,
                                const GpuRenderTarget& target) {
  Bind(program);
  SetPassTargets(device_, target.Surface, nullptr);
  // The pair is drawn inside this pass, so a shape emitter uses these two numbers before those of
  // its velocity and position.
  Offsets(Draw());
  // The shape programs read the noise through a sampler word of their own and do not use the scale
  // and offset that ValueNoise sets.
  BindNoiseSampler(InitialStateWord_NoiseTexture2, set_, holder_);
  Vector(InitialStateWord_Radius, GetShapeRadius(shape));
  // The box program has no angles.
  if (program != InitialStateProgram_CubeShape)
    Vector(InitialStateWord_Angle, GetShapeAngles(shape));
  DrawPoints();
  Unbind(InitialStateWord_NoiseTexture2);
}

// Runs after the shape passes for every emitter, whatever its shape, and takes one more noise
// pair.
void InitialPasses::InitializeColorSizeMap(const D3DVIEWPORT9& savedViewport) {
  Bind(res::IsColorSizeVariant(resource_) ? InitialStateProgram_ColorSizeUniform
                                          : InitialStateProgram_ColorSize);
  SetPassTargets(device_, state_.ColorSize.Surface, nullptr);
  Offsets(Draw());
  Vector(InitialStateWord_WParam,
         GetPointSizePassParam(resource_, savedViewport.Height, state_.EmitterScale.x));
  Vector(InitialStateWord_InitialValue, *res::GetColorSizeValue(resource_));
  Vector(InitialStateWord_VarianceScalar, *res::GetColorSizeValueRange(resource_));
  ValueNoise();
  DrawPoints();
  // Goal passes that need the noise volume afterwards bind it again themselves.
  Unbind(InitialStateWord_NoiseTexture);
}

// Creates and fills the goal map, but only once the vertex manager has granted the memory for it.
// If the size is too large, there is no manager or it refuses, the method returns with no map
// created and no random number drawn.
void InitialPasses::InitializeGoalMap() {
  const auto* goal = res::GetGoalShapeBlock(resource_);
  const FieldGoalShapeTypeConst type = res::GetGoalShapeType(goal);
  // Eight bytes per texel, computed in 64 bits: 4096 texels take 32768 bytes, while 16384 x 16384
  // texels take 2147483648, one more than INT32_MAX, and are turned down below.
  std::int64_t bytes = 8 * static_cast<std::int64_t>(state_.Capacity);
  if (type == FieldGoalShapeTypeConst_Model)
    bytes += ModelSurfaceBytes(state_, res::GetShapeModelNameField(goal));
  VertexManagerInterface* manager = GetVertexManagerSlot().Manager;
  // Reserve stands last so that nothing is reserved when an earlier test already fails. The size
  // test also has to precede the narrowing cast.
  if (bytes > INT32_MAX || manager == nullptr ||
      !manager->Reserve(static_cast<std::int32_t>(bytes)))
    return;
  const auto reserved = static_cast<std::int32_t>(bytes);
  // A refused map leaves the emitter without a goal, and its bytes free.
  if (!CreateParticleMap(device_, state_.Side, state_.Goal)) {
    manager->Unreserve(reserved);
    return;
  }
  // Added only now that the map exists; the refused case above has already handed back the same
  // amount.
  state_.ReservedBytes += reserved;
  switch (type) {
    case FieldGoalShapeTypeConst_Cube:
      RenderShape(InitialStateProgram_CubeShape, goal, state_.Goal);
      break;
    case FieldGoalShapeTypeConst_Sphere:
      RenderShape(InitialStateProgram_SphereShape, goal, state_.Goal);
      break;
    case FieldGoalShapeTypeConst_Cylinder:
      RenderShape(InitialStateProgram_CylinderShape, goal, state_.Goal);
      break;
    case FieldGoalShapeTypeConst_Model: {
      Vector4 params;
      if (CreateModelSurfaceTextures(state_, random_, res::GetShapeModelNameField(goal),
                                     *res::GetGenerateShapeModelScale(goal),
                                     state_.GoalModelIndexTexture,
                                     state_.GoalModelPositionTexture,
                                     state_.GoalModelNormalTexture, device_, params)) {
        const ModelSurface model{state_.GoalModelIndexTexture, state_.GoalModelPositionTexture,
                                 state_.GoalModelNormalTexture, params};
        // Here the noise pair is used for a single pass, as a goal has positions but no
        // velocities.
        InitializeModelPositions(state_.Goal, model, Draw());
      } else {
        // Without the model's textures the goal map is filled by the plain position program, from
        // the emitter's own position values and range.
        const NoiseOffsets noise = Draw();
        Bind(InitialStateProgram_Position);
        InitializePositionMap(state_.Goal, noise);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// The state must come with its Side, Capacity, vertex buffer and its velocity, position, colour
// and original maps in place, because the passes use them without a check. The shape, model and
// goal textures are created during the run. The random generator is left advanced.
void InitializeMassParticleMaps(MassParticleGpuState& state, DrawInfo& info,
                                const res::MassParticle* resource, XorShiftRandom& random) {
  InitialPasses(state, info, resource, random).Run(info);
}

}  // namespace lm3
