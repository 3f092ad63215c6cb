// The Win32 backend's regular files: devices never opened, the original's attributes kept,
// what the system refuses, and the temporary file removed when a console event ends the
// process.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/regular_file.h"
#include "platform/fs/testing/scratch.h"
#include "platform/fs/win32_error.h"

namespace {

TEST(OpenRegularFile, ADeviceIsNotOpened) {
  for (const char* name : {"NUL", "nul"}) {
    std::FILE* stream = reinterpret_cast<std::FILE*>(1);
    EXPECT_EQ(fs::OpenRegularFile(name, &stream), fs::OpenResult::NotRegular) << name;
    EXPECT_EQ(stream, nullptr);
  }
}

TEST(ReplaceFileContent, KeepsTheOriginalsAttributes) {
  for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
                                 DWORD{FILE_ATTRIBUTE_SYSTEM}, DWORD{FILE_ATTRIBUTE_ARCHIVE}}) {
    SCOPED_TRACE(attributes);
    Scratch dir;
    dir.Write("t/a.txt", "old");
    ASSERT_TRUE(SetFileAttributesA(dir.At("t/a.txt").c_str(), attributes));
    // The system may keep bits of its own (Wine keeps the archive bit on every file).
    const DWORD before = GetFileAttributesA(dir.At("t/a.txt").c_str());
    ASSERT_EQ(before & attributes, attributes);
    ASSERT_EQ(fs::ReplaceFileContent(dir.Home("t/a.txt").c_str(), "new", 3),
              fs::ReplaceResult::Replaced);
    EXPECT_EQ(dir.Read("t/a.txt"), "new");
    EXPECT_EQ(GetFileAttributesA(dir.At("t/a.txt").c_str()), before);
    EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
    SetFileAttributesA(dir.At("t/a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST(ReplaceFileContent, AReadOnlyFileIsNotReplaced) {
  Scratch dir;
  dir.Write("t/a.txt", "old");
  ASSERT_TRUE(SetFileAttributesA(dir.At("t/a.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  errno = 0;
  EXPECT_EQ(fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3),
            fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(dir.Read("t/a.txt"), "old");
  EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
  SetFileAttributesA(dir.At("t/a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The file `name` held open without delete sharing, as by someone else: it can be written
// but not replaced by another file.
HANDLE HoldWithoutDeleteSharing(const std::string& name) {
  return CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
}

TEST(ReplaceFileContent, AnOriginalThatCannotBeMovedOverLeavesItAndNoTemporaryFile) {
  Scratch dir;
  dir.Write("t/a.txt", "old");
  const HANDLE holder = HoldWithoutDeleteSharing(dir.At("t/a.txt"));
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  errno = 0;
  const fs::ReplaceResult result = fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3);
  const int error = errno;
  CloseHandle(holder);
  EXPECT_EQ(result, fs::ReplaceResult::CannotWrite);
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(dir.Read("t/a.txt"), "old");
  EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
}

TEST(WriteFileThroughTemporary, AFileThatCannotBeMovedOverIsLeftAsItWasAndTheSystemSaysWhy) {
  Scratch dir;
  dir.Write("t/a.txt", "old");
  const HANDLE holder = HoldWithoutDeleteSharing(dir.At("t/a.txt"));
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const fs::WriteResult result = fs::WriteFileThroughTemporary(dir.At("t/a.txt").c_str(), "new", 3);
  CloseHandle(holder);
  EXPECT_EQ(result.step, fs::WriteStep::Move);
  EXPECT_EQ(result.error, EACCES);
  EXPECT_TRUE(result.reason == fs::Win32ErrorText(ERROR_ACCESS_DENIED) ||
              result.reason == fs::Win32ErrorText(ERROR_SHARING_VIOLATION))
      << result.reason;
  EXPECT_EQ(dir.Read("t/a.txt"), "old");
  EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
}

TEST(Win32ErrorText, TheSystemsTextWithoutItsLineEndOrANumberWhereItHasNone) {
  const std::string text = fs::Win32ErrorText(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.back(), '\r');
  EXPECT_NE(text.back(), ' ');
  char expected[512] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 ERROR_FILE_NOT_FOUND, 0, expected, sizeof expected, nullptr);
  EXPECT_EQ(std::string(expected).rfind(text, 0), 0u) << expected;
  EXPECT_EQ(fs::Win32ErrorText(0x2fffffff), "error 805306367");
}

// The console event that ends a replacement in the death tests below.
DWORD console_event = CTRL_C_EVENT;

// The exit status of a death-test child whose replacement ran to its end.
constexpr int kNotInterrupted = 99;

// Replaces the content of dir/t/a.txt in a death-test child, whose hook raises `event` on a
// console of the child's own while the temporary file exists, and checks that the event
// ended the child (the default handler's exit status is STATUS_CONTROL_C_EXIT on Windows,
// 0 under Wine) and left the original alone. The child runs the test again from its start:
// the parent hands it its directory through the environment.
void ExpectEndedByConsoleEvent(DWORD event) {
  const char* inherited = std::getenv("ZOR_FS_TEST_DIRECTORY");
  Scratch own;
  const std::string directory = inherited != nullptr ? inherited : own.path();
  if (inherited == nullptr) own.Write("t/a.txt", "old");
  static std::string name;
  name = directory + "/t/a.txt";
  console_event = event;
  _putenv_s("ZOR_FS_TEST_DIRECTORY", directory.c_str());
  EXPECT_EXIT(
      {
        FreeConsole();
        AllocConsole();
        SetConsoleCtrlHandler(nullptr, FALSE);
        fs::SetReplaceHook([](const char*) {
          if (!GenerateConsoleCtrlEvent(console_event, 0)) return;
          // The handlers end the process from a thread of their own; nothing wakes this one.
          WaitForSingleObject(CreateEventA(nullptr, TRUE, FALSE, nullptr), INFINITE);
        });
        fs::ReplaceFileContent(name.c_str(), "new", 3);
        std::exit(kNotInterrupted);
      },
      [](int status) { return status != kNotInterrupted; }, "");
  _putenv_s("ZOR_FS_TEST_DIRECTORY", "");
  EXPECT_EQ(own.Names("t"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(own.Read("t/a.txt"), "old");
}

TEST(ReplaceFileContentDeathTest, CtrlCRemovesTheTemporaryFile) {
  ExpectEndedByConsoleEvent(CTRL_C_EVENT);
}


}  // namespace
