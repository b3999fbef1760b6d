/*
 * Plays named effects on one drawing target. A load request goes into a named slot, which loads at
 * once when the player already holds the shared manager and otherwise waits for PrepareDevice.
 * Update then advances the slots, and Draw sets one camera and draws them, both inside the scope
 * that the manager's Enter returns. Slots keep a bare pointer to the manager while the player owns
 * the counted reference, so effects must be given back before that reference is dropped.
 */
#include "plugin/lumora.h"

#include "plugin/adapters/lm_effect.h"
#include "plugin/d3d/d3d_adaptor.h"
#include "plugin/host_text.h"
#include "plugin/layer_base.h"
#include "plugin/lm_manager.h"
#include "plugin/lumora_module.h"
#include "plugin/tvp_functions.h"
#include "sim/effect_instance.h"

namespace lm3 {

void EffectSlot::Unload() {
  // A null manager means no effect is held, since Load records the manager only after the effect
  // has loaded.
  if (!manager_) return;
  if (effect_) {
    manager_->ReleaseEffect(effect_);
    effect_ = nullptr;
  }
  manager_ = nullptr;
}

// Overwrites effect_ without releasing it, so callers must hold none: Prepare checks this and
// Assign unloads first.
void EffectSlot::Load(LMManager* manager) {
  if (!manager || file_.IsEmpty()) return;
  effect_ = manager->LoadEffectFile(ToRuntimeText(file_));
  if (!effect_) {
    TVPAddLog(TVPFormatMessage(L"%1:failed to load file", file_));
    return;
  }
  manager_ = manager;
}

void EffectSlot::Assign(LMManager* manager, const ttstr& file, bool loop) {
  Unload();
  file_ = file;
  loop_ = loop;
  Load(manager);
}

void EffectSlot::SetMatrix(const std::array<float, 16>& m) {
  // Element 3 of m, the x translation, is read at column 0, row 3 and lands in matrix_(3, 0),
  // which is element 12.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) matrix_(row, column) = m[column * 4 + row];
}

bool EffectSlot::Update() {
  if (!effect_) return false;
  effect_->Update(1.0f);
  ControlNullObject& instance = *effect_->instance();
  if (!IsEffectFinished(instance)) return true;
  if (loop_)
    InitializeEffect(instance, manager_->deviceHolder());
  else
    RequestEffectStop(instance);
  return true;
}

void EffectSlot::Draw() {
  if (!manager_ || !effect_) return;
  SetEffectWorldMatrix(*effect_->instance(), matrix_);
  manager_->DrawEffect(*effect_);
}

bool EffectSlot::IsPlaying() const { return effect_ && !IsEffectFinished(*effect_->instance()); }

tjs_error Lumora::Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param,
                         Lumora** object) {
  auto* player = new Lumora(owner);
  if (numparams >= 1) player->SetBase(*param[0]);
  *object = player;
  return kTjsOk;
}

// The slots are destroyed after this body, so they have to be emptied while the manager reference
// still stands.
Lumora::~Lumora() { ReleaseDevice(); }

LumoraModule* Lumora::GetOrCreateModule() {
  if (auto* module = static_cast<LumoraModule*>(parent()->FindModule(LumoraModule::ClassId())))
    return module;
  auto* module = new LumoraModule();
  parent()->SetModule(LumoraModule::ClassId(), module);
  return module;
}

void Lumora::PrepareDevice(D3DAdaptor* adaptor) {
  if (!manager_) {
    LumoraModule* module = GetOrCreateModule();
    module->PrepareDevice(adaptor);
    manager_ = module->manager();
    // The player's own reference keeps the manager alive even if the module releases its reference
    // first.
    manager_->AddRef();
    width_ = adaptor->GetTargetWidth();
    height_ = adaptor->GetTargetHeight();
  }
  for (auto& entry : slots_) entry.second.Prepare(manager_);
}

void Lumora::ReleaseDevice() {
  for (auto& entry : slots_) entry.second.Unload();
  if (!manager_) return;
  manager_->Release();
  manager_ = nullptr;
}

bool Lumora::Update() {
  // Only a player with a manager has slots holding effects.
  if (!manager_) return false;
  auto scope = manager_->Enter();
  bool changed = false;
  // There is no early exit: each slot must advance even once a change is known.
  for (auto& entry : slots_)
    if (entry.second.Update()) changed = true;
  return changed;
}

void Lumora::Draw(D3DAdaptor* adaptor) {
  if (!adaptor || !manager_) return;
  auto scope = manager_->Enter();
  if (mode2d_)
    manager_->SetCamera2D(static_cast<float>(width_), static_cast<float>(height_));
  else
    manager_->SetCameraPerspective(perspective_[0], perspective_[1], perspective_[2],
                                   perspective_[3], perspective_[4], perspective_[5],
                                   perspective_[6]);
  adaptor->SetBlendMode(0);
  for (auto& entry : slots_) entry.second.Draw();
  manager_->EndDraw();
}

void Lumora::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (parent()) parent()->RequestRedraw();
}

bool Lumora::IsPlaying() const {
  for (const auto& entry : slots_)
    if (entry.second.IsPlaying()) return true;
  return false;
}

void Lumora::LoadEffect(const ttstr& name, const ttstr& file, bool loop) {
  // Indexing creates the slot on first use with an identity matrix; loading again under an
  // existing name keeps its matrix.
  slots_[name].Assign(manager_, file, loop);
}

void Lumora::SetMatrix(const ttstr& name, const std::array<float, 16>& m) {
  auto found = slots_.find(name);
  if (found != slots_.end()) found->second.SetMatrix(m);
}

}  // namespace lm3
