#ifndef LUMORA_SHADER_ASM_POINT_SIZE_H
#define LUMORA_SHADER_ASM_POINT_SIZE_H

// The point size of the point-sprite programs: a size over the clip z.

#include <string>

#include "tools/shader_asm/stage_builder.h"

namespace lm3::shader_asm {

// out.x = scratch.x / clip.z, and 0 where clip z is 0 or below: the flat
// camera puts z = 0 at clip z 0, and points there or behind the camera get
// size 0 rather than an infinite, undefined or negative one. Uses scratch.y
// and scratch.z.
void DivideSizeByClipZ(StageBuilder& vs, const std::string& scratch, const std::string& clip,
                       const std::string& out);

}  // namespace lm3::shader_asm

#endif  // LUMORA_SHADER_ASM_POINT_SIZE_H
