#ifndef LUMORA_TESTS_ADAPTERS_ADAPTER_FIXTURE_H
#define LUMORA_TESTS_ADAPTERS_ADAPTER_FIXTURE_H

// The effect manager's bookkeeping without a device: files served from
// memory with a count of reads per name, texture and model adapters that
// count themselves, and the log and debugger lines kept for checking.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/effect_file.h"
#include "core/enumerations.h"
#include "core/resource_handles.h"
#include "core/resource_registry.h"
#include "core/runtime_globals.h"
#include "plugin/adapters/effect_library.h"
#include "plugin/adapters/file_block.h"
#include "plugin/adapters/lm_binary.h"
#include "plugin/adapters/lm_effect.h"
#include "plugin/adapters/manager_services.h"
#include "tests/support/generation_record_writer.h"
#include "tests/support/render_call_recorder.h"
#include "tools/effect_file_writer.h"

namespace lm3::test {

using Writer = tools::EffectFileWriter;
using NodeId = Writer::NodeId;

// A texture or model adapter that counts the live ones of its kind.
class CountedAdapter final : public LMObject, public texture::HandleBase {
 public:
  CountedAdapter(std::u16string name, int& live) : name(std::move(name)), live_(live) { ++live_; }
  ~CountedAdapter() override { --live_; }
  void Bind(std::uint32_t, DrawInfo*) override {}

  const std::u16string name;

 private:
  int& live_;
};

class MemoryServices final : public ManagerServices {
 public:
  void Put(const std::u16string& name, std::vector<std::uint8_t> bytes) { files[name] = std::move(bytes); }
  void Put(const std::u16string& name, const Writer& writer) { Put(name, writer.Build().bytes); }

  bool ReadFile(const char16_t* name, FileBlock& block) override {
    ++reads[name];
    auto found = files.find(name);
    if (found == files.end()) {
      log.push_back(std::u16string(name) + u":failed to load file");
      return false;
    }
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[found->second.size()]);
    std::memcpy(data.get(), found->second.data(), found->second.size());
    block = FileBlock(std::move(data), static_cast<std::uint32_t>(found->second.size()));
    return true;
  }
  void ReportBadEffectFile(const char16_t* name, res::EffectFileFault) override {
    log.push_back(std::u16string(name) + u":failed to load file");
  }
  void WriteLog(const char* line) override {
    log.push_back(std::u16string(line, line + std::strlen(line)));
  }
  CachedResource CreateTexture(const char16_t* name) override {
    ++textureLoads[name];
    auto* texture = new CountedAdapter(name, liveTextures);
    return {texture, static_cast<texture::HandleBase*>(texture)};
  }
  CachedResource CreateModel(const char16_t* name) override {
    ++modelLoads[name];
    auto* model = new CountedAdapter(name, liveModels);
    return {model, model};
  }
  void WriteDebugLine(const char* line) override { debugLines.push_back(line); }
  std::string Narrow(const char16_t* text) override {
    std::string narrow;
    for (; *text != 0; ++text) narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
    return narrow;
  }

  std::map<std::u16string, std::vector<std::uint8_t>> files;
  std::map<std::u16string, int> reads;
  std::map<std::u16string, int> textureLoads;
  std::map<std::u16string, int> modelLoads;
  int liveTextures = 0;
  int liveModels = 0;
  std::vector<std::u16string> log;
  std::vector<std::string> debugLines;
};

// An effect that builds: one Quad emitter of one primitive.
inline Writer PlainEffect() {
  Writer writer;
  const NodeId quad = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterQuad);
  WriteGenerationFields(writer, quad, NodeTypeConst_EmitterQuad, Burst(1));
  return writer;
}

// An effect that plays `name` through an ObjectReference node and names it
// in its table of referenced files.
inline Writer ReferencingEffect(const std::u16string& name) {
  Writer writer = PlainEffect();
  const NodeId reference = writer.AddNode(Writer::kRoot, NodeTypeConst_ObjectReference);
  writer.SetString(reference, writer.FieldAt(reference, "ReferenceName"), name);
  writer.AddSolutionName(name);
  return writer;
}

class AdapterTest : public ::testing::Test {
 protected:
  AdapterTest() { RenderCallRecorder::Instance().Clear(); }
  ~AdapterTest() override { RenderCallRecorder::Instance().Clear(); }

  // What the library's registry holds under the name, or null.
  void* Registered(ResourceTypeConst type, const std::u16string& name) {
    auto scope = library.Enter();
    return FindInRegistry(GetResourceRegistry(), type, name.c_str(), nullptr);
  }
  int Count(const std::u16string& effectFile) const {
    auto found = library.cache().effectFiles().find(effectFile);
    return found == library.cache().effectFiles().end() ? 0 : found->second->GetRefCount();
  }

  MemoryServices services;
  EffectLibrary library{services};
};

}  // namespace lm3::test

#endif  // LUMORA_TESTS_ADAPTERS_ADAPTER_FIXTURE_H
