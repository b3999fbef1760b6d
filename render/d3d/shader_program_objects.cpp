/*
 * Creates and releases the three device objects of a shader program and reads the constant tables
 * of its shader code. ShaderObjects holds references to the owner's pointers, so each release or
 * failure here shows directly in the owner's record. CreateShaders must run before
 * CreateDeclaration, and a refusal in either leaves all three pointers null.
 */
#include "render/d3d/shader_program_objects.h"

#include <cstdio>

namespace lm3 {

namespace {

// Takes the pointer by reference so that the owner's copy is nulled; a second release then does
// nothing.
template <typename T>
void ReleaseObject(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

void LogRefusal(const LogSink& log, const char* what, const char* call, HRESULT hr) {
  // snprintf cuts a longer message to fit and still terminates it.
  char line[160];
  std::snprintf(line, sizeof line, "%s: %s failed (0x%08lX); the program is not used", what, call,
                static_cast<unsigned long>(hr));
  log(line);
}

}  // namespace

void ReleaseShaderObjects(const ShaderObjects& objects) {
  ReleaseObject(objects.declaration);
  ReleaseObject(objects.vertexShader);
  ReleaseObject(objects.pixelShader);
}

bool CreateShaders(const ShaderObjects& objects, IDirect3DDevice9* device,
                   const DWORD* vertexShaderCode, const DWORD* pixelShaderCode, const LogSink& log,
                   const char* what) {
  // The create calls overwrite the pointers, so the old objects must be released first or their
  // references would leak.
  ReleaseShaderObjects(objects);
  // A failed call may still have written its out pointer.
  HRESULT hr = device->CreateVertexShader(vertexShaderCode, &objects.vertexShader);
  if (FAILED(hr)) {
    objects.vertexShader = nullptr;
    LogRefusal(log, what, "CreateVertexShader", hr);
    return false;
  }
  hr = device->CreatePixelShader(pixelShaderCode, &objects.pixelShader);
  if (FAILED(hr)) {
    objects.pixelShader = nullptr;
    LogRefusal(log, what, "CreatePixelShader", hr);
    // Drops the vertex shader that was just created, so no half program remains.
    ReleaseShaderObjects(objects);
    return false;
  }
  return true;
}

bool CreateDeclaration(const ShaderObjects& objects, IDirect3DDevice9* device,
                       const D3DVERTEXELEMENT9* elements, const LogSink& log, const char* what) {
  HRESULT hr = device->CreateVertexDeclaration(elements, &objects.declaration);
  if (FAILED(hr)) {
    LogRefusal(log, what, "CreateVertexDeclaration", hr);
    // Nulled before the release below, which would otherwise call Release on whatever the refused
    // call left there.
    objects.declaration = nullptr;
    ReleaseShaderObjects(objects);
    return false;
  }
  return true;
}

ConstantTables::ConstantTables(const DWORD* vertexShaderCode, const DWORD* pixelShaderCode) {
  // Null makes the later lookup treat this shader as declaring no constants.
  if (FAILED(D3DXGetShaderConstantTable(vertexShaderCode, &vertex))) vertex = nullptr;
  if (FAILED(D3DXGetShaderConstantTable(pixelShaderCode, &pixel))) pixel = nullptr;
}

void ConstantTables::Release() {
  ReleaseObject(vertex);
  ReleaseObject(pixel);
}

std::uint32_t ConstantRegister(ID3DXConstantTable* table, D3DXHANDLE constant) {
  D3DXCONSTANT_DESC desc{};
  // In: room for one description. Out: how many were found.
  UINT count = 1;
  table->GetConstantDesc(constant, &desc, &count);
  return desc.RegisterIndex;
}

}  // namespace lm3
