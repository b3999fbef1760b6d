#include "tools/shader_asm/effect_programs.h"

#include <string>

#include "core/enumerations.h"
#include "core/shader_programs.h"
#include "tools/shader_asm/point_size.h"

namespace lm3::shader_asm {

namespace {

using shaders::VertexLayout;

// The names the renderer locates in every effect program. Samplers are fixed:
// the renderer binds its stage 0, 1 and 2 textures to them. The renderer sends
// four registers for every matrix, so the register after the three-column
// WorldViewMatrix is kept free.
const std::vector<ConstantShape>& EffectConstants() {
  static const std::vector<ConstantShape> constants = {
      MatrixConstant("WorldViewProjMatrix", 4),
      MatrixConstant("WorldViewMatrix", 3, 4),
      MatrixConstant("WorldViewProjTexMatrix", 4),
      MatrixConstant("InverseProjMatrix", 4),
      MatrixArrayConstant("JointMatrices", 32),
      VectorConstant("DiffuseColor"),
      VectorConstant("SpecularColorAndPow"),
      VectorConstant("ColorScale"),
      VectorConstant("OffsetPosition"),
      VectorConstant("AmbientLightColor"),
      VectorConstant("LightColor"),
      VectorConstant("LightDir"),
      VectorConstant("EmissionColor"),
      VectorConstant("Texture0Scroll"),
      VectorConstant("Texture1Scroll"),
      VectorConstant("SoftThreshold"),
      VectorConstant("PointSpriteScale"),
      VectorConstant("FogColor"),
      VectorConstant("FogArea"),
      SamplerConstant("BaseTexture", ParameterType::Sampler2D, 0),
      SamplerConstant("SubTexture", ParameterType::Sampler2D, 1),
      SamplerConstant("DepthTexture", ParameterType::Sampler2D, 2),
  };
  return constants;
}

bool Has(unsigned features, ShaderFeature bit) { return (features & bit) != 0; }

// Groups 1 to 5 draw two texture layers.
bool TwoLayers(unsigned group, unsigned features) {
  return group != TextureDrawTypeConst_Basic && Has(features, ShaderFeature_Texture);
}

VertexLayout OrdinaryLayout(unsigned group, unsigned features) {
  const bool colour = Has(features, ShaderFeature_VertexColor);
  const bool normal = Has(features, ShaderFeature_Lighting);
  if (!Has(features, ShaderFeature_Texture)) {
    if (!normal) return VertexLayout::PosColorVertex;
    return colour ? VertexLayout::PosNormalColorVertex : VertexLayout::PosNormalVertex;
  }
  if (TwoLayers(group, features)) {
    if (normal)
      return colour ? VertexLayout::PosNormalColorUvUvVertex : VertexLayout::PosNormalUvUvVertex;
    return colour ? VertexLayout::PosColorUvUvVertex : VertexLayout::PosUvUvVertex;
  }
  if (normal)
    return colour ? VertexLayout::PosNormalColorUvVertex : VertexLayout::PosNormalUvVertex;
  return colour ? VertexLayout::PosColorUvVertex : VertexLayout::PosUvVertex;
}

// ---- Vertex pieces. Temporaries by alias: {p} the offset position, {clip}
// the clip position, {n} the normal, {c} the colour, {t} scratch.

// p = (position + OffsetPosition, 1); clip = p x WorldViewProjMatrix.
void VertexPosition(StageBuilder& vs) {
  vs.Op("add {p}.xyz, {position}, {OffsetPosition}");
  vs.Op("mov {p}.w, {1}");
  vs.Transform("{clip}", "{p}", "WorldViewProjMatrix");
  vs.Op("mov {clipOut}, {clip}");
}

// c = DiffuseColor, times the vertex colour when there is one.
void VertexColour(StageBuilder& vs, bool vertexColour) {
  if (vertexColour)
    vs.Op("mul {c}, {colour}, {DiffuseColor}");
  else
    vs.Op("mov {c}, {DiffuseColor}");
}

// n = normalize(normal x the 3x3 part of WorldViewMatrix).
void ViewSpaceNormal(StageBuilder& vs) {
  vs.Transform("{n}", "{normal}", "WorldViewMatrix", "xyz", "dp3");
  vs.Op("nrm {n}.xyz, {n}");
}

// One directional light on the colour's red, green and blue; alpha is not lit.
void VertexLighting(StageBuilder& vs) {
  vs.Op("dp3 {t}.x, {n}, {LightDir}");
  vs.Op("max {t}.x, {t}.x, {0}");
  vs.Op("mul {t}.xyz, {t}.x, {LightColor}");
  vs.Op("add {t}.xyz, {t}, {AmbientLightColor}");
  vs.Op("mul {c}.xyz, {c}, {t}");
  vs.Op("add {c}.xyz, {c}, {EmissionColor}");
}

void VertexColourScale(StageBuilder& vs) { vs.Op("mul {colour0}, {c}, {ColorScale}"); }

// colour1 = (max(dot(h, n), 0) ^ power x LightColor x specular colour, 0) with
// h halfway between the light and the eye, from the unmoved position (its
// declaration gives it w = 1).
void VertexSpecular(StageBuilder& vs) {
  vs.Transform("{t}", "{position}", "WorldViewMatrix", "xyz");
  vs.Op("nrm {t}.xyz, {t}");
  vs.Op("add {t}.xyz, -{t}, {LightDir}");
  vs.Op("nrm {t}.xyz, {t}");
  vs.Op("dp3 {t}.x, {t}, {n}");
  vs.Op("max {t}.x, {t}.x, {0}");
  vs.Op("pow {t}.x, {t}.x, {SpecularColorAndPow}.w");
  vs.Op("mul {t}.xyz, {t}.x, {LightColor}");
  vs.Op("mul {colour1}.xyz, {t}, {SpecularColorAndPow}");
  vs.Op("mov {colour1}.w, {0}");
}

void VertexTexture(StageBuilder& vs, bool twoLayers) {
  vs.Op("add {uv0Out}.xy, {uv0}, {Texture0Scroll}");
  if (twoLayers) vs.Op("add {uv1Out}.xy, {uv1}, {Texture1Scroll}");
}

// The projective depth-texture coordinate, and the fragment's depth: clip z,
// or in view space (x/w, y/w, z, w) for the pixel stage to take back.
void VertexDepthFade(StageBuilder& vs, bool linear) {
  vs.Transform("{depthUvOut}", "{p}", "WorldViewProjTexMatrix");
  if (linear) {
    vs.Op("rcp {t}.x, {clip}.w");
    vs.Op("mul {fadeOut}.xy, {clip}, {t}.x");
    vs.Op("mov {fadeOut}.zw, {clip}");
  } else {
    vs.Op("mov {fadeOut}.x, {clip}.z");
  }
}

void VertexFog(StageBuilder& vs) { vs.Op("mov {fogOut}.x, {clip}.w"); }

// ---- Pixel pieces. r0 is the colour; r1 to r4 are scratch.

void PixelFog(StageBuilder& ps) {
  ps.Op("mad_sat r1.x, {FogArea}.y, {fog}.x, {FogArea}.x");
  ps.Op("lrp r0, r1.x, r0, {FogColor}");
}

void PixelTexture(StageBuilder& ps, unsigned group) {
  ps.Op("texld r1, {uv0}, {BaseTexture}");
  const bool secondLayer =
      group != TextureDrawTypeConst_Basic && group != TextureDrawTypeConst_Normalmapping;
  if (secondLayer) ps.Op("texld r2, {uv1}, {SubTexture}");
  ps.Op("mul r0, r0, r1");
  switch (group) {
    case TextureDrawTypeConst_Alpha:
      ps.Op("mul r0, r0, r2.w");
      break;
    case TextureDrawTypeConst_Add:
      ps.Op("add r0.xyz, r0, r2");
      break;
    case TextureDrawTypeConst_Sub:
      ps.Op("add r0.xyz, r0, -r2");
      break;
    case TextureDrawTypeConst_Reverse:
      ps.Op("add r0.xyz, r2, -r0");
      break;
    default:
      break;
  }
}

void PixelSpecular(StageBuilder& ps) { ps.Op("add r0.xyz, r0, {colour1}"); }

// Alpha fades with the distance between the fragment and the scene depth D in
// DepthTexture, measured in clip z or, with `linear`, in view-space depth.
void PixelDepthFade(StageBuilder& ps, bool linear) {
  ps.Op("rcp r1.w, {depthUv}.w");
  ps.Op("mul r1.xy, {depthUv}, r1.w");
  ps.Op("texld r1, r1, {DepthTexture}");
  if (linear) {
    // viewZ(z) = q.z / q.w for q = (x/w, y/w, z, 1) x InverseProjMatrix.
    ps.Op("rcp r2.x, {fade}.w");
    ps.Op("mul r2.z, {fade}.z, r2.x");
    ps.Op("mov r2.xy, {fade}");
    ps.Op("mov r2.w, {1}");
    ps.Op("mov r3, r2");
    ps.Op("mov r3.z, r1.x");
    ps.Op("dp4 r4.x, r2, {InverseProjMatrix+2}");
    ps.Op("dp4 r4.y, r2, {InverseProjMatrix+3}");
    ps.Op("dp4 r4.z, r3, {InverseProjMatrix+2}");
    ps.Op("dp4 r4.w, r3, {InverseProjMatrix+3}");
    ps.Op("rcp r4.y, r4.y");
    ps.Op("rcp r4.w, r4.w");
    ps.Op("mul r4.x, r4.x, r4.y");
    ps.Op("mul r4.z, r4.z, r4.w");
    ps.Op("add r1.x, r4.x, -r4.z");
  } else {
    ps.Op("add r1.x, {fade}.x, -r1.x");
  }
  ps.Op("mul_sat r1.x, r1_abs.x, {SoftThreshold}.x");
  ps.Op("mul r0.w, r0.w, r1.x");
}

void DeclareDepthFadeOutputs(StageBuilder& vs, StageBuilder& ps) {
  vs.Output("fadeOut", "texcoord4");
  vs.Output("depthUvOut", "texcoord5");
  ps.Input("fade", "texcoord4");
  ps.Input("depthUv", "texcoord5");
}

void OrdinaryAliases(StageBuilder& vs) {
  vs.Alias("p", "r0");
  vs.Alias("clip", "r1");
  vs.Alias("n", "r2");
  vs.Alias("c", "r3");
  vs.Alias("t", "r4");
}

// Programs 0 to 245 except the two normal-mapped ones.
ProgramSource OrdinaryProgram(unsigned group, unsigned features) {
  StageBuilder vs(Stage::Vertex, EffectConstants());
  StageBuilder ps(Stage::Pixel, EffectConstants());
  const bool lighting = Has(features, ShaderFeature_Lighting);
  const bool specular = Has(features, ShaderFeature_Specular);
  const bool texture = Has(features, ShaderFeature_Texture);
  const bool depthFade = Has(features, ShaderFeature_DepthFade);
  const bool fog = Has(features, ShaderFeature_Fog);
  const bool twoLayers = TwoLayers(group, features);

  vs.Input("position", "position");
  if (lighting) vs.Input("normal", "normal");
  if (Has(features, ShaderFeature_VertexColor)) vs.Input("colour", "color");
  if (texture) vs.Input("uv0", "texcoord2");
  if (twoLayers) vs.Input("uv1", "texcoord3");
  vs.Output("clipOut", "position");
  vs.Output("colour0", "color");
  ps.Input("colour0", "color");
  if (specular) {
    vs.Output("colour1", "color1");
    ps.Input("colour1", "color1");
  }
  if (texture) {
    vs.Output("uv0Out", "texcoord2", ".xy");
    ps.Input("uv0", "texcoord2");
  }
  if (twoLayers) {
    vs.Output("uv1Out", "texcoord3", ".xy");
    ps.Input("uv1", "texcoord3");
  }
  if (depthFade) DeclareDepthFadeOutputs(vs, ps);
  if (fog) {
    vs.Output("fogOut", "texcoord6", ".x");
    ps.Input("fog", "texcoord6");
  }

  OrdinaryAliases(vs);
  VertexPosition(vs);
  VertexColour(vs, Has(features, ShaderFeature_VertexColor));
  if (lighting) {
    ViewSpaceNormal(vs);
    VertexLighting(vs);
  }
  VertexColourScale(vs);
  if (specular) VertexSpecular(vs);
  if (texture) VertexTexture(vs, twoLayers);
  const bool linear = Has(features, ShaderFeature_LinearDepthFade);
  if (depthFade) VertexDepthFade(vs, linear);
  if (fog) VertexFog(vs);

  // Fog acts on the vertex colour, before the textures and the highlight.
  ps.Op("mov r0, {colour0}");
  if (fog) PixelFog(ps);
  if (texture) PixelTexture(ps, group);
  if (specular) PixelSpecular(ps);
  if (depthFade) PixelDepthFade(ps, linear);
  ps.Op("mov oC0, r0");
  return {vs.Finish(), ps.Finish()};
}

// Programs 111 and 117: group 5 with feature words 31 and 23. A highlight
// from the normal map in SubTexture, with the eye and light directions taken
// into the vertex's tangent frame; no diffuse light and no fog.
ProgramSource NormalMappedProgram(bool depthFade) {
  StageBuilder vs(Stage::Vertex, EffectConstants());
  StageBuilder ps(Stage::Pixel, EffectConstants());
  vs.Input("position", "position");
  vs.Input("colour", "color");
  vs.Input("uv", "texcoord0");
  vs.Input("tangent", "tangent");
  vs.Input("binormal", "binormal");
  vs.Input("normal", "normal");
  vs.Output("clipOut", "position");
  vs.Output("colour0", "color");
  vs.Output("uvOut", "texcoord0", ".xy");
  vs.Output("eyeOut", "texcoord2", ".xyz");
  vs.Output("lightOut", "texcoord3", ".xyz");
  ps.Input("colour0", "color");
  ps.Input("uv", "texcoord0");
  ps.Input("eye", "texcoord2");
  ps.Input("light", "texcoord3");
  if (depthFade) DeclareDepthFadeOutputs(vs, ps);

  OrdinaryAliases(vs);
  vs.Op("mov {p}.xyz, {position}");
  vs.Op("mov {p}.w, {1}");
  vs.Transform("{clip}", "{p}", "WorldViewProjMatrix");
  vs.Op("mov {clipOut}, {clip}");
  VertexColour(vs, true);
  VertexColourScale(vs);
  vs.Op("add {uvOut}.xy, {uv}, {Texture0Scroll}");
  // The eye direction e = normalize(-(position, 1) x WorldViewMatrix) and the
  // light direction, each as normalize(dot with tangent, binormal, normal).
  vs.Transform("{t}", "{p}", "WorldViewMatrix", "xyz");
  vs.Op("nrm {t}.xyz, -{t}");
  auto toTangentSpace = [&vs](const std::string& direction, const std::string& out) {
    vs.Op("dp3 r5.x, " + direction + ", {tangent}");
    vs.Op("dp3 r5.y, " + direction + ", {binormal}");
    vs.Op("dp3 r5.z, " + direction + ", {normal}");
    vs.Op("nrm r5.xyz, r5");
    vs.Op("mov " + out + ".xyz, r5");
  };
  toTangentSpace("{t}", "{eyeOut}");
  toTangentSpace("{LightDir}", "{lightOut}");
  if (depthFade) VertexDepthFade(vs, false);

  ps.Op("texld r1, {uv}, {SubTexture}");
  ps.Op("mad r1.xyz, r1, {2, -1, 0, 0}.x, {2, -1, 0, 0}.y");
  ps.Op("mov r2.xyz, {eye}");
  ps.Op("add r2.xyz, r2, {light}");
  ps.Op("nrm r2.xyz, r2");
  ps.Op("dp3 r2.x, r2, r1");
  ps.Op("max r2.x, r2.x, {0}");
  ps.Op("pow r2.x, r2.x, {SpecularColorAndPow}.w");
  ps.Op("texld r3, {uv}, {BaseTexture}");
  ps.Op("mul r3, r3, {colour0}");
  ps.Op("mul r2.xyz, r2.x, {SpecularColorAndPow}");
  ps.Op("add r0.xyz, r2, r3");
  ps.Op("mov r0.w, r3.w");
  if (depthFade) PixelDepthFade(ps, false);
  ps.Op("mov oC0, r0");
  return {vs.Finish(), ps.Finish()};
}

// Program 246: SimpleParticle point sprites, the size in position.w.
ProgramSource PointSpriteProgram() {
  StageBuilder vs(Stage::Vertex, EffectConstants());
  StageBuilder ps(Stage::Pixel, EffectConstants());
  vs.Input("position", "position");
  vs.Input("colour", "color");
  vs.Output("clipOut", "position");
  vs.Output("colour0", "color");
  vs.Output("size", "psize", ".x");
  vs.Output("sprite", "texcoord0", ".xy");
  ps.Input("colour0", "color");
  ps.Input("sprite", "texcoord0");

  OrdinaryAliases(vs);
  VertexPosition(vs);
  VertexColour(vs, true);
  VertexColourScale(vs);
  // size = PointSpriteScale x position.w / clip z.
  vs.Op("mul {t}.x, {position}.w, {PointSpriteScale}.x");
  DivideSizeByClipZ(vs, "{t}", "{clip}", "{size}");
  // The rasteriser replaces the sprite coordinate across the point.
  vs.Op("mov {sprite}.xy, {1}");

  ps.Op("texld r0, {sprite}, {BaseTexture}");
  ps.Op("mul oC0, r0, {colour0}");
  return {vs.Finish(), ps.Finish()};
}

// Programs 247 and 248: skinned models, four joints a vertex from a palette
// of 32 column-major matrices, lit with vertex colour and a highlight.
ProgramSource SkinnedProgram(bool textured) {
  StageBuilder vs(Stage::Vertex, EffectConstants());
  StageBuilder ps(Stage::Pixel, EffectConstants());
  vs.Input("position", "position");
  vs.Input("normal", "normal");
  vs.Input("colour", "color");
  vs.Input("uv", "texcoord0");
  vs.Input("weights", "blendweight");
  vs.Input("joints", "blendindices");
  vs.Output("clipOut", "position");
  vs.Output("colour0", "color");
  vs.Output("colour1", "color1");
  ps.Input("colour0", "color");
  ps.Input("colour1", "color1");
  if (textured) {
    vs.Output("uv0Out", "texcoord0", ".xy");
    ps.Input("uv0", "texcoord0");
  }

  // r0: the four weights, w3 = 1 - w0 - w1 - w2 (applied as it comes, even
  // when negative); r1: the joints' first registers; r2 to r5: the columns
  // of the blended matrix M.
  vs.Op("mov r0.xyz, {weights}");
  vs.Op("add r0.w, {1}, -{weights}.x");
  vs.Op("add r0.w, r0.w, -{weights}.y");
  vs.Op("add r0.w, r0.w, -{weights}.z");
  vs.Op("mul r1, {joints}, {4}");
  const char* const weight = "xyzw";
  for (int joint = 0; joint < 4; ++joint) {
    vs.Op(std::string("mova a0.x, r1.") + weight[joint]);
    for (int column = 0; column < 4; ++column) {
      const std::string m = "r" + std::to_string(2 + column);
      const std::string j = "c[a0.x + {#JointMatrices+" + std::to_string(column) + "}]";
      const std::string w = std::string("r0.") + weight[joint];
      vs.Op(joint == 0 ? "mul " + m + ", " + w + ", " + j
                       : "mad " + m + ", " + w + ", " + j + ", " + m);
    }
  }
  vs.Alias("p", "r6");
  vs.Alias("clip", "r8");
  vs.Alias("n", "r9");
  vs.Alias("c", "r10");
  vs.Alias("t", "r11");
  // clip = p x M x WorldViewProjMatrix.
  vs.Op("add {p}.xyz, {position}, {OffsetPosition}");
  vs.Op("mov {p}.w, {1}");
  for (int column = 0; column < 4; ++column)
    vs.Op(std::string("dp4 r7.") + weight[column] + ", {p}, r" + std::to_string(2 + column));
  vs.Transform("{clip}", "r7", "WorldViewProjMatrix");
  vs.Op("mov {clipOut}, {clip}");
  // n = normalize(normal x the 3x3 part of M x WorldViewProjMatrix).
  for (int column = 0; column < 4; ++column)
    vs.Op(std::string("dp3 r7.") + weight[column] + ", {normal}, r" + std::to_string(2 + column));
  vs.Transform("{n}", "r7", "WorldViewProjMatrix", "xyz");
  vs.Op("nrm {n}.xyz, {n}");
  VertexColour(vs, true);
  VertexLighting(vs);
  VertexColourScale(vs);
  VertexSpecular(vs);
  if (textured) vs.Op("add {uv0Out}.xy, {uv}, {Texture0Scroll}");

  ps.Op("mov r0, {colour0}");
  if (textured) PixelTexture(ps, TextureDrawTypeConst_Basic);
  PixelSpecular(ps);
  ps.Op("mov oC0, r0");
  return {vs.Finish(), ps.Finish()};
}

// The feature words of the slot programs in creation order; a word with the
// texture bit has a program for each group, in the order 2, 1, 0, 5, 4, 3.
const uint8_t kFeatureWordOrder[] = {1,   65,  81,  5,   69,  85, 13, 45,  109, 125, 61, 77, 93, 29,
                                     21,  9,   41,  105, 121, 57, 73, 89,  25,  7,   71, 87, 15, 47,
                                     111, 127, 63,  79,  95,  31, 23, 17,  80,  4,   68, 84, 12, 44,
                                     108, 124, 60,  76,  92,  28, 20, 120, 56,  88,  24, 6,  70, 86,
                                     14,  46,  110, 126, 62,  78, 94, 30,  22,  16};
const uint8_t kGroupOrder[] = {2, 1, 0, 5, 4, 3};

}  // namespace

std::vector<EffectProgramSource> EffectProgramSources() {
  std::vector<EffectProgramSource> programs;
  for (uint8_t features : kFeatureWordOrder) {
    for (uint8_t group : kGroupOrder) {
      if (group != TextureDrawTypeConst_Basic && !Has(features, ShaderFeature_Texture)) continue;
      const bool normalMapped =
          group == TextureDrawTypeConst_Normalmapping && (features == 31 || features == 23);
      if (normalMapped) {
        programs.push_back({group, features, VertexLayout::TangentFrameVertex,
                            NormalMappedProgram(Has(features, ShaderFeature_DepthFade))});
      } else {
        programs.push_back(
            {group, features, OrdinaryLayout(group, features), OrdinaryProgram(group, features)});
      }
    }
  }
  programs.push_back({0, 0, VertexLayout::PointSpriteVertex, PointSpriteProgram()});
  programs.push_back({0, 0, VertexLayout::SkinnedVertex, SkinnedProgram(false)});
  programs.push_back({0, 0, VertexLayout::SkinnedVertex, SkinnedProgram(true)});
  return programs;
}

}  // namespace lm3::shader_asm
