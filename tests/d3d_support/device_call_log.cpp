/*
 * Turns the seam's ordered record of device calls into typed lists, compares recorded arguments,
 * and prints them for test failures. The typed getters name their call kinds and go through
 * ArgumentsOf, which filters the log with Of and unpacks each entry's variant as one argument
 * type. The lists are copies and do not change when the log grows or is cleared. Comparing or
 * printing a whole DeviceCallEntry falls back on the operators for the single argument types.
 */
#include "tests/d3d_support/device_call_log.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <tuple>
#include <type_traits>

namespace lm3::test {

std::vector<Device9Call> DeviceCallLog::Calls() const {
  std::vector<Device9Call> calls;
  calls.reserve(entries_.size());
  for (const DeviceCallEntry& entry : entries_) calls.push_back(entry.call);
  return calls;
}

// The result follows log order, whatever the order of `calls`. A kind listed twice still yields
// each entry once, and an empty list yields nothing.
std::vector<DeviceCallEntry> DeviceCallLog::Of(std::initializer_list<Device9Call> calls) const {
  std::vector<DeviceCallEntry> chosen;
  for (const DeviceCallEntry& entry : entries_) {
    if (std::find(calls.begin(), calls.end(), entry.call) != calls.end()) chosen.push_back(entry);
  }
  return chosen;
}

// Each kind in `calls` has to be logged with Args: As throws std::bad_variant_access on the first
// entry that holds another type.
template <typename Args>
std::vector<Args> DeviceCallLog::ArgumentsOf(std::initializer_list<Device9Call> calls) const {
  std::vector<Args> arguments;
  // The vector returned by Of lives until the loop ends, so `entry` stays valid while its
  // arguments are copied out.
  for (const DeviceCallEntry& entry : Of(calls)) arguments.push_back(entry.As<Args>());
  return arguments;
}

std::vector<RenderStateArgs> DeviceCallLog::RenderStates() const {
  return ArgumentsOf<RenderStateArgs>({Device9Call::SetRenderState});
}
std::vector<SamplerStateArgs> DeviceCallLog::SamplerStates() const {
  return ArgumentsOf<SamplerStateArgs>({Device9Call::SetSamplerState});
}
std::vector<TextureArgs> DeviceCallLog::Textures() const {
  return ArgumentsOf<TextureArgs>({Device9Call::SetTexture});
}
std::vector<ShaderConstantArgs> DeviceCallLog::VertexShaderConstants() const {
  return ArgumentsOf<ShaderConstantArgs>({Device9Call::SetVertexShaderConstantF});
}
std::vector<ShaderConstantArgs> DeviceCallLog::PixelShaderConstants() const {
  return ArgumentsOf<ShaderConstantArgs>({Device9Call::SetPixelShaderConstantF});
}
std::vector<ShaderArgs> DeviceCallLog::VertexShaders() const {
  return ArgumentsOf<ShaderArgs>({Device9Call::SetVertexShader});
}
std::vector<ShaderArgs> DeviceCallLog::PixelShaders() const {
  return ArgumentsOf<ShaderArgs>({Device9Call::SetPixelShader});
}
// One unpacking serves the mix because the four draw kinds share DrawArgs.
std::vector<DrawArgs> DeviceCallLog::Draws() const {
  return ArgumentsOf<DrawArgs>({Device9Call::DrawPrimitive, Device9Call::DrawIndexedPrimitive,
                                Device9Call::DrawPrimitiveUP, Device9Call::DrawIndexedPrimitiveUP});
}

bool operator==(const RenderStateArgs& a, const RenderStateArgs& b) {
  return a.state == b.state && a.value == b.value;
}
bool operator==(const SamplerStateArgs& a, const SamplerStateArgs& b) {
  return a.sampler == b.sampler && a.type == b.type && a.value == b.value;
}
// Textures are equal when they are the same object; their contents are not looked at.
bool operator==(const TextureArgs& a, const TextureArgs& b) {
  return a.stage == b.stage && a.texture == b.texture;
}
// Constants compare bit for bit: the builds promise identical floats, so a
// -0 for a 0 or a different NaN is a difference worth seeing.
bool operator==(const ShaderConstantArgs& a, const ShaderConstantArgs& b) {
  // The sizes are compared before memcmp, which reads as many floats from `b` as `a` holds: two
  // registers are 8 floats, 32 bytes.
  return a.startRegister == b.startRegister && a.values.size() == b.values.size() &&
         std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(float)) == 0;
}
bool operator==(const ShaderArgs& a, const ShaderArgs& b) { return a.shader == b.shader; }
// A new DrawArgs field has to be added to both std::tie lists at the same position.
bool operator==(const DrawArgs& a, const DrawArgs& b) {
  return std::tie(a.type, a.primitiveCount, a.startVertex, a.baseVertex, a.minIndex, a.vertexCount,
                  a.startIndex, a.stride) == std::tie(b.type, b.primitiveCount, b.startVertex,
                                                      b.baseVertex, b.minIndex, b.vertexCount,
                                                      b.startIndex, b.stride);
}
// The variants compare the kind held first, then the arguments. Two std::monostate values are
// equal, so calls without kept arguments match by name alone.
bool operator==(const DeviceCallEntry& a, const DeviceCallEntry& b) {
  return a.call == b.call && a.args == b.args;
}

std::ostream& operator<<(std::ostream& out, Device9Call call) {
  return out << Device9CallName(call);
}
std::ostream& operator<<(std::ostream& out, const RenderStateArgs& args) {
  return out << "(state " << args.state << ", " << args.value << ")";
}
std::ostream& operator<<(std::ostream& out, const SamplerStateArgs& args) {
  return out << "(sampler " << args.sampler << ", type " << args.type << ", " << args.value << ")";
}
std::ostream& operator<<(std::ostream& out, const TextureArgs& args) {
  return out << "(stage " << args.stage << ", " << static_cast<const void*>(args.texture) << ")";
}
std::ostream& operator<<(std::ostream& out, const ShaderConstantArgs& args) {
  // count() is in registers, so 8 values print as "count 2" followed by 8 numbers.
  out << "(register " << args.startRegister << ", count " << args.count() << ":";
  for (float value : args.values) out << " " << value;
  return out << ")";
}
std::ostream& operator<<(std::ostream& out, const ShaderArgs& args) {
  return out << "(" << args.shader << ")";
}
std::ostream& operator<<(std::ostream& out, const DrawArgs& args) {
  return out << "(type " << args.type << ", primitives " << args.primitiveCount << ", start vertex "
             << args.startVertex << ", base vertex " << args.baseVertex << ", min index "
             << args.minIndex << ", vertices " << args.vertexCount << ", start index "
             << args.startIndex << ", stride " << args.stride << ")";
}
std::ostream& operator<<(std::ostream& out, const DeviceCallEntry& entry) {
  out << entry.call;
  // std::monostate has no operator<< here, so `if constexpr` drops that branch at compile time.
  // Such an entry prints as "BeginScene", one with arguments as "SetRenderState(state 7, 1)".
  std::visit(
      [&out](const auto& args) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(args)>, std::monostate>) out << args;
      },
      entry.args);
  return out;
}

}  // namespace lm3::test
