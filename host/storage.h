// Host storage: files under one root folder, read through IStream. A name
// that would leave the root (a ".." part, an absolute path, a drive letter or
// any other ':') is treated like a missing file. Streams count their opens
// and releases, and a test can make reads come back short or Stat fail.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <memory>
#include <string>

namespace lm3::host {

struct StreamCounters {
  int opens = 0;
  int releases = 0;
  bool shortReads = false;  // every Read delivers one byte less than asked
  bool failStat = false;    // every Stat fails
};

class Storage {
 public:
  explicit Storage(std::wstring root);

  // A read stream (one reference for the caller) over the whole file, or
  // null when the name is refused or no such file can be read.
  IStream* Open(const std::wstring& name);

  // The file's path under the root, or empty when the name is refused.
  std::wstring Resolve(const std::wstring& name) const;

  const std::wstring& root() const { return root_; }
  void SetRoot(std::wstring root) { root_ = std::move(root); }
  int opens() const { return counters_->opens; }
  int releases() const { return counters_->releases; }
  int liveStreams() const { return counters_->opens - counters_->releases; }
  void MakeReadsShort(bool shortReads) { counters_->shortReads = shortReads; }
  void MakeStatFail(bool failStat) { counters_->failStat = failStat; }

 private:
  std::wstring root_;
  std::shared_ptr<StreamCounters> counters_ = std::make_shared<StreamCounters>();
};

// True when `name` stays inside a storage root.
bool IsNameInsideRoot(const std::wstring& name);

}  // namespace lm3::host
