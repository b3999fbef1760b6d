/*
 * Turns a script's file name into a path under the root and reads that file whole into memory.
 * Open goes through Resolve, which relies on IsNameInsideRoot, so a refused name never reaches the
 * file system. The file handle is closed before the stream is returned, and reads are then served
 * from the copy.
 */
#include "host/storage.h"

#include <vector>

#include "host/memory_stream.h"

namespace lm3::host {

bool IsNameInsideRoot(const std::wstring& name) {
  if (name.empty()) return false;
  if (name.find(L':') != std::wstring::npos) return false;  // drive letters, schemes, streams
  if (name[0] == L'/' || name[0] == L'\\') return false;    // absolute, or a network path
  size_t start = 0;
  // Checks each part between separators: "a/../b" is refused at its second part, while "a..b"
  // passes because only a part equal to ".." counts.
  while (start <= name.size()) {
    size_t end = name.find_first_of(L"/\\", start);
    if (end == std::wstring::npos) end = name.size();
    if (name.compare(start, end - start, L"..") == 0) return false;
    start = end + 1;
  }
  return true;
}

Storage::Storage(std::wstring root) : root_(std::move(root)) {}

std::wstring Storage::Resolve(const std::wstring& name) const {
  if (!IsNameInsideRoot(name)) return {};
  std::wstring path = root_;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  for (wchar_t c : name) path += c == L'/' ? L'\\' : c;
  return path;
}

IStream* Storage::Open(const std::wstring& name) {
  std::wstring path = Resolve(name);
  if (path.empty()) return nullptr;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  std::vector<uint8_t> bytes;
  LARGE_INTEGER size{};
  // The bound keeps the size within the DWORD that ReadFile takes.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x7FFFFFFF;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file skips the read and still gives a stream, of zero bytes.
    ok = bytes.empty() ||
         (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
          read == bytes.size());
  }
  CloseHandle(file);
  if (!ok) return nullptr;
  return new MemoryStream(std::move(bytes), counters_);
}

}  // namespace lm3::host
