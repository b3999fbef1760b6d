// The device steps of the emitter draws as tests see them: each is
// recorded, with the program key the constant block holds at the time;
// every program exists and declares nothing.

#include "render/draw_device_steps.h"
#include "tests/support/render_call_recorder.h"

namespace lm3 {

namespace {

std::string ProgramKey(RenderContext& context) {
  const ShaderConstantBlock& constants = context.GetConstantBlock();
  return test::JoinArguments({constants.ProgramGroup, constants.FeatureFlags});
}

}  // namespace

bool ApplyTableProgram(RenderContext& context) {
  test::Recorder().Record("ApplyTableProgram", &context, ProgramKey(context));
  return true;
}

bool ApplyPointSpriteProgram(RenderContext& context) {
  test::Recorder().Record("ApplyPointSpriteProgram", &context, ProgramKey(context));
  return true;
}

std::uint32_t GetTableProgramElements(RenderContext& context, std::uint32_t group,
                                      std::uint32_t features,
                                      VertexElement (& /*elements*/)[kMaxNodeVertexElements]) {
  test::Recorder().Record("GetTableProgramElements", &context,
                          test::JoinArguments({group, features}));
  return 0;
}

std::uint32_t GetPointSpriteProgramElements(RenderContext& context,
                                            VertexElement (& /*elements*/)[kMaxNodeVertexElements]) {
  test::Recorder().Record("GetPointSpriteProgramElements", &context);
  return 0;
}

void SetPointSpriteEnable(DrawInfo& info, bool on) {
  test::Recorder().Record("SetPointSpriteEnable", nullptr, test::JoinArguments({on}), &info);
}

void DrawMassParticles(DrawInfo& info, const res::MassParticle* record,
                       MassParticleGpuState& state, const NodeDrawParams& /*params*/) {
  test::Recorder().Record("DrawMassParticles", &state, {}, record);
  static_cast<void>(info);
}

}  // namespace lm3
