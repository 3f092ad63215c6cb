// The Win32 backend: names go to the system as given, with their drive letters, and the file
// system itself ignores letter case.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/fs/testing/scratch.h"

namespace {

TEST(NativePath, NamesGoToTheSystemAsGiven) {
  for (const char* name : {"", "a\\b/c.wav", "Z:\\tmp\\Sounds\\BOOM.wav", "back\\slash.h"}) {
    EXPECT_EQ(fs::NativePath(name), name);
    EXPECT_EQ(fs::NativePathToCreate(name), name);
  }
}

TEST(OpenFile, ReadsAndWritesUnderANameWithADriveLetter) {
  Scratch scratch;
  const std::string home = scratch.Home("Sounds/Boom.WAV");
  ASSERT_TRUE(home.size() > 2 && std::isalpha(static_cast<unsigned char>(home[0])) &&
              home[1] == ':')
      << home;
  scratch.MakeDirectory("Sounds");
  ASSERT_TRUE(WriteOpened(home, "boom"));
  // The same file under the other drive letter case and the other separator.
  std::string other = scratch.At("SOUNDS/boom.wav");
  other[0] = static_cast<char>(std::islower(static_cast<unsigned char>(other[0]))
                                   ? std::toupper(static_cast<unsigned char>(other[0]))
                                   : std::tolower(static_cast<unsigned char>(other[0])));
  EXPECT_EQ(ReadOpened(other), "boom");
}

TEST(OpenFile, WritingANameOfAnotherLetterCaseWritesTheExistingFile) {
  // The home file system ignores case: -bin Hello writes hello.bin.
  Scratch scratch;
  scratch.Write("hello.bin", "old");
  ASSERT_TRUE(WriteOpened(scratch.Home("Hello.bin"), "new"));
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"hello.bin"});
  EXPECT_EQ(scratch.Read("hello.bin"), "new");
}

TEST(RemoveFile, RemovesAFileNamedInAnotherLetterCase) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "x");
  EXPECT_EQ(fs::RemoveFile(scratch.Home("sounds/boom.wav").c_str()), 0);
  EXPECT_EQ(scratch.CountEntries("Sounds"), 0u);
}

TEST(IsSameFile, ComparesVolumeAndFileIndexWhateverOpensTheName) {
  Scratch scratch;
  scratch.Write("a.wav", "x");
  std::FILE* stream = std::fopen(scratch.At("a.wav").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  // Another process or stream holding the file open changes nothing.
  const HANDLE other = CreateFileA(scratch.At("a.wav").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.Home("A.WAV").c_str()));
  CloseHandle(other);
  std::fclose(stream);
}

}  // namespace
