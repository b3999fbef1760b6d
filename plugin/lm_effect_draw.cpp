// An effect's draw of one frame, through the manager's vertex buffers.
#include "plugin/adapters/lm_effect.h"
#include "render/d3d/sequential_vertex.h"
#include "sim/effect_instance.h"

namespace lm3 {

void LMEffect::Draw(SequentialVertex& vertexManager, DrawInfo& drawInfo) {
  vertexManager.Lock();
  FillEffectVertices(*instance_, drawInfo);
  vertexManager.Unlock();
  RenderEffectInstance(*instance_, drawInfo);
}

}  // namespace lm3
