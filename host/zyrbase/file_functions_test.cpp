// The file helpers of the compile: CopyFileA, PrependWithLinkHeader and IsFirstFileNewer.
#include <gtest/gtest.h>

#include <string>

#include "host/zyrbase/core/link_header.h"
#include "host/zyrbase/testing/recording_host.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/fs/win32_error.h"
#include "platform/testing/temp_dir.h"

namespace {

// Each test gets a fixture of its own, with a new folder and a new message record, so nothing
// carries over between tests.
class FileFunctionsTest : public ::testing::Test {
 protected:
  // Turns the slashes to backslashes, so that the names passed in and the names expected in
  // messages are the same text.
  std::string Name(const std::string& relative) const {
    std::string name = m_dir.At(relative);
    for (char& c : name) {
      if (c == '/') c = '\\';
    }
    return name;
  }

  // Sets the last-write time of the file to nSeconds after a fixed moment.
  void SetWriteTime(const std::string& relative, int nSeconds) const {
    // The file must already exist, as OPEN_EXISTING creates none. Write access to the attributes
    // is enough for SetFileTime.
    HANDLE hFile = CreateFileA(Name(relative).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    // File times count in steps of 100 nanoseconds, so one second is 10000000 steps and nSeconds =
    // 10 adds 100000000. The fixed base keeps the result independent of the clock.
    ULONGLONG nTime = 132000000000000000ULL + static_cast<ULONGLONG>(nSeconds) * 10000000ULL;
    FILETIME time = {static_cast<DWORD>(nTime), static_cast<DWORD>(nTime >> 32)};
    EXPECT_TRUE(SetFileTime(hFile, nullptr, nullptr, &time));
    CloseHandle(hFile);
  }

  TempDir m_dir;
  RecordingHost m_host;
};

// The old target is longer than the source, so a copy that did not shorten it would leave a tail
// behind "MThd new". The failed copy must leave the target's content alone.
TEST_F(FileFunctionsTest, CopyReplacesTheTargetAndAFailedCopySaysWhy) {
  m_dir.Write("a.mid", std::string("MThd new"));
  m_dir.Write("b.bin", std::string("old content, longer"));
  EXPECT_EQ(CopyFileA(Name("a.mid").c_str(), Name("b.bin").c_str()), 0);
  EXPECT_EQ(m_dir.ReadText("b.bin"), "MThd new");
  EXPECT_EQ(m_host.m_messages, "");

  EXPECT_EQ(CopyFileA(Name("missing.mid").c_str(), Name("b.bin").c_str()), 1);
  EXPECT_EQ(m_host.m_messages.rfind("    Error: cannot copy \"" + Name("missing.mid") +
                                        "\" to \"" + Name("b.bin") + "\": ",
                                    0),
            0u)
      << m_host.m_messages;
  EXPECT_EQ(m_host.m_messages.back(), '\n');
  EXPECT_EQ(m_dir.ReadText("b.bin"), "MThd new");

  // The same copies, saying what they came to.
  m_host.m_messages.clear();
  // The outcome tells what the 0 or 1 of CopyFileA cannot: the kind of failure and its reason. The
  // reason is known for a missing source, so here the whole message can be compared.
  EXPECT_EQ(ZyrCopyFile(Name("a.mid").c_str(), Name("c.bin").c_str()).result,
            zyrbase::CompileResult::Compiled);
  EXPECT_EQ(m_dir.ReadText("c.bin"), "MThd new");
  const zyrbase::CompileOutcome failed =
      ZyrCopyFile(Name("missing.mid").c_str(), Name("c.bin").c_str());
  EXPECT_EQ(failed.failure, zyrbase::CompileFailure::CannotCopy);
  EXPECT_EQ(failed.reason, fs::Win32ErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(m_host.m_messages, "    Error: cannot copy \"" + Name("missing.mid") + "\" to \"" +
                                   Name("c.bin") + "\": " + failed.reason + "\n");
}

// The negative ID has to survive being written and parsed again. "payload" has 7 bytes, so the
// file must measure the header's size plus 7.
TEST_F(FileFunctionsTest, PrependWithLinkHeaderAddsTheHeaderOrLeavesAMissingFileMissing) {
  m_dir.Write("x.bin", std::string("payload"));
  EXPECT_EQ(PrependWithLinkHeader(Name("x.bin").c_str(), -7, "Default"), 0);
  std::vector<uint8_t> bytes = m_dir.Read("x.bin");
  zyrbase::LinkHeader header;
  ASSERT_EQ(zyrbase::ParseLinkHeader(bytes.data(), bytes.size(), &header),
            zyrbase::LinkHeaderParse::Parsed);
  EXPECT_EQ(header.id, -7);
  EXPECT_EQ(header.name, "Default");
  EXPECT_EQ(bytes.size(), header.header_size + 7);

  // A missing file has to be reported, not created with nothing but a header in it.
  EXPECT_EQ(PrependWithLinkHeader(Name("none.bin").c_str(), 1, "A"), 1);
  EXPECT_FALSE(m_dir.Exists("none.bin"));
}

// The times are set explicitly, because two files written one after the other may get the same
// time.
TEST_F(FileFunctionsTest, IsFirstFileNewerComparesLastWriteTimes) {
  m_dir.Write("first", std::string("1"));
  m_dir.Write("second", std::string("2"));
  struct Case {
    int nFirst;
    int nSecond;
    int nExpected;
  };
  // One second apart in either direction, then equal: only a strictly later first file gives 1.
  const Case cases[] = {{10, 9, 1}, {9, 10, 0}, {10, 10, 0}};
  for (const Case& c : cases) {
    SetWriteTime("first", c.nFirst);
    SetWriteTime("second", c.nSecond);
    EXPECT_EQ(IsFirstFileNewer(Name("first").c_str(), Name("second").c_str()), c.nExpected)
        << c.nFirst << " against " << c.nSecond;
  }
  // The other file exists in both calls, so a missing file is treated neither as older nor as
  // newer.
  EXPECT_EQ(IsFirstFileNewer(Name("missing").c_str(), Name("second").c_str()), 0);
  EXPECT_EQ(IsFirstFileNewer(Name("first").c_str(), Name("missing").c_str()), 0);
}

}  // namespace
