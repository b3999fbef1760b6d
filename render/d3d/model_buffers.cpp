/*
 * Gives the buffer meshes of a loaded model file their index and vertex buffers, filled from the
 * file's own data, and takes them away again. The buffer pointers live inside the file image, as
 * 32-bit words of each mesh record, and a flag bit in the image tells whether those words are in
 * use. Creation and release both test that bit first and change it last.
 */
#include "render/d3d/model_buffers.h"

#include <d3d9.h>

#include <cstdint>
#include <cstring>

#include "core/relocated_pointer.h"
#include "render/model_file_layout.h"

namespace lm3::model {
namespace {

// Copies the bytes into the whole buffer; a buffer that cannot be locked is
// released, so that no mesh draws unfilled memory.
template <typename Buffer>
Buffer* Fill(Buffer* buffer, const void* bytes, std::uint32_t size) {
  void* target = nullptr;
  if (FAILED(buffer->Lock(0, 0, &target, 0)) || target == nullptr) {
    // Drops the reference the Make functions obtained, so their callers must go by the returned
    // pointer.
    buffer->Release();
    return nullptr;
  }
  std::memcpy(target, bytes, size);
  buffer->Unlock();
  return buffer;
}

IDirect3DIndexBuffer9* MakeIndexBuffer(IDirect3DDevice9* device, const void* indices,
                                       std::uint32_t size) {
  IDirect3DIndexBuffer9* buffer = nullptr;
  // The managed pool keeps a system-memory copy, so the contents survive a device reset without
  // being filled again.
  if (FAILED(device->CreateIndexBuffer(size, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                       &buffer, nullptr)) ||
      buffer == nullptr) {
    return nullptr;
  }
  return Fill(buffer, indices, size);
}

IDirect3DVertexBuffer9* MakeVertexBuffer(IDirect3DDevice9* device, const void* vertices,
                                         std::uint32_t size) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  if (FAILED(device->CreateVertexBuffer(size, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer,
                                        nullptr)) ||
      buffer == nullptr) {
    return nullptr;
  }
  return Fill(buffer, vertices, size);
}

}  // namespace

bool HasModelBuffers(const void* data) {
  // Null data counts as having no buffers, which also lets ReleaseModelBuffers accept null.
  return data != nullptr &&
         (static_cast<const std::uint8_t*>(data)[kModelFlagsAt] & kModelBuffersBit) != 0;
}

void CreateModelBuffers(IDirect3DDevice9* device, void* data) {
  if (device == nullptr || data == nullptr || HasModelBuffers(data)) return;
  ForEachModelMeshForUpdate(data, [&](std::uint32_t tag, ModelMesh& mesh) {
    if (tag != ModelCommand_BufferMesh) return;
    // The loader has checked both ranges against the file.
    const std::uint8_t* dataArea = ModelBytesAt(data, kDataAreaAt, 0);
    // One count serves for indices and vertices: 300 with a stride of 32 means 600 index bytes and
    // 9600 vertex bytes.
    mesh.indexBuffer =
        res::AddressOf(MakeIndexBuffer(device, dataArea + mesh.indexOffset, 2 * mesh.count));
    mesh.vertexBuffer = res::AddressOf(
        MakeVertexBuffer(device, dataArea + mesh.vertexOffset, mesh.count * mesh.stride));
  });
  // Set even when a buffer could not be made, so a failed mesh is tried again only after a
  // release.
  SetModelBuffersBit(data, true);
}

void ReleaseModelBuffers(void* data) {
  if (!HasModelBuffers(data)) return;
  ForEachModelMeshForUpdate(data, [](std::uint32_t tag, ModelMesh& mesh) {
    if (tag != ModelCommand_BufferMesh) return;
    // A word is null here when its buffer could not be made.
    if (auto* indices = ModelBufferAt<IDirect3DIndexBuffer9>(mesh.indexBuffer)) indices->Release();
    if (auto* vertices = ModelBufferAt<IDirect3DVertexBuffer9>(mesh.vertexBuffer))
      vertices->Release();
    mesh.indexBuffer = 0;
    mesh.vertexBuffer = 0;
  });
  SetModelBuffersBit(data, false);
}

}  // namespace lm3::model
