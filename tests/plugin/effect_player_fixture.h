// Effect players on the script's off-screen target, with effect files
// written into a storage folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/node_header.h"
#include "device_fixture.h"
#include "host/layer_class.h"
#include "host/script.h"
#include "plugin/adapters/lm_effect.h"
#include "plugin/lm_manager.h"
#include "plugin/lumora.h"
#include "plugin/lumora_module.h"
#include "sim/effect_instance.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3::test {

using Writer = tools::EffectFileWriter;

// One Quad emitter of one primitive living `life` frames; with a frame
// limit the effect is finished once its clock reaches it.
inline Writer QuadEffect(std::uint32_t life = 100, std::uint32_t frameLimit = 0) {
  Writer writer;
  const Writer::NodeId quad = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterQuad);
  WriteGenerationFields(writer, quad, NodeTypeConst_EmitterQuad, Burst(1, life));
  writer.SetFrameLimit(frameLimit);
  return writer;
}

// The root as a shown effect has it: enabled, of unit scale, opaque white,
// so that what its emitters draw shows as they set it.
inline void ShowRoot(Writer& writer) {
  const Writer::NodeId root = Writer::kRoot;
  writer.SetU8(root, res::kEnabledAt, 1);
  writer.SetU8(root, writer.FieldAt(root, "ScaleUniform"), 1);
  writer.SetVec4(root, writer.FieldAt(root, "ScaleValue"), 1, 1, 1, 1);
  writer.SetVec4(root, writer.FieldAt(root, "Color"), 1, 1, 1, 1);
  writer.SetF32(root, writer.FieldAt(root, "Alpha"), 1);
}

// A QuadEffect that also plays `name` through an ObjectReference node and
// names it in its table of referenced files.
inline Writer ReferencingEffect(const std::u16string& name) {
  Writer writer = QuadEffect();
  const Writer::NodeId reference = writer.AddNode(Writer::kRoot, NodeTypeConst_ObjectReference);
  writer.SetString(reference, writer.FieldAt(reference, "ReferenceName"), name);
  writer.AddSolutionName(name);
  return writer;
}

class EffectPlayerTest : public TargetTest {
 protected:
  void SetUp() override {
    TargetTest::SetUp();
    folder_ = L"effect_player_test_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder_.c_str(), nullptr);
    host().storage().SetRoot(folder_);
    layerObject_ = host::NewObject(L"Layer", {tTJSVariant(64), tTJSVariant(48)}).value;
  }
  void TearDown() override {
    players_.clear();
    layerObject_.Clear();
    for (const std::wstring& name : written_) DeleteFileW((folder_ + L"\\" + name).c_str());
    RemoveDirectoryW(folder_.c_str());
    TargetTest::TearDown();
  }

  void Write(const std::wstring& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file((folder_ + L"\\" + name).c_str(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    written_.push_back(name);
  }
  void Write(const std::wstring& name, const Writer& writer) { Write(name, writer.Build().bytes); }

  // A visible player on `target` (the test's target by default).
  Lumora* NewPlayer(const tTJSVariant* target = nullptr) {
    players_.push_back(host::NewObject(L"Lumora", {target ? *target : targetObject_}).value);
    EXPECT_EQ(host::SetProperty(players_.back(), L"visible", tTJSVariant(1)), kTjsOk);
    return NativeObjectOf<Lumora>(players_.back().AsObjectNoAddRef());
  }
  const tTJSVariant& ScriptOf(const Lumora* player) const {
    for (const tTJSVariant& object : players_)
      if (NativeObjectOf<Lumora>(object.AsObjectNoAddRef()) == player) return object;
    return players_.front();
  }
  void LoadEffect(Lumora* player, const wchar_t* slot, const wchar_t* file, bool loop = false) {
    EXPECT_TRUE(host::CallMethod(ScriptOf(player), L"loadEffect",
                                 {tTJSVariant(slot), tTJSVariant(file), tTJSVariant(loop ? 1 : 0)})
                    .ok());
  }
  bool Playing(Lumora* player) {
    return host::GetProperty(ScriptOf(player), L"playing").value.AsInteger() != 0;
  }
  bool Frame() { return UpdateToLayer(layerObject_); }

  static const EffectSlot& Slot(const Lumora* player, const wchar_t* name) {
    return player->slots().at(ttstr(name));
  }
  static EffectState& StateOf(const EffectSlot& slot) {
    return GetRootEffectState(*slot.effect()->instance());
  }
  // Frames the slot's effect has run since it (re)started.
  static int ClockOf(const EffectSlot& slot) { return StateOf(slot).Clock.Clock >> 16; }
  LumoraModule* ModuleOf(LayerBase* target) {
    return static_cast<LumoraModule*>(target->FindModule(LumoraModule::ClassId()));
  }
  int LogLinesHolding(const std::wstring& text) { return host().log().CountContaining(text); }

  std::wstring folder_;
  std::vector<std::wstring> written_;
  tTJSVariant layerObject_;
  std::vector<tTJSVariant> players_;
};

// A flat-camera player's pixels on the test's target, cleared to kClear.
class FlatCameraPixelsTest : public EffectPlayerTest {
 protected:
  static constexpr std::uint32_t kClear = 0x102030;

  void SetUp() override {
    EffectPlayerTest::SetUp();
    ASSERT_EQ(host::SetProperty(targetObject_, L"clearColor",
                                tTJSVariant(static_cast<tjs_int64>(0xFF000000 | kClear))),
              kTjsOk);
  }
  // `frames` frames of a flat-camera player with the effect in its one slot.
  void Play(const wchar_t* file, int frames) {
    Lumora* player = NewPlayer();
    ASSERT_EQ(host::SetProperty(ScriptOf(player), L"mode2d", tTJSVariant(1)), kTjsOk);
    LoadEffect(player, L"s", file, true);
    for (int frame = 0; frame < frames; ++frame) ASSERT_TRUE(Frame());
  }
  // The flat camera spans the 64 x 48 target with the origin at pixel
  // (32, 24), x to the right, y up, one unit a pixel.
  std::uint32_t At(float x, float y) {
    auto& layer = *dynamic_cast<host::LayerObject*>(layerObject_.AsObjectNoAddRef());
    return layer.Pixel(static_cast<int>(32 + x), static_cast<int>(24 - y)) & 0xFFFFFF;
  }
};

}  // namespace lm3::test
