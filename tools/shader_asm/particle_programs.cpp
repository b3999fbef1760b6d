#include "tools/shader_asm/particle_programs.h"

#include <string>

#include "tools/shader_asm/point_size.h"

namespace lm3::shader_asm {

namespace {

// Pixel samplers start at s3, so the particle passes leave the sampler
// states the renderer's cache keeps for stages 0 and 1 alone; the draw
// programs' vertex samplers take all four vertex sampler numbers.
constexpr unsigned kFirstPixelSampler = 3;

// The renderer sends four registers for each matrix, so $u_WMatrix keeps the
// register after its three columns free.
const std::vector<ConstantShape>& ParticleConstants() {
  static const std::vector<ConstantShape> constants = {
      VectorConstant("$u_Time"),
      VectorConstant("$u_NoiseUVOffset"),
      VectorConstant("$u_WParam"),
      VectorConstant("$u_InitialValue"),
      VectorConstant("$u_VarianceScalar"),
      VectorConstant("$u_NoiseScalar"),
      VectorConstant("$u_NoiseOffset"),
      VectorConstant("$u_Radius"),
      VectorConstant("$u_Angle"),
      VectorConstant("$u_ModelParam"),
      VectorConstant("$u_ElapsedTime"),
      VectorConstant("$u_Deceleration"),
      VectorConstant("$u_NoiseParam"),
      VectorConstant("$u_Gravity"),
      MatrixConstant("$u_WMatrix", 3, 4),
      MatrixConstant("$u_WVPMatrix", 4),
      VectorConstant("$u_SizeParam"),
      VectorConstant("$u_ColorScale"),
      VectorConstant("$u_OffsetPosition"),
      VectorConstant("$u_GoalParam"),
      VectorConstant("$u_GoalPosition"),
      SamplerConstant("$u_NoiseTexture", ParameterType::Sampler3D),
      SamplerConstant("$u_ShapeTexture", ParameterType::Sampler2D),
      SamplerConstant("$u_IndexTexture", ParameterType::Sampler2D),
      SamplerConstant("$u_PositionTexture", ParameterType::Sampler2D),
      SamplerConstant("$u_NormalTexture", ParameterType::Sampler2D),
      SamplerConstant("$u_PositionMap", ParameterType::Sampler2D),
      SamplerConstant("$u_VelocityMap", ParameterType::Sampler2D),
      SamplerConstant("$u_OrigPositionMap", ParameterType::Sampler2D),
      SamplerConstant("$u_OrigVelocityMap", ParameterType::Sampler2D),
      SamplerConstant("$u_ColorSizeMap", ParameterType::Sampler2D),
      SamplerConstant("$u_AlphaMap", ParameterType::Sampler2D),
      SamplerConstant("$u_GoalMap", ParameterType::Sampler2D),
      SamplerConstant("$u_ParticleTexture", ParameterType::Sampler2D),
      SamplerConstant("$u_PatternTexture", ParameterType::Sampler2D),
  };
  return constants;
}

StageBuilder PixelStage() {
  StageBuilder ps(Stage::Pixel, ParticleConstants(), kFirstPixelSampler);
  ps.Input("uv", "color");
  return ps;
}

// Categories 0 and 1: one point per particle over its own texel of a target
// of the particle map's size; the pixel stage gets (u, v) in COLOR0.
//
// The texel centre (2u - 1, 1 - 2v) is a corner of four pixels under
// Direct3D 9's pixel centres, and for the last row and column it is the
// viewport's edge, where a point rounded past it is clipped away (a map of
// side 3 loses a third of its particles so). The point is moved by 2^-16
// towards its texel's upper left: less than half a pixel for every side a
// map may have (46340 x 2^-16 / 2 = 0.35), so it covers its own pixel
// centre and no other.
StageSource TexelPointStage() {
  StageBuilder vs(Stage::Vertex, ParticleConstants());
  vs.Input("texel", "texcoord");
  vs.Output("clip", "position");
  vs.Output("size", "psize", ".x");
  vs.Output("uv", "color");
  vs.Op("mad {clip}.xy, {texel}, {2, -2, -1.0000152587890625, 1.0000152587890625}.xy, "
        "{2, -2, -1.0000152587890625, 1.0000152587890625}.zw");
  vs.Op("mov {clip}.zw, {0, 0, 0, 1}");
  vs.Op("mov {size}.x, {1}");
  vs.Op("mov {uv}.xy, {texel}");
  vs.Op("mov {uv}.zw, {0}");
  return vs.Finish();
}

// dest = trunc(source) for the components of `mask`: |x| - frc(|x|) with the
// sign of x.
void Truncate(StageBuilder& ps, const std::string& dest, const std::string& source,
              const std::string& mask) {
  ps.Op("frc " + dest + "." + mask + ", " + source + "_abs");
  ps.Op("add " + dest + "." + mask + ", " + source + "_abs, -" + dest);
  ps.Op("cmp " + dest + "." + mask + ", " + source + ", " + dest + ", -" + dest);
}

// A degree angle in `reg` (one component) to radians, wrapped to one turn:
// frac(a / 360 + 0.5) x 6.28319 - 3.14159, the range sincos takes.
void Radians(StageBuilder& ps, const std::string& reg) {
  const std::string turn = "{0.00277777785, 0.5, 6.28319, -3.14159}";
  ps.Op("mad " + reg + ", " + reg + ", " + turn + ".x, " + turn + ".y");
  ps.Op("frc " + reg + ", " + reg);
  ps.Op("mad " + reg + ", " + reg + ", " + turn + ".z, " + turn + ".w");
}

// ---- Category 0. r0: the noise coordinate (q, T); r2: N_1 to N_4; r3: N_5
// and N_6; r4: the output; r5 and up: scratch.

void NoiseDraws(StageBuilder& ps, int count) {
  ps.Op("add r0.xy, {uv}, {$u_NoiseUVOffset}.x");
  ps.Op("mov r0.z, {$u_Time}.x");
  for (int k = 1; k <= count; ++k) {
    // N_k = the noise volume at k x (q.x, q.y, T).
    if (k == 1) {
      ps.Op("texld r1, r0, {$u_NoiseTexture}");
    } else {
      ps.Op("mul r1.xyz, r0, {" + std::to_string(k) + "}");
      ps.Op("texld r1, r1, {$u_NoiseTexture}");
    }
    ps.Op(std::string("mov r") + (k <= 4 ? "2." : "3.") + "xyzwxy"[k - 1] + ", r1.x");
  }
}

// r4.xyz = VarianceScalar x (noise x NoiseScalar + NoiseOffset), noise being
// `noise` (noise3, or N_1 for all three).
void ScaledNoise(StageBuilder& ps, const std::string& noise) {
  ps.Op("mul r4.xyz, " + noise + ", {$u_NoiseScalar}");
  ps.Op("add r4.xyz, r4, {$u_NoiseOffset}");
  ps.Op("mul r4.xyz, r4, {$u_VarianceScalar}");
}

void AddInitialValue(StageBuilder& ps) { ps.Op("add r4.xyz, r4, {$u_InitialValue}"); }

// r5.x = r: WParam.x + WParam.y x (N_4 x NoiseScalar.w + NoiseOffset.w).
void RandomTerm(StageBuilder& ps) {
  ps.Op("mul r5.x, r2.w, {$u_NoiseScalar}.w");
  ps.Op("add r5.x, r5.x, {$u_NoiseOffset}.w");
  ps.Op("mul r5.x, r5.x, {$u_WParam}.y");
  ps.Op("add r5.x, r5.x, {$u_WParam}.x");
}

// r4.w = min(r - WParam.z x (v + u / WParam.w), 0): the delay grows with the
// particle's place in the map.
void StartAge(StageBuilder& ps) {
  RandomTerm(ps);
  ps.Op("rcp r5.y, {$u_WParam}.w");
  ps.Op("mul r5.y, r5.y, {uv}.x");
  ps.Op("add r5.y, r5.y, {uv}.y");
  ps.Op("mul r5.y, r5.y, {$u_WParam}.z");
  ps.Op("add r5.y, r5.x, -r5.y");
  ps.Op("min r4.w, r5.y, {0}");
}

// r6 = S, the shape point of this texel.
void ShapePoint(StageBuilder& ps) { ps.Op("texld r6, {uv}, {$u_ShapeTexture}"); }

// r18.xyz = a point of a model triangle: the texel of $u_IndexTexture names
// three vertices (x 65536), read from `surface` at ((i mod W) x s, (i / W) x s)
// with W = ModelParam.x vertices a row and s = ModelParam.w, and mixed by
// N_5 and N_6.
void ModelPoint(StageBuilder& ps, const std::string& surface) {
  ps.Op("texld r8, {uv}, {$u_IndexTexture}");
  ps.Op("mul r8.xyz, r8, {65536}");
  ps.Op("mov r9, {$u_ModelParam}");
  ps.Op("rcp r10.x, r9.x");
  ps.Op("mul r11.xyz, r8, r10.x");
  // i mod W = i - W x trunc(i / W), the remainder with the sign of i.
  Truncate(ps, "r12", "r11", "xyz");
  ps.Op("mad r12.xyz, -r9.x, r12, r8");
  ps.Op("mul r12.xyz, r12, r9.w");
  ps.Op("mul r11.xyz, r11, r9.w");
  const char* const vertex = "xyz";
  for (int k = 0; k < 3; ++k) {
    const std::string component(1, vertex[k]);
    ps.Op("mov r13.x, r12." + component);
    ps.Op("mov r13.y, r11." + component);
    ps.Op("texld r" + std::to_string(14 + k) + ", r13, {" + surface + "}");
  }
  ps.Op("add r17.x, {1}, -r3.x");
  ps.Op("mul r17.y, r17.x, r3.y");
  ps.Op("add r17.z, {1}, -r3.y");
  ps.Op("mul r17.z, r17.x, r17.z");
  ps.Op("mul r18.xyz, r14, r3.x");
  ps.Op("mad r18.xyz, r15, r17.y, r18");
  ps.Op("mad r18.xyz, r16, r17.z, r18");
}

// Index 3: a point in a sphere shell between Radius.w and 1 (cube root, so
// the volume is filled evenly), polar angle linear in the noise.
void SpherePoint(StageBuilder& ps) {
  ps.Op("mov r6, {$u_Radius}");
  ps.Op("mov r7, {$u_Angle}");
  ps.Op("add r5.x, {1}, -r6.w");
  ps.Op("mad r5.x, r2.z, r5.x, r6.w");
  ps.Op("pow r5.x, r5.x, {0.333333343}");
  // h = 1 - (Angle.z + N_1 x Angle.w) / 90; c = sqrt(max(1 - h^2, 0)).
  ps.Op("mad r5.y, r2.x, r7.w, r7.z");
  ps.Op("mul r5.y, r5.y, {0.0111111114}");
  ps.Op("add r5.y, {1}, -r5.y");
  ps.Op("mad r5.z, -r5.y, r5.y, {1}");
  ps.Op("max r5.z, r5.z, {0}");
  ps.Op("rsq r5.z, r5.z");
  ps.Op("rcp r5.z, r5.z");
  ps.Op("mad r5.w, r2.y, r7.y, r7.x");
  Radians(ps, "r5.w");
  ps.Op("sincos r8.xy, r5.w");
  ps.Op("mul r9.x, r5.x, r5.z");
  ps.Op("mul r4.x, r9.x, r8.y");
  ps.Op("mul r4.y, r5.x, r5.y");
  ps.Op("mul r4.z, r9.x, r8.x");
  ps.Op("mul r4.xyz, r4, r6");
  ps.Op("mov r4.w, {0}");
}

// Index 4: a point in a cylinder shell, height from -Radius.y to Radius.y.
void CylinderPoint(StageBuilder& ps) {
  ps.Op("mov r6, {$u_Radius}");
  ps.Op("mov r7, {$u_Angle}");
  ps.Op("add r5.x, {1}, -r6.w");
  ps.Op("mad r5.x, r2.x, r5.x, r6.w");
  ps.Op("mad r5.w, r2.z, r7.y, r7.x");
  Radians(ps, "r5.w");
  ps.Op("sincos r8.xy, r5.w");
  ps.Op("mul r4.x, r5.x, r8.y");
  ps.Op("mad r4.y, r2.y, {2, -1, 0, 0}.x, {2, -1, 0, 0}.y");
  ps.Op("mul r4.z, r5.x, r8.x");
  ps.Op("mul r4.xyz, r4, r6");
  ps.Op("mov r4.w, {0}");
}

// Index 5: a point in a box; one axis, chosen by N_4, is pushed into the
// shell between Radius.w and the box's face, on the side the sign of
// e = 2 N_5 - 1 gives.
void BoxPoint(StageBuilder& ps) {
  const std::string unit = "{2, -1, 0, 1}";
  ps.Op("mov r6, {$u_Radius}");
  ps.Op("mad r8.xyz, r2, " + unit + ".x, " + unit + ".y");
  ps.Op("mul r8.xyz, r8, r6");
  ps.Op("mad r5.x, r3.x, " + unit + ".x, " + unit + ".y");
  ps.Op("add r5.y, " + unit + ".w, -r6.w");
  ps.Op("mul r5.y, r5.x, r5.y");
  // f = g > 0 ? Radius.w + g : g - Radius.w, for g = e x (1 - Radius.w).
  ps.Op("add r5.z, r6.w, r5.y");
  ps.Op("add r5.w, r5.y, -r6.w");
  ps.Op("cmp r5.z, -r5.y, r5.w, r5.z");
  ps.Op("mul r9.xyz, r5.z, r6");
  ps.Op("add r10.xy, r2.w, -{0.334, 0.667, 0, 0}");
  ps.Op("cmp r4.x, r10.x, r8.x, r9.x");
  ps.Op("cmp r4.y, r10.y, r8.y, r9.y");
  ps.Op("cmp r4.y, r10.x, r4.y, r8.y");
  ps.Op("cmp r4.z, r10.y, r9.z, r8.z");
  ps.Op("mov r4.w, {0}");
}

// A direction from the shape point S for indices 7 to 9, into r9.xyz, by
// which the value is multiplied.
void ShapeDirection(StageBuilder& ps, int index) {
  switch (index) {
    case 7:  // S.xyz / length(S), over four components
      ps.Op("dp4 r9.w, r6, r6");
      ps.Op("rsq r9.w, r9.w");
      ps.Op("mul r9.xyz, r6, r9.w");
      break;
    case 8:  // (S.x, 0, S.z) / sqrt(S.x^2 + S.z^2 + S.w^2)
      ps.Op("mul r9, r6, {1, 0, 1, 1}");
      ps.Op("dp4 r9.w, r9, r9");
      ps.Op("rsq r9.w, r9.w");
      ps.Op("mul r9.xyz, r9, r9.w");
      break;
    default:  // the largest of S.x, S.y, S.z (x before y before z), with S.w
      ps.Op("add r8.x, r6_abs.x, -r6_abs.y");
      ps.Op("add r8.y, r6_abs.x, -r6_abs.z");
      ps.Op("add r8.z, r6_abs.y, -r6_abs.z");
      ps.Op("min r8.x, r8.x, r8.y");
      ps.Op("mul r9, r6, {1, 0, 0, 1}");
      ps.Op("mul r10, r6, {0, 1, 0, 1}");
      ps.Op("mul r11, r6, {0, 0, 1, 1}");
      ps.Op("cmp r10, r8.z, r10, r11");
      ps.Op("cmp r9, r8.x, r9, r10");
      ps.Op("dp4 r9.w, r9, r9");
      ps.Op("rsq r9.w, r9.w");
      ps.Op("mul r9.xyz, r9, r9.w");
      break;
  }
}

StageSource InitialStatePixel(int index) {
  StageBuilder ps = PixelStage();
  // The noise draws each program reads: N_1 to N_3 for the sphere and the
  // cylinder, N_5 for the box's shell, N_5 and N_6 for a model point, N_4
  // for the random term of the others.
  const int draws = index == 3 || index == 4    ? 3
                    : index == 5                ? 5
                    : index == 2 || index == 10 ? 6
                                                : 4;
  NoiseDraws(ps, draws);
  switch (index) {
    case 0:
    case 1:
    case 2:
      ScaledNoise(ps, "r2");
      if (index == 1) {
        ShapePoint(ps);
        ps.Op("add r4.xyz, r4, r6");
      }
      AddInitialValue(ps);
      if (index == 2) {
        ModelPoint(ps, "$u_PositionTexture");
        ps.Op("add r4.xyz, r4, r18");
      }
      StartAge(ps);
      break;
    case 3:
      SpherePoint(ps);
      break;
    case 4:
      CylinderPoint(ps);
      break;
    case 5:
      BoxPoint(ps);
      break;
    default:
      ScaledNoise(ps, index == 12 ? "r2.x" : "r2");
      AddInitialValue(ps);
      if (index >= 7 && index <= 9) {
        ShapePoint(ps);
        ShapeDirection(ps, index);
        ps.Op("mul r4.xyz, r4, r9");
      } else if (index == 10) {
        ModelPoint(ps, "$u_NormalTexture");
        ps.Op("mul r4.xyz, r4, -r18");
      }
      RandomTerm(ps);
      ps.Op("mov r4.w, r5.x");
      break;
  }
  ps.Op("mov oC0, r4");
  return ps.Finish();
}

// ---- Category 1: one step of every particle into both maps. r0: P (xyz,
// age), r1: V (xyz, life), r3.x: the new age, r7: the moved position, r9:
// the new velocity before turbulence, r20 after it.
StageSource StepPixel(bool restartFromInitialState, bool transformAtBirth) {
  StageBuilder ps = PixelStage();
  ps.Op("texld r0, {uv}, {$u_PositionMap}");
  ps.Op("texld r1, {uv}, {$u_VelocityMap}");
  ps.Op("mov r2, {$u_ElapsedTime}");
  ps.Op("add r3.x, r0.w, r2.x");
  if (transformAtBirth) {
    // Born in this step (age <= 0 < age + dt): from the emitter's space into
    // the world's.
    ps.Op("mov r4.xyz, r0");
    ps.Op("mov r4.w, {1}");
    ps.Transform("r5", "r4", "$u_WMatrix", "xyz");
    ps.Transform("r6", "r1", "$u_WMatrix", "xyz", "dp3");
    ps.Op("cmp r5.xyz, -r3.x, r0, r5");
    ps.Op("cmp r0.xyz, -r0.w, r5, r0");
    ps.Op("cmp r6.xyz, -r3.x, r1, r6");
    ps.Op("cmp r1.xyz, -r0.w, r6, r1");
  }
  ps.Op("mad r7.xyz, r1, r2.x, r0");
  // A push along the direction of travel (the length over the whole texel,
  // life included), gravity, then deceleration.
  ps.Op("mov r8, {$u_Gravity}");
  ps.Op("dp4 r9.x, r1, r1");
  ps.Op("rsq r9.x, r9.x");
  ps.Op("mul r9.xyz, r1, r9.x");
  ps.Op("mad r9.xyz, r8.w, r9, r1");
  ps.Op("cmp r9.xyz, -r8_abs.w, r1, r9");
  ps.Op("mad r9.xyz, r8, r2.x, r9");
  ps.Op("mul r11.xyz, r9, {$u_Deceleration}.x");
  ps.Op("mul r11.xyz, r11, r2.x");
  ps.Op("add r9.xyz, r9, -r11");
  // Turbulence: t = age' / life; noise at c, 2c and 3c for
  // c = Pn + (u + NP.x + t, v + NP.y + t, 2t), minus 0.5, scaled by NP.w and
  // kept at the speed the particle had.
  ps.Op("mov r13, {$u_NoiseParam}");
  ps.Op("rcp r12.x, r1.w");
  ps.Op("mul r12.x, r3.x, r12.x");
  ps.Op("add r14.xy, {uv}, r13");
  ps.Op("add r14.xy, r14, r12.x");
  ps.Op("add r14.z, r12.x, r12.x");
  ps.Op("add r14.xyz, r14, r7");
  ps.Op("texld r15, r14, {$u_NoiseTexture}");
  ps.Op("add r16.xyz, r14, r14");
  ps.Op("texld r16, r16, {$u_NoiseTexture}");
  ps.Op("mul r17.xyz, r14, {3}");
  ps.Op("texld r17, r17, {$u_NoiseTexture}");
  ps.Op("mov r15.y, r16.x");
  ps.Op("mov r15.z, r17.x");
  ps.Op("add r15.xyz, r15, {-0.5}");
  ps.Op("mad r15.xyz, r15, r13.w, r9");
  ps.Op("dp3 r16.x, r9, r9");
  ps.Op("rsq r16.y, r16.x");
  ps.Op("rcp r16.y, r16.y");
  ps.Op("nrm r17.xyz, r15");
  ps.Op("mul r17.xyz, r17, r16.y");
  ps.Op("cmp r15.xyz, -r16.x, r15, r17");
  // It acts on whole ages that are multiples of trunc(life x NP.y): with a
  // and b whole, a - b x floor(a / b + 0.5) is exactly 0 for a multiple.
  ps.Op("mov r18.x, r3.x");
  ps.Op("mul r18.y, r1.w, r13.y");
  Truncate(ps, "r19", "r18", "xy");
  ps.Op("rcp r21.x, r19.y");
  ps.Op("mul r21.x, r19.x, r21.x");
  ps.Op("add r21.x, r21.x, {0.5}");
  ps.Op("frc r21.y, r21.x");
  ps.Op("add r21.x, r21.x, -r21.y");
  ps.Op("mad r21.x, -r19.y, r21.x, r19.x");
  // Keep the turbulent velocity only when every condition holds (a failed
  // test, or an undefined remainder, keeps the plain one).
  ps.Op("cmp r20.xyz, -r21_abs.x, r15, r9");
  ps.Op("cmp r20.xyz, -r19_abs.y, r9, r20");
  ps.Op("add r21.z, r12.x, -r13.z");
  ps.Op("cmp r20.xyz, r21.z, r20, r9");
  ps.Op("cmp r20.xyz, -r13.w, r9, r20");
  ps.Op("cmp r20.xyz, -r2_abs.x, r9, r20");
  // Living: moved, aged. Dead (age' >= life): back to the initial state, or
  // held with age life + 1. Not yet born (age' <= 0): only the age moves.
  ps.Op("mov r22.xyz, r7");
  ps.Op("mov r22.w, r3.x");
  ps.Op("mov r23.xyz, r20");
  ps.Op("mov r23.w, r1.w");
  if (restartFromInitialState) {
    ps.Op("texld r24, {uv}, {$u_OrigPositionMap}");
    ps.Op("texld r25, {uv}, {$u_OrigVelocityMap}");
  } else {
    ps.Op("mov r24.xyz, r0");
    ps.Op("add r24.w, r1.w, {1}");
    ps.Op("mov r25, r1");
  }
  ps.Op("add r26.x, r3.x, -r1.w");
  ps.Op("cmp r22, r26.x, r24, r22");
  ps.Op("cmp r23, r26.x, r25, r23");
  ps.Op("mov r27.xyz, r0");
  ps.Op("mov r27.w, r3.x");
  ps.Op("cmp r22, -r3.x, r27, r22");
  ps.Op("cmp r23, -r3.x, r1, r23");
  ps.Op("mov oC0, r22");
  ps.Op("mov oC1, r23");
  return ps.Finish();
}

// ---- Category 2: the particles as point sprites. Index 0 and 2 take alpha
// from the alpha curve in the vertex stage, 1 and 3 (the goal programs) in
// the pixel stage; 2 and 3 premultiply the colour by alpha.
ProgramSource DrawProgram(int index) {
  const bool goal = index == 1 || index == 3;
  const bool premultiplied = index >= 2;
  StageBuilder vs(Stage::Vertex, ParticleConstants());
  vs.Input("texel", "texcoord");
  vs.Output("clip", "position");
  vs.Output("colour", "color");
  vs.Output("lifeRatio", "color1");
  vs.Output("size", "psize", ".x");
  vs.Output("sprite", "texcoord0", ".xy");
  // r1 = P (xyz, age), r2 = V (xyz, life), r3 = colour and size.
  vs.Op("mov r0.xy, {texel}");
  vs.Op("mov r0.zw, {0}");
  vs.Op("texldl r1, r0, {$u_PositionMap}");
  vs.Op("texldl r2, r0, {$u_VelocityMap}");
  vs.Op("texldl r3, r0, {$u_ColorSizeMap}");
  // r4.x = t = saturate(age / life); r4.y = 1 when 0 < age <= life.
  vs.Op("rcp r4.x, r2.w");
  vs.Op("mul_sat r4.x, r1.w, r4.x");
  vs.Op("add r4.y, r2.w, -r1.w");
  vs.Op("sge r4.y, r4.y, {0}");
  vs.Op("slt r4.z, {0}, r1.w");
  vs.Op("mul r4.y, r4.y, r4.z");
  vs.Op("add r5.xyz, r1, {$u_OffsetPosition}");
  vs.Op("mov r5.w, {1}");
  if (goal) {
    // Slide onto the goal point between life ratios GoalParam.x and .y:
    // world += (goal - world) x f, f = 0 before x, (t - x) / (y - x) up to
    // y, 1 after. Where x = y the divisor is taken as 1, so no step between
    // the two produces an undefined position.
    vs.Op("texldl r6, r0, {$u_GoalMap}");
    vs.Op("add r6.xyz, r6, {$u_GoalPosition}");
    vs.Op("add r6.xyz, r6, -r5");
    vs.Op("mov r7, {$u_GoalParam}");
    vs.Op("add r8.x, r4.x, -r7.x");
    vs.Op("add r8.y, r7.y, -r7.x");
    vs.Op("sge r8.z, -r8_abs.y, {0}");
    vs.Op("add r8.y, r8.y, r8.z");
    vs.Op("rcp r8.y, r8.y");
    vs.Op("mul r8.y, r8.x, r8.y");
    vs.Op("sge r8.x, r8.x, {0}");
    vs.Op("add r8.z, r7.y, -r4.x");
    vs.Op("sge r8.z, r8.z, {0}");
    vs.Op("add r8.y, r8.y, {-1}");
    vs.Op("mad r8.y, r8.z, r8.y, {1}");
    vs.Op("mul r8.x, r8.x, r8.y");
    vs.Op("mad r5.xyz, r6, r8.x, r5");
  }
  vs.Transform("r9", "r5", "$u_WVPMatrix");
  vs.Op("mul r10.x, r3.w, {$u_SizeParam}.x");
  vs.Op("mul r10.x, r10.x, r4.y");
  DivideSizeByClipZ(vs, "r10", "r9", "{size}");
  // A point of size 0 still covers a pixel on some devices: a hidden
  // particle, and one at clip z 0 or below, goes in front of the near plane
  // (clip z -1), where it is clipped whole.
  vs.Op("slt r10.w, {0}, r9.z");
  vs.Op("mul r10.w, r10.w, r4.y");
  vs.Op("add r10.z, r10.w, {-1}");
  vs.Op("mad r9.z, r9.z, r10.w, r10.z");
  vs.Op("mov {clip}, r9");
  vs.Op("mul r11.xyz, r3, {$u_ColorScale}");
  if (goal) {
    vs.Op("mov r11.w, {$u_ColorScale}.w");
  } else {
    vs.Op("mov r12, {0, 1, 0, 0}");
    vs.Op("mov r12.x, r4.x");
    vs.Op("texldl r12, r12, {$u_AlphaMap}");
    vs.Op("mul r11.w, r12.w, {$u_ColorScale}.w");
    if (premultiplied) vs.Op("mul r11.xyz, r11, r11.w");
  }
  vs.Op("mov {colour}, r11");
  vs.Op("mov {lifeRatio}, {0}");
  vs.Op("mov {lifeRatio}.x, r4.x");
  vs.Op("mov {sprite}.xy, {0}");

  // The sprite covers the pattern cell of its life ratio: p = PatternTexture
  // (t, 0), uv = sprite x p.zw + p.xy.
  StageBuilder ps(Stage::Pixel, ParticleConstants(), kFirstPixelSampler);
  ps.Input("colour", "color");
  ps.Input("lifeRatio", "color1");
  ps.Input("sprite", "texcoord0");
  ps.Op("mov r0.x, {lifeRatio}.x");
  ps.Op("mov r0.y, {0}");
  ps.Op("texld r1, r0, {$u_PatternTexture}");
  ps.Op("mad r2.xy, {sprite}, r1.zw, r1");
  ps.Op("texld r2, r2, {$u_ParticleTexture}");
  if (!goal) {
    ps.Op("mul oC0, r2, {colour}");
  } else {
    ps.Op("texld r3, r0, {$u_AlphaMap}");
    if (premultiplied) {
      ps.Op("mul r3.x, r3.w, {colour}.w");
      ps.Op("mul r4.xyz, {colour}, r3.x");
      ps.Op("mov r4.w, r3.x");
      ps.Op("mul oC0, r2, r4");
    } else {
      ps.Op("mul r2, r2, {colour}");
      ps.Op("mul r2.w, r2.w, r3.w");
      ps.Op("mov oC0, r2");
    }
  }
  return {vs.Finish(), ps.Finish()};
}

}  // namespace

std::vector<ParticleProgramSource> ParticleProgramSources() {
  std::vector<ParticleProgramSource> programs;
  const StageSource texelPoints = TexelPointStage();
  for (uint8_t index = 0; index < 13; ++index)
    programs.push_back({0, index, {texelPoints, InitialStatePixel(index)}});
  for (uint8_t index = 0; index < 4; ++index) {
    const bool restart = index == 0 || index == 2;
    programs.push_back({1, index, {texelPoints, StepPixel(restart, index >= 2)}});
  }
  for (uint8_t index = 0; index < 4; ++index) programs.push_back({2, index, DrawProgram(index)});
  return programs;
}

}  // namespace lm3::shader_asm
