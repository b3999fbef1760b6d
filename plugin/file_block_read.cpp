// Reading a file whole through the host's storage.
#include <new>

#include "plugin/adapters/file_block.h"
#include "plugin/host_text.h"
#include "plugin/tvp_functions.h"

namespace lm3 {

bool FileBlock::Read(const char16_t* fileName) {
  Free();
  const ttstr name = ToHostText(fileName);
  IStream* stream = TVPCreateIStream(name, 0);
  if (!stream) {
    TVPAddLog(TVPFormatMessage(L"%1:failed to load file", name));
    return false;
  }
  // A stream whose size is unknown, or too large for one block of this
  // process, cannot be read whole.
  STATSTG statistics{};
  bool read = SUCCEEDED(stream->Stat(&statistics, STATFLAG_NONAME)) &&
              statistics.cbSize.HighPart == 0;
  if (read) {
    const ULONG size = statistics.cbSize.LowPart;
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
    ULONG got = 0;
    read = data && stream->Read(data.get(), size, &got) == S_OK && got == size;
    if (read) *this = FileBlock(std::move(data), size);
  }
  stream->Release();
  return read;
}

}  // namespace lm3
