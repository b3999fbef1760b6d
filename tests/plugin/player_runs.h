// The player program run as a test's own process, and its frames read back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <stb_image.h>

#include "host/plugin_module.h"

namespace lm3::test {

inline std::vector<unsigned char> ReadWholeFile(const std::wstring& path) {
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
inline int RunPlayer(const std::wstring& arguments) {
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

// A frame the player wrote, as 0xRRGGBB words row by row; empty when it
// cannot be read.
struct PlayerFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

inline PlayerFrame ReadPlayerFrame(const std::wstring& path) {
  PlayerFrame frame;
  const std::vector<unsigned char> png = ReadWholeFile(path);
  int channels = 0;
  unsigned char* rgb = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &frame.width,
                                             &frame.height, &channels, 3);
  if (rgb == nullptr) return PlayerFrame();
  for (int i = 0; i < frame.width * frame.height; ++i)
    frame.pixels.push_back(std::uint32_t{rgb[i * 3]} << 16 | std::uint32_t{rgb[i * 3 + 1]} << 8 |
                           rgb[i * 3 + 2]);
  stbi_image_free(rgb);
  return frame;
}

// A fresh folder name under the temporary folder.
inline std::wstring TemporaryFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId());
}

// Deletes the folder's files and the folder.
inline void RemoveFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace lm3::test
