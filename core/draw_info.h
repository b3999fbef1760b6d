#ifndef LUMORA_CORE_DRAW_INFO_H
#define LUMORA_CORE_DRAW_INFO_H

#include <cstdint>

#include "core/matrix.h"
#include "core/vector.h"

namespace lm3 {

class DrawInfo;

namespace internal {

// The platform's part of the draw context.
class DrawInfoPlatformDependency {
 public:
  virtual ~DrawInfoPlatformDependency() = default;

  // Read by the depth-fade shader choice; nothing in this system sets it.
  std::uint8_t DepthFadeViewSpace = 0;
};

}  // namespace internal

// Told of render events by the renderer (code 2 when it saves the device's
// render states at the start of an instance's draw).
class DrawInfoListener {
 public:
  virtual ~DrawInfoListener() = default;
  virtual void OnRenderEvent(int code, DrawInfo* info) = 0;
};

// An optional draw hook: a non-zero result means true (see DrawInfo).
using DrawInfoCallback = std::uint8_t (*)(DrawInfo* info, const void* record, std::uintptr_t user);
struct DrawInfoCallbackSlot {
  DrawInfoCallback Callback = nullptr;
  std::uintptr_t User = 0;
};

// The context of one frame's draws: the camera's three matrices, the device
// every draw uses, and extension points for the host side (listener, hooks,
// fog), none of which this system sets. A host may derive from it to observe
// the draws of each node.
class DrawInfo : public internal::DrawInfoPlatformDependency {
 public:
  // Identity matrices, user vector (0, 0, 0, 1), everything else null.
  DrawInfo();
  DrawInfo(const Matrix44& inverseView, const Matrix44& view, const Matrix44& projection);
  DrawInfo(const DrawInfo&) = default;
  DrawInfo& operator=(const DrawInfo&) = default;
  ~DrawInfo() override = default;

  // Called right before and after each node's draw; empty here.
  virtual void OnBeginDrawNode(const void* record);
  virtual void OnEndDrawNode(const void* record);

  // The camera's world transform (the inverse of the view); its row 2 is
  // the camera's Z axis.
  const Matrix44* GetInverseViewMatrix() const { return &InverseViewMatrix; }
  const Matrix44* GetViewMatrix() const { return &ViewMatrix; }
  const Matrix44* GetProjectionMatrix() const { return &ProjectionMatrix; }

  // Stores the device that a one-word device holder contains. The device is
  // not reference counted here.
  void SetDevice(void* const* deviceHolder) { Device = *deviceHolder; }
  void* const* GetDeviceAddress() const { return &Device; }

  Matrix44 InverseViewMatrix;
  Matrix44 ViewMatrix;
  Matrix44 ProjectionMatrix;
  // The platform's device, opaque to the runtime.
  void* Device = nullptr;
  // The point that primitives facing "User" turn to.
  Vector4 UserVector{0.0f, 0.0f, 0.0f, 1.0f};
  DrawInfoListener* Listener = nullptr;
  DrawInfoCallbackSlot PreDrawNodeCallback;
  DrawInfoCallbackSlot RenderStateCallback;
  DrawInfoCallbackSlot MaterialCallback;
  DrawInfoCallbackSlot DrawCallback;
  DrawInfoCallbackSlot PostDrawNodeCallback;
  // When set, fog is drawn: the fog colour RGBA, then four fog parameters.
  const float* FogSettings = nullptr;
};

// Runs a hook that is set: true when it returns non-zero, false when it
// returns 0 or is not set.
inline bool RunDrawHook(const DrawInfoCallbackSlot& hook, DrawInfo& info, const void* record) {
  return hook.Callback != nullptr && hook.Callback(&info, record, hook.User) != 0;
}

}  // namespace lm3

#endif  // LUMORA_CORE_DRAW_INFO_H
