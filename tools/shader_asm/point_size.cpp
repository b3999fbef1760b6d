#include "tools/shader_asm/point_size.h"

namespace lm3::shader_asm {

void DivideSizeByClipZ(StageBuilder& vs, const std::string& scratch, const std::string& clip,
                       const std::string& out) {
  // e = (clip z == 0); out = size / (z + e) x (1 - e).
  vs.Op("sge " + scratch + ".y, -" + clip + "_abs.z, {0}");
  vs.Op("add " + scratch + ".z, " + clip + ".z, " + scratch + ".y");
  vs.Op("rcp " + scratch + ".z, " + scratch + ".z");
  vs.Op("mul " + scratch + ".x, " + scratch + ".x, " + scratch + ".z");
  vs.Op("add " + scratch + ".y, {1}, -" + scratch + ".y");
  vs.Op("mul " + out + ".x, " + scratch + ".x, " + scratch + ".y");
}

}  // namespace lm3::shader_asm
