#include "plugin/lumora.h"

#include "plugin/layer_base.h"

namespace lm3 {

tjs_error Lumora::Create(iTJSDispatch2* owner, tjs_int numparams, tTJSVariant** param,
                         Lumora** object) {
  auto* player = new Lumora(owner);
  if (numparams >= 1) player->SetBase(*param[0]);
  *object = player;
  return kTjsOk;
}

void Lumora::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (parent()) parent()->RequestRedraw();
}

bool Lumora::IsPlaying() const {
  // Effects play once the effect manager loads them; until then every slot
  // is a pending load.
  return false;
}

void Lumora::LoadEffect(const ttstr& name, const ttstr& file, bool loop) {
  EffectSlot& slot = slots_[name];
  slot.file = file;
  slot.loop = loop;
}

void Lumora::SetMatrix(const ttstr& name, const std::array<float, 16>& m) {
  auto found = slots_.find(name);
  if (found == slots_.end()) return;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      found->second.matrix[row * 4 + column] = m[column * 4 + row];
}

}  // namespace lm3
