// The host side of the effect runtime for one drawing target, shared by all
// of the target's effect players: the runtime in a context of its own (its
// renderer and vertex buffers on the target's device), the effects it loaded
// with everything they name, the camera and drawing context of each frame,
// and its part in device loss and reset.
#pragma once

#include <d3d9.h>

#include <cstdint>
#include <string>

#include "core/draw_info.h"
#include "core/matrix.h"
#include "plugin/adapters/effect_library.h"
#include "plugin/adapters/lm_object.h"
#include "plugin/manager_host_services.h"
#include "render/d3d/sequential_vertex.h"

namespace lm3 {

class LMEffect;

// The vertex memory each manager's two dynamic vertex buffers share.
constexpr std::uint32_t kVertexPoolBytes = 0x400000;

class LMManager final : public LMObject {
 public:
  // Starts the runtime on the device (not owned): the renderer's programs
  // and its two dynamic vertex buffers of poolBytes in all.
  LMManager(IDirect3DDevice9* device, std::uint32_t poolBytes);
  // Releases the vertex buffers and stops the runtime; by then every effect
  // has been given back.
  ~LMManager() override;

  // Makes the manager's runtime context current until the result goes; the
  // manager's own operations do so themselves.
  ScopedRuntimeContext Enter() { return library_.Enter(); }

  // A new effect of the file (one reference for the caller), or null.
  LMEffect* LoadEffectFile(const std::u16string& fileName);
  void ReleaseEffect(LMEffect* effect);

  // The camera of the next draws; both rebuild the drawing context, set the
  // scene's lights and start the vertex buffers from their beginning.
  void SetCamera2D(float width, float height);
  void SetCameraPerspective(float fov, float aspect, float nearZ, float farZ, float eyeX,
                            float eyeY, float eyeZ);
  void DrawEffect(LMEffect& effect);
  void EndDraw() {}

  // The vertex buffers and the models' buffers go with a lost device and
  // come back on its reset; textures and programs survive it.
  void OnDeviceReset(IDirect3DDevice9* device, std::uint32_t poolBytes);
  void OnDeviceLost();

  // The device as the runtime takes it: the address of a one-word holder.
  void* const* deviceHolder() const { return &device_; }
  const DrawInfo& drawInfo() const { return drawInfo_; }
  const ResourceCache& cache() const { return library_.cache(); }

 private:
  void UpdateDrawInfo();
  void CreateVertexBuffers(IDirect3DDevice9* device, std::uint32_t poolBytes);

  void* device_;
  ManagerHostServices services_;
  EffectLibrary library_;
  SequentialVertex vertexManager_;
  DrawInfo drawInfo_;
  Matrix44 view_;
  Matrix44 inverseView_;
  Matrix44 projection_;
};

}  // namespace lm3
