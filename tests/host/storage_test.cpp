/*
 * Checks the read-only storage behind TVPCreateIStreamFunction: which names it opens, what its
 * streams return and how it counts opens and releases. Each test works on a small folder tree that
 * the fixture writes, makes the storage's root and deletes afterwards. An accepted name gives an
 * IStream that the caller must release; a refused or missing one gives null.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "host/host_exception.h"
#include "host/storage.h"
#include "host_fixture.h"
#include "host_function_access.h"

namespace lm3::host::test {
namespace {

// A storage root with "data.bin" (5 bytes) and "sub/inner.bin", and a file
// beside the root that names must not reach.
class StorageTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The process ID keeps test processes that run at the same time from sharing, and deleting,
    // each other's folders.
    base_ = L"storage_test_" + std::to_wstring(GetCurrentProcessId());
    root_ = base_ + L"\\root";
    // Parents come first, since CreateDirectoryW makes only the last folder of a path.
    CreateDirectoryW(base_.c_str(), nullptr);
    CreateDirectoryW(root_.c_str(), nullptr);
    CreateDirectoryW((root_ + L"\\sub").c_str(), nullptr);
    Write(root_ + L"\\data.bin", "12345");
    Write(root_ + L"\\sub\\inner.bin", "inner");
    Write(base_ + L"\\outside.bin", "secret");
    host().storage().SetRoot(root_);
  }
  void TearDown() override {
    // Files go before folders and inner folders before outer ones, because RemoveDirectoryW
    // removes only empty folders.
    DeleteFileW((root_ + L"\\data.bin").c_str());
    DeleteFileW((root_ + L"\\sub\\inner.bin").c_str());
    DeleteFileW((base_ + L"\\outside.bin").c_str());
    RemoveDirectoryW((root_ + L"\\sub").c_str());
    RemoveDirectoryW(root_.c_str());
    RemoveDirectoryW(base_.c_str());
    HostTest::TearDown();
  }
  static void Write(const std::wstring& path, const char* text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test opens it.
    std::ofstream(path.c_str(), std::ios::binary) << text;
  }
  static IStream* Open(const wchar_t* name) {
    return HostFunction<TVPCreateIStreamFunction>()(ttstr(name), 0);
  }
  // Takes the size from Stat and expects a single Read to deliver it all, so it does not suit
  // streams with short reads or a failing Stat.
  static std::string ReadAll(IStream* stream) {
    STATSTG statistics{};
    EXPECT_EQ(stream->Stat(&statistics, STATFLAG_NONAME), S_OK);
    std::string bytes(static_cast<size_t>(statistics.cbSize.QuadPart), '\0');
    ULONG read = 0;
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), S_OK);
    EXPECT_EQ(read, bytes.size());
    return bytes;
  }

  std::wstring base_;
  std::wstring root_;
};

TEST_F(StorageTest, ReadsFilesUnderTheRoot) {
  for (const wchar_t* name : {L"data.bin", L"sub/inner.bin", L"sub\\inner.bin", L"./data.bin"}) {
    IStream* stream = Open(name);
    ASSERT_NE(stream, nullptr) << ToUtf8(name);
    EXPECT_FALSE(ReadAll(stream).empty());
    stream->Release();
  }
  // Four spellings, four opens: the two names of inner.bin count separately.
  EXPECT_EQ(host().storage().opens(), 4);
  EXPECT_EQ(host().storage().releases(), 4);
}

TEST_F(StorageTest, NamesLeavingTheRootAreMissingFiles) {
  // Every one of these would reach outside.bin, another drive or a share.
  for (const wchar_t* name :
       {L"../outside.bin", L"..\\outside.bin", L"sub/../../outside.bin", L"sub\\..\\..\\outside.bin",
        L"..", L"/outside.bin", L"\\outside.bin", L"\\\\server\\share\\file", L"C:outside.bin",
        L"C:\\windows\\win.ini", L"c:/windows/win.ini", L"Z:\\etc\\passwd", L"data.bin:stream",
        L"file://./data.bin", L""}) {
    EXPECT_EQ(Open(name), nullptr) << ToUtf8(name);
  }
  EXPECT_EQ(Open(L"missing.bin"), nullptr);
  EXPECT_EQ(Open(L"sub"), nullptr);  // a folder is no file
  // Refused and missing names must not count as opens, or the leak count would never return to 0.
  EXPECT_EQ(host().storage().opens(), 0);
}

TEST_F(StorageTest, NamesThatOnlyLookLikeParentsStayInside) {
  EXPECT_TRUE(IsNameInsideRoot(L"..data"));
  // Two dots mean the parent only as a whole path component. The last name is refused although
  // a/.. would lead just back to the root.
  EXPECT_TRUE(IsNameInsideRoot(L"a..b/c"));
  EXPECT_FALSE(IsNameInsideRoot(L"a/.."));
}

TEST_F(StorageTest, CountsOpensAndReleasesSoLeaksShow) {
  IStream* first = Open(L"data.bin");
  IStream* second = Open(L"data.bin");
  ASSERT_TRUE(first && second);
  first->AddRef();
  // This Release only balances the AddRef, so the stream is still alive and both count.
  first->Release();
  EXPECT_EQ(host().storage().liveStreams(), 2);
  first->Release();
  second->Release();
  EXPECT_EQ(host().storage().liveStreams(), 0);
}

TEST_F(StorageTest, ReadsCanBeMadeShortAndStatToFail) {
  host().storage().MakeReadsShort(true);
  host().storage().MakeStatFail(true);
  IStream* stream = Open(L"data.bin");
  ASSERT_NE(stream, nullptr);
  char bytes[5] = {};
  ULONG read = 0;
  // Five bytes are asked for and present, yet only four arrive, with S_FALSE as the sign of a
  // short read.
  EXPECT_EQ(stream->Read(bytes, 5, &read), S_FALSE);
  EXPECT_EQ(read, 4u);
  STATSTG statistics{};
  EXPECT_TRUE(FAILED(stream->Stat(&statistics, STATFLAG_NONAME)));
  stream->Release();
}

TEST_F(StorageTest, StreamsOnlyRead) {
  // The file exists, so it is the mode 1 that is refused; Open passes 0.
  EXPECT_EQ(HostFunction<TVPCreateIStreamFunction>()(ttstr(L"data.bin"), 1), nullptr);
  IStream* stream = Open(L"data.bin");
  ASSERT_NE(stream, nullptr);
  ULONG written = 0;
  EXPECT_TRUE(FAILED(stream->Write("x", 1, &written)));
  // Reading past the end gives what is left.
  LARGE_INTEGER move{};
  move.QuadPart = 3;
  ASSERT_EQ(stream->Seek(move, STREAM_SEEK_SET, nullptr), S_OK);
  char bytes[5] = {};
  ULONG read = 0;
  EXPECT_EQ(stream->Read(bytes, 5, &read), S_FALSE);
  // From position 3 of "12345" two bytes are left. Building the string from read keeps the zeros
  // in the rest of the buffer out of the comparison.
  EXPECT_EQ(std::string(bytes, read), "45");
  stream->Release();
}

}  // namespace
}  // namespace lm3::host::test
