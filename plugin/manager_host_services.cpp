/*
 * Serves the effect manager's requests with host storage, host logging, the debugger output and
 * the Direct3D device. Texture and model names get a fixed extension appended, and a new object
 * then loads itself from the resulting name. Wide text is narrowed through the C runtime's locale.
 */
#include "plugin/manager_host_services.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "plugin/adapters/file_block.h"
#include "plugin/host_text.h"
#include "plugin/lm_model.h"
#include "plugin/lm_texture.h"
#include "plugin/tvp_functions.h"

namespace lm3 {
namespace {

// The text in the C runtime's current locale; a character it cannot convert
// leaves the text empty.
std::string WideToNarrow(const char16_t* text) {
  const std::wstring wide = ToHostText(text).str();
  // Room for the worst case plus the terminator: 5 wide characters at 2 bytes each need 2 * 5 + 1
  // = 11 bytes.
  std::vector<char> narrow(MB_CUR_MAX * wide.size() + 1, '\0');
  size_t converted = 0;
  wcstombs_s(&converted, narrow.data(), narrow.size(), wide.c_str(), _TRUNCATE);
  return narrow.data();
}

std::u16string WithExtension(const char16_t* name, const char16_t* extension) {
  return std::u16string(name) + extension;
}

}  // namespace

bool ManagerHostServices::ReadFile(const char16_t* name, FileBlock& block) {
  return block.Read(name);
}

void ManagerHostServices::ReportBadEffectFile(const char16_t* name, res::EffectFileFault fault) {
  TVPAddLog(TVPFormatMessage(L"%1:failed to load file", ToHostText(name)) + ttstr(L" (") +
            ToHostText(res::DescribeEffectFileFault(fault)) + ttstr(L")"));
}

void ManagerHostServices::WriteLog(const char* line) { TVPAddLog(ToHostText(line)); }

CachedResource ManagerHostServices::CreateTexture(const char16_t* name) {
  auto* texture = new LMTexture();
  // The temporary string lives until Load returns, so the pointer is good only during the call.
  texture->Load(WithExtension(name, u".dds").c_str(), device_);
  // Both members refer to the same object, the second as its HandleBase.
  return {texture, static_cast<texture::HandleBase*>(texture)};
}

CachedResource ManagerHostServices::CreateModel(const char16_t* name) {
  auto* model = new LMModel();
  return {model, model->Load(WithExtension(name, u".q3r").c_str(), device_)};
}

void ManagerHostServices::WriteDebugLine(const char* line) { OutputDebugStringA(line); }

std::string ManagerHostServices::Narrow(const char16_t* text) { return WideToNarrow(text); }

}  // namespace lm3
