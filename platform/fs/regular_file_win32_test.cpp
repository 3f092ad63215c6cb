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

TEST(ReplaceFileContent, AnOriginalThatCannotBeMovedOverLeavesItAndNoTemporaryFile) {
  // Held open without delete sharing by someone else, the original can be written but not
  // replaced by another file.
  Scratch dir;
  dir.Write("t/a.txt", "old");
  const HANDLE holder = CreateFileA(dir.At("t/a.txt").c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    0, nullptr);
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
