#include "tools/shader_asm/point_size.h"

namespace lm3::shader_asm {

void DivideSizeByClipZ(StageBuilder& vs, const std::string& scratch, const std::string& clip,
                       const std::string& out) {
  // e = (clip z <= 0); out = size / max(z, e) x (1 - e): the divisor is z
  // in front of the camera and 1 elsewhere, so no point gets an infinite,
  // undefined or negative size.
  vs.Op("sge " + scratch + ".y, -" + clip + ".z, {0}");
  vs.Op("max " + scratch + ".z, " + clip + ".z, " + scratch + ".y");
  vs.Op("rcp " + scratch + ".z, " + scratch + ".z");
  vs.Op("mul " + scratch + ".x, " + scratch + ".x, " + scratch + ".z");
  vs.Op("add " + scratch + ".y, {1}, -" + scratch + ".y");
  vs.Op("mul " + out + ".x, " + scratch + ".x, " + scratch + ".y");
}

}  // namespace lm3::shader_asm
