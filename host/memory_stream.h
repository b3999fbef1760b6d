// A read-only IStream over bytes held in memory.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/storage.h"

namespace lm3::host {

class MemoryStream final : public IStream {
 public:
  // Takes the bytes over and shares the counters, which must not be null. The new stream starts
  // with one reference, which belongs to the creator.
  MemoryStream(std::vector<uint8_t> bytes, std::shared_ptr<StreamCounters> counters);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // Returns S_FALSE when fewer bytes than asked for were copied; `read` may be null.
  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override;
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override;
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                 ULARGE_INTEGER* position) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override;
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                   ULARGE_INTEGER*) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override;
  HRESULT STDMETHODCALLTYPE Revert() override;
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override;
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* statistics, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override;

 private:
  // Private, so that the stream ends only through Release; this rules out stack objects and a
  // direct delete from outside.
  ~MemoryStream() = default;

  ULONG references_ = 1;
  std::vector<uint8_t> bytes_;
  uint64_t position_ = 0;
  // Shared, so that the counts can still be read after the stream has deleted itself.
  std::shared_ptr<StreamCounters> counters_;
};

}  // namespace lm3::host
