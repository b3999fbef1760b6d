// The platform-free records that stand for Direct3D types must match them:
// the draw walks copy the device's declaration elements into the node draw
// record, and the primitive-type and index-format words go to the device as
// they are. The interfaces declared in core/d3d_types.h are the ones of the
// platform headers, which this file sees together.

#include <d3d9.h>

#include <cstddef>

#include "core/d3d_types.h"
#include "core/shader_programs.h"
#include "core/vertex_manager.h"
#include "render/node_draw_records.h"

namespace lm3 {

static_assert(sizeof(VertexElement) == sizeof(D3DVERTEXELEMENT9), "vertex element layout");
static_assert(offsetof(VertexElement, Offset) == offsetof(D3DVERTEXELEMENT9, Offset) &&
                  offsetof(VertexElement, Type) == offsetof(D3DVERTEXELEMENT9, Type) &&
                  offsetof(VertexElement, Method) == offsetof(D3DVERTEXELEMENT9, Method) &&
                  offsetof(VertexElement, Usage) == offsetof(D3DVERTEXELEMENT9, Usage) &&
                  offsetof(VertexElement, UsageIndex) == offsetof(D3DVERTEXELEMENT9, UsageIndex),
              "vertex element fields");
static_assert(kPrimitivePointList == D3DPT_POINTLIST && kPrimitiveLineList == D3DPT_LINELIST &&
                  kPrimitiveLineStrip == D3DPT_LINESTRIP &&
                  kPrimitiveTriangleList == D3DPT_TRIANGLELIST &&
                  kPrimitiveTriangleStrip == D3DPT_TRIANGLESTRIP &&
                  kPrimitiveTriangleFan == D3DPT_TRIANGLEFAN,
              "primitive types");
static_assert(kIndexFormat16 == D3DFMT_INDEX16, "index format");
static_assert(kVertexTextureSampler0 == D3DVERTEXTEXTURESAMPLER0, "vertex texture samplers");

}  // namespace lm3
