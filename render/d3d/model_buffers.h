#ifndef LUMORA_RENDER_D3D_MODEL_BUFFERS_H
#define LUMORA_RENDER_D3D_MODEL_BUFFERS_H

// The index and vertex buffers of a model's meshes drawn from buffers
// (tag 7): exact copies of the file's bytes in the managed pool, kept in
// each mesh's buffer words while they exist; the file's flag bit 0 says
// they do. Both operations work on a loaded file and do nothing when the
// flag already says what they would make it say.

#include <cstdint>

#include "core/d3d_types.h"

namespace lm3::model {

// The buffer a mesh's buffer word holds, or null.
template <typename Buffer>
Buffer* ModelBufferAt(std::uint32_t word) {
  return reinterpret_cast<Buffer*>(static_cast<std::uintptr_t>(word));
}

// A buffer that cannot be created, or filled, stays null: its mesh is not
// drawn by the buffered path.
void CreateModelBuffers(IDirect3DDevice9* device, void* data);
void ReleaseModelBuffers(void* data);
bool HasModelBuffers(const void* data);

}  // namespace lm3::model

#endif  // LUMORA_RENDER_D3D_MODEL_BUFFERS_H
