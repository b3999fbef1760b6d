// The linked plug-in with the Direct3D seam installed into this executable,
// whose import of Direct3DCreate9 the plug-in's linked-in code uses, and
// test-only children and modules that record what the framework asks of
// them.
#pragma once

#include <d3d9.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/script.h"
#include "plugin/d3d/d3d_adaptor.h"
#include "plugin/layer_module.h"
#include "plugin/layer_object.h"
#include "plugin/offscreen_target.h"
#include "plugin/script_binding.h"
#include "plugin_fixture.h"
#include "tests/d3d_support/d3d9_seam.h"

namespace lm3::test {

class DeviceTest : public LinkedPluginTest {
 protected:
  void SetUp() override {
    LinkedPluginTest::SetUp();
    ASSERT_TRUE(installation_.installed());
  }
  void TearDown() override {
    LinkedPluginTest::TearDown();
    EXPECT_EQ(seam.state().liveDevices, 0);
    EXPECT_EQ(seam.state().liveDirect3D, 0);
    EXPECT_EQ(seam.LiveDefaultPoolResources(), 0);
  }

  D3D9Seam seam;

 private:
  D3D9SeamInstallation installation_{seam, GetModuleHandleW(nullptr)};
};

// A DeviceTest with a script's 64 x 48 off-screen target.
class TargetTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    targetObject_ = host::NewObject(L"D3D", {tTJSVariant(64), tTJSVariant(48)}).value;
    target_ = NativeObjectOf<D3D>(targetObject_.AsObjectNoAddRef());
    ASSERT_NE(target_, nullptr);
  }
  void TearDown() override {
    targetObject_.Clear();
    DeviceTest::TearDown();
  }
  // The script's updateToLayer; its boolean result.
  bool UpdateToLayer(const tTJSVariant& layer) {
    host::ScriptResult result = host::CallMethod(targetObject_, L"updateToLayer", {layer});
    EXPECT_TRUE(result.ok());
    return result.value.AsInteger() != 0;
  }

  tTJSVariant targetObject_;
  D3D* target_ = nullptr;
};

// Every call the framework makes on the recording children and modules, as
// "name:call", in order.
using CallLog = std::vector<std::string>;

// A child that records its calls and, while prepared, holds a default-pool
// vertex buffer (as an effect player's device objects would be), so that a
// reset with objects still held would fail.
class RecordingChild final : public LayerObject {
 public:
  RecordingChild(std::string name, CallLog& log, iTJSDispatch2* owner = nullptr)
      : LayerObject(owner), name_(std::move(name)), log_(log) {}
  ~RecordingChild() override { ReleaseDevice(); }

  bool visible = true;
  bool changes = false;
  bool throwInDraw = false;
  // Runs whenever the framework asks whether the child is visible, as a
  // script getter behind the question would.
  std::function<void()> whenAskedVisible;

  bool IsVisible() override {
    if (whenAskedVisible) whenAskedVisible();
    return visible;
  }
  void PrepareDevice(D3DAdaptor* adaptor) override {
    log_.push_back(name_ + ":prepare");
    if (!buffer_)
      adaptor->GetDevice()->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                               D3DPOOL_DEFAULT, &buffer_, nullptr);
  }
  void ReleaseDevice() override {
    log_.push_back(name_ + ":release");
    if (buffer_) buffer_->Release();
    buffer_ = nullptr;
  }
  void OnDeviceLost() override {
    log_.push_back(name_ + ":lost");
    LayerObject::OnDeviceLost();
  }
  void OnDeviceReset(D3DAdaptor* adaptor) override {
    log_.push_back(name_ + ":reset");
    LayerObject::OnDeviceReset(adaptor);
  }
  bool Update() override {
    log_.push_back(name_ + ":update");
    return changes;
  }
  void Draw(D3DAdaptor*) override {
    log_.push_back(name_ + ":draw");
    if (throwInDraw) throw std::runtime_error("draw failed");
  }
  void Invalidate(const tTVPRect&) override { log_.push_back(name_ + ":invalidate"); }

  bool holdsDeviceObjects() const { return buffer_ != nullptr; }

 private:
  std::string name_;
  CallLog& log_;
  IDirect3DVertexBuffer9* buffer_ = nullptr;
};

class RecordingModule final : public LayerModule {
 public:
  RecordingModule(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}
  ~RecordingModule() override { log_.push_back(name_ + ":deleted"); }

  void PrepareDevice(D3DAdaptor*) override { log_.push_back(name_ + ":prepare"); }
  void ReleaseDevice() override { log_.push_back(name_ + ":release"); }
  void OnDeviceLost() override {
    log_.push_back(name_ + ":lost");
    LayerModule::OnDeviceLost();
  }
  void OnDeviceReset(D3DAdaptor* adaptor) override {
    log_.push_back(name_ + ":reset");
    LayerModule::OnDeviceReset(adaptor);
  }

 private:
  std::string name_;
  CallLog& log_;
};

// The calls of `log` that end in `call` (":draw", ...), in order, as names.
inline std::vector<std::string> CallsOf(const CallLog& log, const std::string& call) {
  std::vector<std::string> names;
  for (const std::string& entry : log)
    if (entry.size() > call.size() &&
        entry.compare(entry.size() - call.size(), call.size(), call) == 0)
      names.push_back(entry.substr(0, entry.size() - call.size()));
  return names;
}

}  // namespace lm3::test
