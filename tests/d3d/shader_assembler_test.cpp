// The project's shader assembler against the D3DX assembler of the platform:
// the same text gives the same instruction tokens, and D3DX reads the
// constant table it writes.
#include <gtest/gtest.h>

#include <windows.h>
#include <d3dx9.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/d3d/d3dx_tokens.h"
#include "tools/shader_asm/presentation_shaders.h"
#include "tools/shader_asm/shader_assembler.h"

namespace {

namespace sa = lm3::shader_asm;
using lm3::test::D3dxTokens;
using lm3::test::WithoutComments;

// Assembles a text that is expected to be valid. The error check is an EXPECT because a gtest
// ASSERT cannot be used in a function that returns a value; the test goes on with whatever tokens
// came back, and the source text in the message tells which program failed.
std::vector<uint32_t> OwnTokens(const std::string& source,
                                const std::vector<sa::ConstantDeclaration>& constants = {}) {
  sa::AssemblyResult result = sa::Assemble(source, constants);
  EXPECT_EQ(result.error, "") << source;
  return result.tokens;
}

// Our output carries the constant table inside comment tokens, while the D3DX side is assembled
// from the text alone and gets no constants. The comments are therefore stripped from our tokens
// before the two are compared, and the table itself is checked by the tests further down.
TEST(ShaderAssembler, PresentationProgramsMatchTheD3dxAssembler) {
  for (const sa::ShaderSource& shader : sa::PresentationShaders()) {
    SCOPED_TRACE(shader.name);
    std::vector<uint32_t> own = OwnTokens(shader.assembly, shader.constants);
    // Stops here on an empty result, so that the comparison below works on a real program.
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(WithoutComments(own.data(), own.size()), D3dxTokens(shader.assembly));
  }
}

// Model 2 and 3 forms beyond the presentation programs: modifiers, masks,
// short swizzles, negation, vertex texture fetch, model 3 outputs. Ours keeps
// the order of the text; the D3DX assembler writes declarations and
// definitions in an order of its own, which these texts follow.
TEST(ShaderAssembler, OtherFormsMatchTheD3dxAssembler) {
  // Each text gathers forms that one shader model and stage allows. The first two also end in a
  // trailing comment, one begun with // and one with a semicolon, neither of which may leave a
  // token behind. The fifth covers relative addressing with and without an offset, with spaces
  // inside the brackets, and combined with a swizzle, a negation and _abs. When adding a text,
  // keep its dcl and def lines in the order D3DX emits, or the comparison fails on order alone.
  const char* const programs[] = {
      "vs_3_0\n"
      "dcl_position v0\n"
      "dcl_texcoord1 v3\n"
      "dcl_blendindices v4\n"
      "dcl_position o0\n"
      "dcl_color o1\n"
      "dcl_psize o2\n"
      "dcl_texcoord3 o5.xy\n"
      "def c10, 0.5, -1.25, 300.5, 0\n"
      "dcl_2d s0\n"
      "texldl r0, c10.xxzw, s0\n"
      "mad_sat r1.xz, -v0.yx, c10.y, r0.w\n"
      "mov o0, v0\n"
      "mov o1, r1\n"
      "mul o2, r0.x, c11\n"
      "add o5.xy, v3, -v4.wzyx  // a comment\n",
      "ps_3_0\n"
      "dcl_texcoord0 v0.xy\n"
      "dcl_color v1\n"
      "dcl_cube s2\n"
      "dcl_volume s3\n"
      "texld_pp r0, v0, s2\n"
      "texld r1, v0.xyxx, s3\n"
      "cmp r2, -r0, c0, c1\n"
      "dp2add r3.x, r0, r1, c2.w\n"
      "mov oC1, r3.x\n"
      "mov oC0, r2 ; end\n",
      "vs_2_0\n"
      "dcl_normal v1\n"
      "nrm r0.xyz, v1\n"
      "rsq r1.w, r0.w\n"
      "max r2, r0, c95\n"
      "mov oT7, r2\n"
      "mov oD1, r1\n"
      "mov oPos, r0\n",
      "ps_2_0\n"
      "dcl t0.xy\n"
      "dcl t1\n"
      "dcl_2d s0\n"
      "def c0, 0.5, 0.25, 0, 1\n"
      "texkill t1\n"
      "texld r0, t0, s0\n"
      "lrp r1, c0.x, r0, c0.w\n"
      "abs r2, -r1\n"
      "mov_sat oC0, r2\n",
      "vs_3_0\n"
      "dcl_position v0\n"
      "dcl_blendindices v1\n"
      "dcl_position o0\n"
      "mova a0, v1\n"
      "mov r0, c[a0.x + 12]\n"
      "mad r1, c[a0.y + 131].zwxy, v0.x, c[ a0.w ]\n"
      "add r2, -c[a0.z+4]_abs, r1_abs.x\n"
      "mov r3, -r0_abs\n"
      "mov o0, r2\n",
      "ps_3_0\n"
      "dcl_texcoord4 v0\n"
      "add r0, v0_abs.y, -v0_abs\n"
      "mul_sat oC0, r0_abs.x, c3\n",
      "vs_2_0\n"
      "dcl_position v0\n"
      "mova a0.x, v0.x\n"
      "sincos r0.xy, v0.x, c1, c2\n"
      "frc r1, v0\n"
      "mov oPos, r0\n"
      "mov oFog, r1.x\n",
  };
  for (const char* program : programs) {
    SCOPED_TRACE(program);
    // No constants are passed, yet the output still holds a table, an empty one, so the comments
    // have to be stripped here too.
    std::vector<uint32_t> own = OwnTokens(program);
    EXPECT_EQ(WithoutComments(own.data(), own.size()), D3dxTokens(program));
  }
}

TEST(ShaderAssembler, D3dxReadsTheConstantTable) {
  // The two programs are picked by name from the list. A name that is no longer there leaves its
  // pointer null, and the ASSERT after the loop ends the test before either is dereferenced.
  const sa::ShaderSource* vs = nullptr;
  const sa::ShaderSource* ps = nullptr;
  for (const sa::ShaderSource& shader : sa::PresentationShaders()) {
    if (std::strcmp(shader.name, "VS_NOP") == 0) vs = &shader;
    if (std::strcmp(shader.name, "PS_NORMAL_MODULATE_NOP_NOP") == 0) ps = &shader;
  }
  ASSERT_TRUE(vs && ps);

  std::vector<uint32_t> vsTokens = OwnTokens(vs->assembly, vs->constants);
  ID3DXConstantTable* table = nullptr;
  // D3DX finds the table by scanning the token stream for it, so success here already shows that
  // the comment block is placed and tagged as D3DX expects.
  ASSERT_EQ(D3DXGetShaderConstantTable(reinterpret_cast<const DWORD*>(vsTokens.data()), &table),
            D3D_OK);
  D3DXHANDLE matrix = table->GetConstantByName(nullptr, "cMat");
  ASSERT_NE(matrix, nullptr);
  D3DXCONSTANT_DESC desc{};
  // In and out value: on entry it gives the room in desc, on return the number of descriptions
  // written. It has to be 1 before the call.
  UINT count = 1;
  ASSERT_EQ(table->GetConstantDesc(matrix, &desc, &count), D3D_OK);
  EXPECT_STREQ(desc.Name, "cMat");
  EXPECT_EQ(desc.RegisterSet, D3DXRS_FLOAT4);
  EXPECT_EQ(desc.RegisterIndex, 0u);
  // A column-major matrix takes one register for each column, so four columns starting at register
  // 0 fill c0 to c3.
  EXPECT_EQ(desc.RegisterCount, 4u);
  EXPECT_EQ(desc.Class, D3DXPC_MATRIX_COLUMNS);
  EXPECT_EQ(desc.Type, D3DXPT_FLOAT);
  EXPECT_EQ(desc.Rows, 4u);
  EXPECT_EQ(desc.Columns, 4u);
  // The sampler belongs to the pixel program, so the vertex program's table must not list it.
  EXPECT_EQ(table->GetConstantByName(nullptr, "cTex"), nullptr);
  D3DXCONSTANTTABLE_DESC tableDesc{};
  ASSERT_EQ(table->GetDesc(&tableDesc), D3D_OK);
  // The table records the shader version on its own, apart from the version token that opens the
  // program, and it has to name the vertex stage and model 2.0 as well.
  EXPECT_EQ(tableDesc.Version, DWORD(D3DVS_VERSION(2, 0)));
  EXPECT_EQ(tableDesc.Constants, 1u);
  table->Release();

  // The pointer is free for reuse, since the vertex program's table was released just above.
  std::vector<uint32_t> psTokens = OwnTokens(ps->assembly, ps->constants);
  ASSERT_EQ(D3DXGetShaderConstantTable(reinterpret_cast<const DWORD*>(psTokens.data()), &table),
            D3D_OK);
  D3DXHANDLE sampler = table->GetConstantByName(nullptr, "cTex");
  ASSERT_NE(sampler, nullptr);
  EXPECT_EQ(table->GetSamplerIndex(sampler), 0u);
  table->Release();
}

// The table forms the effect programs need beyond the presentation programs:
// a matrix array addressed relative to a0, a three-column matrix, volume and
// cube samplers, and a program without constants, whose table is empty.
TEST(ShaderAssembler, D3dxReadsArraysSamplerKindsAndEmptyTables) {
  using sa::ParameterClass;
  using sa::ParameterType;
  using sa::RegisterSet;
  // The numbers after the register set are the first register and the register count; those at the
  // end are rows, columns and, for an array, elements. JointMatrices holds 32 matrices of four
  // registers, 4 * 32 = 128, and so covers c4 to c131. WorldViewMatrix has three columns and
  // covers c0 to c2.
  const std::vector<sa::ConstantDeclaration> vertexConstants = {
      {"WorldViewMatrix", RegisterSet::Float4, 0, 3, ParameterClass::MatrixColumns,
       ParameterType::Float, 4, 3},
      {"JointMatrices", RegisterSet::Float4, 4, 128, ParameterClass::MatrixColumns,
       ParameterType::Float, 4, 4, 32},
  };
  // The pixel text below reads none of these samplers. They must show up in the table all the
  // same, because it is written from the declarations and not from what the instructions use.
  const std::vector<sa::ConstantDeclaration> pixelConstants = {
      {"Flat", RegisterSet::Sampler, 3, 1, ParameterClass::Object, ParameterType::Sampler2D, 1, 1},
      {"Noise", RegisterSet::Sampler, 4, 1, ParameterClass::Object, ParameterType::Sampler3D, 1, 1},
      {"Sky", RegisterSet::Sampler, 5, 1, ParameterClass::Object, ParameterType::SamplerCube, 1, 1},
  };
  // The offset 4 in the relative address is the first register of JointMatrices, so a0.x counts
  // registers from the start of the palette.
  std::vector<uint32_t> vs =
      OwnTokens("vs_3_0\ndcl_position v0\ndcl_position o0\nmova a0.x, v0.x\nmov o0, c[a0.x + 4]\n",
                vertexConstants);
  std::vector<uint32_t> ps = OwnTokens("ps_3_0\nmov oC0, c0\n", pixelConstants);
  // The same text as the line before but without declarations, so any difference in the table
  // comes from the constants alone.
  std::vector<uint32_t> bare = OwnTokens("ps_3_0\nmov oC0, c0\n");

  ID3DXConstantTable* table = nullptr;
  ASSERT_EQ(D3DXGetShaderConstantTable(reinterpret_cast<const DWORD*>(vs.data()), &table), D3D_OK);
  // The register count equals columns times elements: 3 * 1 = 3 for the single matrix and 4 * 32 =
  // 128 for the array.
  struct Expected {
    const char* name;
    UINT registerIndex, registerCount, columns, elements;
  };
  for (const Expected& e :
       {Expected{"WorldViewMatrix", 0, 3, 3, 1}, Expected{"JointMatrices", 4, 128, 4, 32}}) {
    SCOPED_TRACE(e.name);
    D3DXHANDLE handle = table->GetConstantByName(nullptr, e.name);
    ASSERT_NE(handle, nullptr);
    D3DXCONSTANT_DESC desc{};
    UINT count = 1;
    ASSERT_EQ(table->GetConstantDesc(handle, &desc, &count), D3D_OK);
    EXPECT_EQ(desc.RegisterSet, D3DXRS_FLOAT4);
    EXPECT_EQ(desc.RegisterIndex, e.registerIndex);
    EXPECT_EQ(desc.RegisterCount, e.registerCount);
    EXPECT_EQ(desc.Class, D3DXPC_MATRIX_COLUMNS);
    EXPECT_EQ(desc.Rows, 4u);
    EXPECT_EQ(desc.Columns, e.columns);
    EXPECT_EQ(desc.Elements, e.elements);
  }
  // Element 5 of the palette starts four registers a matrix further on.
  D3DXHANDLE joint5 =
      table->GetConstantElement(table->GetConstantByName(nullptr, "JointMatrices"), 5);
  ASSERT_NE(joint5, nullptr);
  D3DXCONSTANT_DESC jointDesc{};
  UINT jointCount = 1;
  ASSERT_EQ(table->GetConstantDesc(joint5, &jointDesc, &jointCount), D3D_OK);
  // The palette starts at register 4 and each matrix takes four, so element 5 begins at 4 + 5 * 4
  // = 24.
  EXPECT_EQ(jointDesc.RegisterIndex, 24u);
  table->Release();

  ASSERT_EQ(D3DXGetShaderConstantTable(reinterpret_cast<const DWORD*>(ps.data()), &table), D3D_OK);
  struct Sampler {
    const char* name;
    UINT index;
    D3DXPARAMETER_TYPE type;
  };
  // The registers start at 3 rather than 0, so an index that was merely counted from the start of
  // the table would not pass.
  for (const Sampler& e :
       {Sampler{"Flat", 3, D3DXPT_SAMPLER2D}, Sampler{"Noise", 4, D3DXPT_SAMPLER3D},
        Sampler{"Sky", 5, D3DXPT_SAMPLERCUBE}}) {
    SCOPED_TRACE(e.name);
    D3DXHANDLE handle = table->GetConstantByName(nullptr, e.name);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(table->GetSamplerIndex(handle), e.index);
    D3DXCONSTANT_DESC desc{};
    UINT count = 1;
    ASSERT_EQ(table->GetConstantDesc(handle, &desc, &count), D3D_OK);
    // The register set is the same for the three; only the type tells a 2D, a volume and a cube
    // sampler apart.
    EXPECT_EQ(desc.Type, e.type);
    EXPECT_EQ(desc.RegisterSet, D3DXRS_SAMPLER);
  }
  table->Release();

  ASSERT_EQ(D3DXGetShaderConstantTable(reinterpret_cast<const DWORD*>(bare.data()), &table),
            D3D_OK);
  D3DXCONSTANTTABLE_DESC tableDesc{};
  ASSERT_EQ(table->GetDesc(&tableDesc), D3D_OK);
  EXPECT_EQ(tableDesc.Version, DWORD(D3DPS_VERSION(3, 0)));
  // A program without constants still has a table that D3DX opens, with its version filled in and
  // a count of zero.
  EXPECT_EQ(tableDesc.Constants, 0u);
  EXPECT_EQ(table->GetConstantByName(nullptr, "Flat"), nullptr);
  table->Release();
}

// Both the wording and the line number of each message are compared, so a change to either in the
// assembler has to be made here as well.
TEST(ShaderAssembler, ErrorsNameTheLineAndGiveNoCode) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"", "line 0: no version line"},
      {"; only a comment\n", "line 1: no version line"},
      {"vs_1_1\n", "line 1: only shader models 2.0 and 3.0 are supported"},
      {"xs_2_0\n", "line 1: expected a version line such as vs_2_0, not \"xs_2_0\""},
      {"ps_2_0\nfoo r0, r1\n", "line 2: unknown instruction \"foo\""},
      {"ps_2_0\n\nmov r0, q1\n", "line 3: unknown register \"q1\""},
      {"vs_2_0\nmov r0.yx, r1\n", "line 2: bad write mask in \"r0.yx\""},
      {"vs_2_0\nmov r0, r1.xyzwx\n", "line 2: bad swizzle in \"r1.xyzwx\""},
      {"vs_2_0\nmov r0, r1.q\n", "line 2: bad swizzle in \"r1.q\""},
      {"vs_2_0\ndcl_bogus v0\n", "line 2: unknown declaration \"dcl_bogus\""},
      {"vs_2_0\ndef c0, 1, 2, x, 4\n", "line 2: bad number \"x\""},
      {"vs_2_0\ndef c0, 1, 2\n", "line 2: def takes a register and four numbers"},
      {"vs_2_0\nmov r0,\n", "line 2: empty operand"},
      {"vs_2_0\nmov t0, r0\n", "line 2: unknown register \"t0\""},
      {"vs_3_0\nmov r0, c[a1.x + 2]\n", "line 2: bad relative address in \"c[a1.x + 2]\""},
      {"vs_3_0\nmov r0, c[a0.x + b]\n", "line 2: bad relative address in \"c[a0.x + b]\""},
      {"vs_3_0\nmov r0, c[a0.q]\n", "line 2: bad relative address in \"c[a0.q]\""},
      {"vs_3_0\nmov r0, r[a0.x]\n", "line 2: bad relative address in \"r[a0.x]\""},
      {"ps_3_0\nmov r0, c[a0.x]\n", "line 2: bad relative address in \"c[a0.x]\""},
  };
  for (const Case& c : cases) {
    sa::AssemblyResult result = sa::Assemble(c.source);
    EXPECT_EQ(result.error, c.error) << c.source;
    // A failed assembly must not hand back the part translated before the error, because a caller
    // could take it for a program.
    EXPECT_TRUE(result.tokens.empty()) << c.source;
  }
}

}  // namespace
