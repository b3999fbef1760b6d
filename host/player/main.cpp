// The player: renders one effect file with the plug-in to PNG frames and a
// contact sheet, driving the plug-in as a game script would:
//
//   var target = new D3D(width, height);
//   target.clearColor = clear;
//   var player = new Lumora(target);
//   player.visible = true;
//   player.mode2d = mode2d;                          // --mode2d
//   player.setPerspective(fov, aspect, ...);         // --perspective
//   player.loadEffect("effect", file, loop);
//   player.setMatrix("effect", m1, ..., m16);        // --matrix
//   var layer = new Layer(width, height);
//   for each frame: target.updateToLayer(layer);
//
// The host log goes to standard error. Exit status: 0 when the frames were
// written, 1 when the plug-in or the output folder is unusable, 2 for bad
// arguments.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/host_exception.h"
#include "host/player/frame_images.h"
#include "host/player/player_options.h"
#include "host/plugin_module.h"
#include "host/script.h"

namespace lm3::player {
namespace {

using host::ScriptResult;

void Log(host::Host& host, const std::wstring& line) { host.log().Add(line, false); }

// Runs one script step and logs its failure, as a script's exception
// handler would: a failing result code, or a host exception; the run goes on.
template <typename Step>
void RunStep(host::Host& host, const wchar_t* what, Step step) {
  try {
    const tjs_error code = step();
    if (TjsFailed(code))
      Log(host, std::wstring(what) + L" failed with code " + std::to_wstring(code));
  } catch (const host::HostException& error) {
    Log(host, std::wstring(what) + L": " + error.message());
  }
}

bool MakeFolders(const std::wstring& path) {
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == L'\\' || path[i] == L'/') {
      std::wstring prefix = path.substr(0, i);
      if (prefix.empty() || (prefix.size() == 2 && prefix[1] == L':')) continue;
      if (!CreateDirectoryW(prefix.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    }
  }
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FrameName(int index) {
  wchar_t name[32];
  std::swprintf(name, 32, L"frame-%04d.png", index);
  return name;
}

int Run(const PlayerOptions& options) {
  // Storage reads from the effect file's folder, so the textures and models
  // it names are found beside it.
  size_t slash = options.effectFile.find_last_of(L"\\/");
  std::wstring root = slash == std::wstring::npos ? L"." : options.effectFile.substr(0, slash);
  std::wstring fileName =
      slash == std::wstring::npos ? options.effectFile : options.effectFile.substr(slash + 1);

  host::Host host(root);
  host.log().EchoToStandardError(true);
  if (!MakeFolders(options.outputFolder)) {
    std::fprintf(stderr, "player: cannot make the output folder %s\n",
                 host::ToUtf8(options.outputFolder).c_str());
    return 1;
  }

  std::unique_ptr<host::PluginModule> plugin;
  try {
    plugin = std::make_unique<host::PluginModule>(host::ProgramFolder() + L"\\lumora.dll");
  } catch (const host::HostException& error) {
    std::fprintf(stderr, "player: %s\n", error.what());
    return 1;
  }
  if (FAILED(plugin->Link(host.exporter()))) {
    std::fprintf(stderr, "player: V2Link failed\n");
    return 1;
  }

  int written = 0;
  {
    ScriptResult target;
    ScriptResult player;
    RunStep(host, L"new D3D", [&] {
      target = host::NewObject(L"D3D", {tTJSVariant(options.width), tTJSVariant(options.height)});
      return target.code;
    });
    RunStep(host, L"D3D.clearColor", [&] {
      if (!target.object()) return kTjsOk;
      return host::SetProperty(target.value, L"clearColor",
                               tTJSVariant(static_cast<tjs_int64>(options.clearColor)));
    });
    RunStep(host, L"new Lumora", [&] {
      player = host::NewObject(L"Lumora", {target.value});
      return player.code;
    });
    RunStep(host, L"Lumora.visible", [&] {
      if (!player.object()) return kTjsOk;
      return host::SetProperty(player.value, L"visible", tTJSVariant(1));
    });
    RunStep(host, L"Lumora.mode2d", [&] {
      if (!player.object() || !options.mode2d) return kTjsOk;
      return host::SetProperty(player.value, L"mode2d", tTJSVariant(1));
    });
    RunStep(host, L"Lumora.setPerspective", [&] {
      if (!player.object() || !options.perspective) return kTjsOk;
      host::ScriptArguments arguments;
      for (float number : *options.perspective) arguments.push_back(tTJSVariant(static_cast<tjs_real>(number)));
      return host::CallMethod(player.value, L"setPerspective", arguments).code;
    });
    RunStep(host, L"Lumora.loadEffect", [&] {
      if (!player.object()) return kTjsOk;
      return host::CallMethod(player.value, L"loadEffect",
                              {tTJSVariant(L"effect"), tTJSVariant(fileName),
                               tTJSVariant(options.loop ? 1 : 0)})
          .code;
    });
    RunStep(host, L"Lumora.setMatrix", [&] {
      if (!player.object() || !options.matrix) return kTjsOk;
      host::ScriptArguments arguments = {tTJSVariant(L"effect")};
      for (float number : *options.matrix) arguments.push_back(tTJSVariant(static_cast<tjs_real>(number)));
      return host::CallMethod(player.value, L"setMatrix", arguments).code;
    });

    ScriptResult layer =
        host::NewObject(L"Layer", {tTJSVariant(options.width), tTJSVariant(options.height)});
    ContactSheet sheet(options.frames, options.width, options.height);
    for (int i = 0; i < options.frames; ++i) {
      RunStep(host, L"D3D.updateToLayer", [&] {
        if (!target.object()) return kTjsOk;
        return host::CallMethod(target.value, L"updateToLayer", {layer.value}).code;
      });
      const std::optional<RgbImage> frame = CaptureLayer(layer.object());
      if (!frame) {
        std::fprintf(stderr, "player: new Layer failed with code %d\n", static_cast<int>(layer.code));
        break;
      }
      sheet.Add(*frame);
      if (!WritePng(options.outputFolder + L"\\" + FrameName(i), *frame)) {
        std::fprintf(stderr, "player: cannot write %s\n", host::ToUtf8(FrameName(i)).c_str());
        break;
      }
      ++written;
    }
    if (written == options.frames &&
        !WritePng(options.outputFolder + L"\\contact-sheet.png", sheet.image())) {
      std::fprintf(stderr, "player: cannot write contact-sheet.png\n");
      written = 0;
    }
    // The script's objects go before the plug-in is unlinked.
    RunStep(host, L"releasing the script objects", [&] {
      player.value.Clear();
      target.value.Clear();
      return kTjsOk;
    });
  }
  if (plugin->Unlink() != S_OK) Log(host, L"V2Unlink refused: plug-in objects are still held");
  plugin.reset();
  if (written != options.frames) return 1;
  std::fprintf(stderr, "player: wrote %d frames and contact-sheet.png to %s\n", written,
               host::ToUtf8(options.outputFolder).c_str());
  return 0;
}

}  // namespace
}  // namespace lm3::player

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> arguments(argv + 1, argv + argc);
  lm3::player::PlayerOptions options;
  std::string error;
  if (!lm3::player::ParsePlayerOptions(arguments, options, error)) {
    std::fprintf(stderr, "player: %s\n%s", error.c_str(), lm3::player::kUsage);
    return 2;
  }
  return lm3::player::Run(options);
}
