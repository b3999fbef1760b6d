#ifndef LUMORA_TESTS_D3D_D3DX_TOKENS_H
#define LUMORA_TESTS_D3D_D3DX_TOKENS_H

// The D3DX assembler's output for comparing the project's assembler with it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lm3::test {

// The token stream without comment blocks (D3DX writes none; ours holds the
// constant table).
std::vector<uint32_t> WithoutComments(const uint32_t* tokens, size_t count);

// D3DXAssembleShader's tokens for `source`, without comments; empty, with a
// test failure naming the assembler's message, when it fails.
std::vector<uint32_t> D3dxTokens(const std::string& source);

}  // namespace lm3::test

#endif  // LUMORA_TESTS_D3D_D3DX_TOKENS_H
