/*
 * Serves a byte vector through COM's IStream. Reads and seeks share one position, and calls that
 * would change the bytes are refused. The counters shared with the creator record opens and final
 * releases, and their switches make reads fall short or Stat fail. The object lives by its
 * reference count and deletes itself in the last Release.
 */
#include "host/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace lm3::host {

MemoryStream::MemoryStream(std::vector<uint8_t> bytes, std::shared_ptr<StreamCounters> counters)
    : bytes_(std::move(bytes)), counters_(std::move(counters)) {
  // Goes through the member because the parameter has been moved from; it must not be null.
  ++counters_->opens;
}

HRESULT STDMETHODCALLTYPE MemoryStream::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IStream) ||
      IsEqualIID(riid, IID_ISequentialStream)) {
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE MemoryStream::AddRef() { return ++references_; }

ULONG STDMETHODCALLTYPE MemoryStream::Release() {
  if (--references_ > 0) return references_;
  // Counted before the delete, because counters_ goes with the object.
  ++counters_->releases;
  delete this;
  return 0;
}

HRESULT STDMETHODCALLTYPE MemoryStream::Read(void* buffer, ULONG size, ULONG* read) {
  // A position past the end leaves 0 bytes instead of wrapping round. With 10 bytes and position
  // 8, a read of 4 copies 2 and returns S_FALSE.
  uint64_t left = bytes_.size() - std::min<uint64_t>(position_, bytes_.size());
  ULONG count = static_cast<ULONG>(std::min<uint64_t>(size, left));
  // Holds back one byte: a read of 4 yields 3 with S_FALSE, and a read of 1 yields none and does
  // not move the position.
  if (counters_->shortReads && count > 0) --count;
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  if (read) *read = count;
  return count == size ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE MemoryStream::Write(const void*, ULONG, ULONG*) {
  return STG_E_ACCESSDENIED;
}

HRESULT STDMETHODCALLTYPE MemoryStream::Seek(LARGE_INTEGER move, DWORD origin,
                                             ULARGE_INTEGER* position) {
  int64_t base = 0;
  switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = static_cast<int64_t>(position_); break;
    case STREAM_SEEK_END: base = static_cast<int64_t>(bytes_.size()); break;
    default: return STG_E_INVALIDFUNCTION;
  }
  // From the end of 10 bytes, a move of -4 gives 6. A target past the end is accepted; one before
  // the start is refused and leaves the position as it was.
  int64_t target = base + move.QuadPart;
  if (target < 0) return STG_E_INVALIDFUNCTION;
  position_ = static_cast<uint64_t>(target);
  if (position) position->QuadPart = position_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE MemoryStream::SetSize(ULARGE_INTEGER) { return STG_E_ACCESSDENIED; }

HRESULT STDMETHODCALLTYPE MemoryStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                               ULARGE_INTEGER*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE MemoryStream::Commit(DWORD) { return S_OK; }
HRESULT STDMETHODCALLTYPE MemoryStream::Revert() { return S_OK; }

HRESULT STDMETHODCALLTYPE MemoryStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return STG_E_INVALIDFUNCTION;
}

HRESULT STDMETHODCALLTYPE MemoryStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return STG_E_INVALIDFUNCTION;
}

HRESULT STDMETHODCALLTYPE MemoryStream::Stat(STATSTG* statistics, DWORD) {
  if (!statistics) return STG_E_INVALIDPOINTER;
  if (counters_->failStat) return STG_E_ACCESSDENIED;
  // Zeroing also leaves pwcsName null, so the caller has no name to free, whatever flags it
  // passed.
  std::memset(statistics, 0, sizeof(*statistics));
  statistics->type = STGTY_STREAM;
  statistics->cbSize.QuadPart = bytes_.size();
  statistics->grfMode = STGM_READ;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE MemoryStream::Clone(IStream**) { return E_NOTIMPL; }

}  // namespace lm3::host
