/*
 * Turns shader assembly into the token stream the D3DX assembler makes and drops comment blocks,
 * so that two assemblers' outputs can be compared word for word.
 */
#include "tests/d3d/d3dx_tokens.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <d3dx9.h>

namespace lm3::test {

std::vector<uint32_t> WithoutComments(const uint32_t* tokens, size_t count) {
  std::vector<uint32_t> result;
  for (size_t i = 0; i < count; ++i) {
    if ((tokens[i] & 0xFFFF) == 0xFFFE) {
      // A comment token holds its length in DWORDs in bits 16 to 30: 0x0002FFFE moves i on by 2,
      // to the last payload word, and the loop's own step goes past it.
      i += (tokens[i] >> 16) & 0x7FFF;
      continue;
    }
    result.push_back(tokens[i]);
  }
  return result;
}

std::vector<uint32_t> D3dxTokens(const std::string& source) {
  ID3DXBuffer* code = nullptr;
  ID3DXBuffer* errors = nullptr;
  HRESULT hr = D3DXAssembleShader(source.c_str(), static_cast<UINT>(source.size()), nullptr,
                                  nullptr, 0, &code, &errors);
  std::string message = errors ? static_cast<const char*>(errors->GetBufferPointer()) : "";
  if (errors) errors->Release();
  EXPECT_EQ(hr, D3D_OK) << message << source;
  if (FAILED(hr)) return {};
  std::vector<uint32_t> tokens = WithoutComments(
      static_cast<const uint32_t*>(code->GetBufferPointer()), code->GetBufferSize() / 4);
  code->Release();
  return tokens;
}

}  // namespace lm3::test
