// The player run as a program: its frames show the off-screen target's
// clear colour.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "host/plugin_module.h"

namespace lm3::test {
namespace {

std::vector<unsigned char> ReadFile(const std::wstring& path) {
  std::vector<unsigned char> bytes;
  if (FILE* file = _wfopen(path.c_str(), L"rb")) {
    unsigned char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
      bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
  }
  return bytes;
}

// Runs the player with `arguments`; its exit code, or -1 when it did not run.
int RunPlayer(const std::wstring& arguments) {
  std::wstring command = L"\"" + host::ProgramFolder() + L"\\player.exe\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return -1;
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = static_cast<DWORD>(-1);
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

TEST(PlayerFramesTest, FramesShowTheClearColour) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring folder =
      std::wstring(temp) + L"lumora-player-frames-" + std::to_wstring(GetCurrentProcessId());
  ASSERT_EQ(RunPlayer(L"--clear 0xFF336699 --size 32x16 --frames 2 --out \"" + folder +
                      L"\" no_such_effect.lmb"),
            0);
  for (const wchar_t* frame : {L"\\frame-0000.png", L"\\frame-0001.png"}) {
    std::vector<unsigned char> png = ReadFile(folder + frame);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                                  &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
    int others = 0;
    for (int i = 0; i < width * height; ++i)
      if (pixels[i * 3] != 0x33 || pixels[i * 3 + 1] != 0x66 || pixels[i * 3 + 2] != 0x99) ++others;
    EXPECT_EQ(others, 0);
    stbi_image_free(pixels);
  }
  for (const wchar_t* file : {L"\\frame-0000.png", L"\\frame-0001.png", L"\\contact-sheet.png"})
    DeleteFileW((folder + file).c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace lm3::test
