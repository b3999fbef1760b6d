// Files read whole through the host's storage: every stream opened is
// released, and only a file read completely counts as read.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "plugin/adapters/file_block.h"
#include "plugin_fixture.h"

namespace lm3::test {
namespace {

// Gives each test a directory of its own with one five-byte file and makes it the storage root, so
// FileBlock reads by bare name. The tests then compare what the block holds, what was logged and
// how many streams are still open.
class FileBlockTest : public LinkedPluginTest {
 protected:
  void SetUp() override {
    LinkedPluginTest::SetUp();
    root_ = L"file_block_test_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(root_.c_str(), nullptr);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a test reads it.
    std::ofstream((root_ + L"\\data.bin").c_str(), std::ios::binary) << "12345";
    host().storage().SetRoot(root_);
  }
  void TearDown() override {
    // The file goes first, because RemoveDirectoryW removes only an empty directory.
    DeleteFileW((root_ + L"\\data.bin").c_str());
    RemoveDirectoryW(root_.c_str());
    LinkedPluginTest::TearDown();
  }

  std::wstring root_;
};

TEST_F(FileBlockTest, ReadsAWholeFile) {
  FileBlock block;
  ASSERT_TRUE(block.Read(u"data.bin"));
  ASSERT_EQ(block.size(), 5u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()), 5), "12345");
  EXPECT_TRUE(host().log().lines().empty());
  EXPECT_EQ(host().storage().liveStreams(), 0);
}

TEST_F(FileBlockTest, AMissingFileIsLoggedAndOtherFailuresAreNot) {
  struct Case {
    const char* what;
    const char16_t* name;
    bool shortReads, failStat;
    int logLines;
  };
  const Case cases[] = {{"missing", u"none.bin", false, false, 1},
                        {"short read", u"data.bin", true, false, 0},
                        {"failing Stat", u"data.bin", false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host().log().Clear();
    // Both switches are set in every round, so the short reads of one case do not carry over into
    // the next.
    host().storage().MakeReadsShort(c.shortReads);
    host().storage().MakeStatFail(c.failStat);
    FileBlock block;
    EXPECT_FALSE(block.Read(c.name));
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(block.size(), 0u);
    EXPECT_EQ(host().storage().liveStreams(), 0);
    ASSERT_EQ(static_cast<int>(host().log().lines().size()), c.logLines);
    if (c.logLines) {
      EXPECT_EQ(host().log().lines()[0].text, L"none.bin:failed to load file");
    }
  }
}

}  // namespace
}  // namespace lm3::test
