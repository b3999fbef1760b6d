// MassParticle emitters for the device tests: each one's written record,
// its element as the simulation starts it, the parent colour its fill
// points at and its graphics-card state as the draw tables build it, with a
// fixture that makes them and draws them frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "core/runtime_globals.h"
#include "render/d3d/mass_particle_resources.h"
#include "render/d3d/mass_particle_simulation.h"
#include "render/mass_particle_element.h"
#include "render/mass_particle_gpu_state.h"
#include "mass_particle_device_fixture.h"
#include "tests/support/mass_particle_record_writer.h"

namespace lm3::test {

struct MassParticleEmitter {
  MassParticleRecordWriter record;
  const res::MassParticle* resource = nullptr;
  MassParticleElement element{};
  Vector4 parentColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
  MassParticleGpuState state;

  void Build(float capacityScale = 1.0f) {
    resource = record.Build();
    InitMassParticleGpuState(state, resource, DrawTableBuildContext{nullptr, capacityScale});
    element.UnitValue = 1.0f;
    element.ZeroVector0 = Vector3(0, 0, 0, 1);
    element.ZeroVector1 = Vector3(0, 0, 0, 1);
    for (float& factor : element.UnitFactors) factor = 1.0f;
    element.StampRate = 1.0f;
    element.StampDelta = 1.0f;
    state.EmitterScale = Vector4(1, 1, 1, 1);
    state.ParentColor = &parentColour;
  }
};

class MassParticleEmitterTest : public MassParticleDeviceTest {
 protected:
  void TearDown() override {
    ReleaseEmitters();
    MassParticleDeviceTest::TearDown();
  }

  // Gives back every emitter's device objects and budget; a released
  // emitter has nothing more to give.
  void ReleaseEmitters() {
    for (MassParticleEmitter& emitter : emitters_) ReleaseMassParticleGpuState(emitter.state);
  }

  // An emitter of `count` particles living 100 frames, its record filled
  // further by `fill`.
  template <typename Fill>
  MassParticleEmitter& Make(std::uint32_t count, Fill fill, float capacityScale = 1.0f) {
    emitters_.emplace_back();
    MassParticleEmitter& emitter = emitters_.back();
    emitter.record.U32("ParticleCount", count).U32("Life", 100);
    fill(emitter.record);
    emitter.Build(capacityScale);
    return emitter;
  }
  MassParticleEmitter& Make(std::uint32_t count) {
    return Make(count, [](MassParticleRecordWriter&) {});
  }

  // One frame's draw of the emitter inside an instance's draw, after a fill
  // that left its element and, when `stamped`, a step of `delta` frames;
  // the node's draw parameters are `params`.
  void Draw(MassParticleEmitter& emitter, bool stamped = true, float delta = 1.0f,
            bool filled = true) {
    emitter.state.Element = filled ? &emitter.element : nullptr;
    emitter.state.StepPending = stamped ? 1 : 0;
    emitter.element.StampDelta = delta;
    RenderContext& context = Renderer().GetRenderContext();
    context.BeginDraw(info);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    DrawMassParticles(info, emitter.resource, emitter.state, params);
    device->EndScene();
    context.EndDraw();
  }

  NodeDrawParams params;

 private:
  std::deque<MassParticleEmitter> emitters_;
};

}  // namespace lm3::test
