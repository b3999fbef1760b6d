#ifndef LUMORA_RENDER_D3D_VERTEX_DECLARATIONS_H
#define LUMORA_RENDER_D3D_VERTEX_DECLARATIONS_H

// The vertex declarations of the renderer's programs: one per vertex layout
// the programs read, matching what the vertex fills write.

#include <d3d9.h>

#include "render/shaders/program_code.h"

namespace lm3 {

// The elements of `layout`, ended by D3DDECL_END.
const D3DVERTEXELEMENT9* VertexDeclarationElements(shaders::VertexLayout layout);

}  // namespace lm3

#endif  // LUMORA_RENDER_D3D_VERTEX_DECLARATIONS_H
